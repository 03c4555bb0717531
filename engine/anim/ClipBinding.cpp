/*
 * Registers a binding's path together with the transform curve fields it inherits.
 */
#include "engine/anim/ClipBinding.h"

namespace engine {

void ClipBinding::describeFields(FieldList<ClipBinding>& fields) {
    fields.field("path", &ClipBinding::path);
    TransformCurves::describeCurves(fields);
}

}  // namespace engine
