#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The scenes that code opens by name; a member's name is the name of its scene in the build
// list. The splash scene is not here: it is the one the application starts with.
enum class AllScenes { MainMenu = 0, LevelSelection = 1, GamePlay = 2 };

template <>
struct engine::EnumNames<AllScenes> {
    static constexpr std::array<std::pair<AllScenes, std::string_view>, 3> values{{
        {AllScenes::MainMenu, "MainMenu"},
        {AllScenes::LevelSelection, "LevelSelection"},
        {AllScenes::GamePlay, "GamePlay"},
    }};
};

// The build-list name of the scene; empty for a value that is not a member.
constexpr std::string_view SceneNameOf(AllScenes scene) {
    for (const auto& [value, name] : engine::EnumNames<AllScenes>::values) {
        if (value == scene)
            return name;
    }
    return {};
}
