#pragma once

#include "engine/core/Component.h"
#include "game/core/SessionInstance.h"
#include "game/persistence/GameData.h"

namespace DataManagementX {

// Developer tool: shows the live saved record or overwrites the stored one. The first one
// created lives for the whole run; any later one removes its own object.
class DataVisualizer : public engine::Component {
    KORVANE_COMPONENT(DataVisualizer)

    static inline game::SessionInstance<DataVisualizer> Instance;

    // When set, the authored copy of the record replaces the stored one at start.
    bool OverrideData_OnAwake = false;
    // The authored copy of the record, or after Visualize the live record itself.
    std::shared_ptr<game::GameData> m_GameData = std::make_shared<game::GameData>();

    // Stores the authored copy as the record.
    void Override();
    // Loads the stored record and shows the live object, so edits change the game.
    void Visualize();

    static void describe(engine::ComponentTypeBuilder<DataVisualizer>& t);

  protected:
    void onCreate() override;
};

}  // namespace DataManagementX
