/*
 * Keeps layer names in a fixed array indexed by layer; finding a layer by name is a linear search.
 */
#include "engine/core/LayerTable.h"

namespace engine {

LayerTable LayerTable::standard() {
    LayerTable t;
    t.setName(0, "Default");
    t.setName(1, "TransparentFX");
    t.setName(2, "Ignore Raycast");
    t.setName(4, "Water");
    t.setName(5, "UI");
    t.setName(8, "Environment");
    t.setName(9, "Washable");
    t.setName(10, "Player");
    t.setName(11, "Vehicle");
    return t;
}

int LayerTable::nameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match one, such as layer
    // 3 in the standard table.
    if (name.empty())
        return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        // setName does not reject duplicates; the lowest index wins.
        if (names_[i] == name)
            return i;
    }
    return -1;
}

std::string_view LayerTable::layerToName(int layer) const {
    if (layer < 0 || layer >= kLayerCount)
        return {};
    // The view refers to the stored string, so renaming the layer invalidates it.
    return names_[layer];
}

bool LayerTable::setName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount)
        return false;
    names_[layer] = std::move(name);
    return true;
}

}  // namespace engine
