/*
 * Describes the component's mesh to the reflection system under the key "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/reflect/FieldList.h"
#include "engine/render/MeshCodec.h"

namespace engine {

void MeshFilter::describe(ComponentTypeBuilder<MeshFilter>& t) {
    t.field("mesh", &MeshFilter::mesh);
}

}  // namespace engine
