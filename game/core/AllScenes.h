#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace game {

// The scenes that code opens by name; a member's name is the name of its scene in the build
// list. The splash scene is not here: it is the one the application starts with.
enum class AllScenes { MainMenu = 0, LevelSelection = 1, GamePlay = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::AllScenes> {
    static constexpr std::array<std::pair<game::AllScenes, std::string_view>, 3> values{{
        {game::AllScenes::MainMenu, "MainMenu"},
        {game::AllScenes::LevelSelection, "LevelSelection"},
        {game::AllScenes::GamePlay, "GamePlay"},
    }};
};

namespace game {

// The build-list name of the scene; empty for a value that is not a member.
constexpr std::string_view SceneNameOf(AllScenes scene) {
    for (const auto& [value, name] : engine::EnumNames<AllScenes>::values) {
        if (value == scene)
            return name;
    }
    return {};
}

}  // namespace game
