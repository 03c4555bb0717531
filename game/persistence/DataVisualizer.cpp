/*
 * Keeps one inspector object per session that connects its m_GameData field to the held game
 * record, either pushing it into storage or pulling the stored one out.
 */
#include "game/persistence/DataVisualizer.h"

#include "engine/core/Runtime.h"
#include "game/persistence/RecordPointerCodec.h"

namespace DataManagementX {

void DataVisualizer::describe(engine::ComponentTypeBuilder<DataVisualizer>& t) {
    t.executionOrder(-1001)
        .field("OverrideData_OnAwake", &DataVisualizer::OverrideData_OnAwake)
        .field("m_GameData", &DataVisualizer::m_GameData)
        .operation("Override", &DataVisualizer::Override)
        .operation("Visualize", &DataVisualizer::Visualize);
}

void DataVisualizer::onCreate() {
    if (Instance) {
        runtime().destroy(object());
        return;
    }
    Instance = engine::refTo(this);
    runtime().keepAcrossLoads(object());
    if (OverrideData_OnAwake)
        Override();
}

void DataVisualizer::Override() {
    // The pointer itself is handed over, so afterwards m_GameData and the live record are the same
    // object.
    game::GameData::Override_Data(m_GameData);
}

void DataVisualizer::Visualize() {
    // Load puts a new record in place, so the pointer must be fetched after it.
    game::GameData::Load();
    m_GameData = game::GameData::InstancePtr();
}

}  // namespace DataManagementX
