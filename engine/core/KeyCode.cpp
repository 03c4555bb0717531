/*
 * Converts between key codes and names through one table indexed by code and built on first use.
 * Numbered runs such as letters and F-keys get computed names, then a short list fills in the
 * special keys. keyName indexes the table and keyFromName scans it, so both directions agree.
 */
#include "engine/core/KeyCode.h"

#include <array>
#include <string>
#include <utility>

namespace engine {

namespace {

struct NamedKey {
    KeyCode key;
    std::string_view name;
};

constexpr std::array kSpecialKeys{
    NamedKey{KeyCode::None, "None"},
    NamedKey{KeyCode::Backspace, "Backspace"},
    NamedKey{KeyCode::Tab, "Tab"},
    NamedKey{KeyCode::Return, "Return"},
    NamedKey{KeyCode::Pause, "Pause"},
    NamedKey{KeyCode::Escape, "Escape"},
    NamedKey{KeyCode::Space, "Space"},
    NamedKey{KeyCode::Delete, "Delete"},
    NamedKey{KeyCode::UpArrow, "UpArrow"},
    NamedKey{KeyCode::DownArrow, "DownArrow"},
    NamedKey{KeyCode::RightArrow, "RightArrow"},
    NamedKey{KeyCode::LeftArrow, "LeftArrow"},
    NamedKey{KeyCode::RightShift, "RightShift"},
    NamedKey{KeyCode::LeftShift, "LeftShift"},
    NamedKey{KeyCode::RightControl, "RightControl"},
    NamedKey{KeyCode::LeftControl, "LeftControl"},
    NamedKey{KeyCode::RightAlt, "RightAlt"},
    NamedKey{KeyCode::LeftAlt, "LeftAlt"},
};

// Names of the keys that come in numbered runs: letters, digits, F-keys, mouse, joystick.
std::string runName(int code) {
    // Letter codes are the lowercase characters but the names are uppercase: code 'c' gives "C".
    if (code >= 'a' && code <= 'z')
        return std::string(1, static_cast<char>(code - 'a' + 'A'));
    if (code >= '0' && code <= '9')
        return "Alpha" + std::to_string(code - '0');
    const int f1 = static_cast<int>(KeyCode::F1);
    // F-keys count from 1, so the code two past F1 gives 2 + 1, "F3"; the mouse and joystick runs
    // below count from 0.
    if (code >= f1 && code <= static_cast<int>(KeyCode::F12))
        return "F" + std::to_string(code - f1 + 1);
    const int m0 = static_cast<int>(KeyCode::Mouse0);
    if (code >= m0 && code <= static_cast<int>(KeyCode::Mouse6))
        return "Mouse" + std::to_string(code - m0);
    const int j0 = static_cast<int>(KeyCode::JoystickButton0);
    if (code >= j0 && code <= static_cast<int>(KeyCode::JoystickButton9))
        return "JoystickButton" + std::to_string(code - j0);
    // An empty result marks a code outside the runs; it stays unnamed unless kSpecialKeys lists
    // it.
    return {};
}

const std::array<std::string, kKeyCodeCount>& nameTable() {
    static const std::array<std::string, kKeyCodeCount> table = [] {
        std::array<std::string, kKeyCodeCount> t{};
        for (int code = 0; code < kKeyCodeCount; ++code)
            t[code] = runName(code);
        // Has to follow the loop above, which assigns every entry and would overwrite these names.
        for (const auto& k : kSpecialKeys)
            t[static_cast<int>(k.key)] = std::string(k.name);
        return t;
    }();
    return table;
}

}  // namespace

std::string_view keyName(KeyCode key) {
    const int code = static_cast<int>(key);
    if (code < 0 || code >= kKeyCodeCount)
        return {};
    // The view points into the static table, so it stays valid after the call.
    return nameTable()[code];
}

std::optional<KeyCode> keyFromName(std::string_view name) {
    // Unnamed codes hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty())
        return std::nullopt;
    const auto& table = nameTable();
    for (int code = 0; code < kKeyCodeCount; ++code) {
        // The match is exact and case-sensitive: "space" does not find Space.
        if (table[code] == name)
            return static_cast<KeyCode>(code);
    }
    return std::nullopt;
}

}  // namespace engine
