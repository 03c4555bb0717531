#pragma once

#include <string>
#include <variant>

namespace engine {

// The one optional argument a named operation can take when it is called from a scene-bound
// event, a message or a delayed call. std::monostate means "no argument".
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;

enum class OperationArgKind { None, Bool, Int, Float, String };

inline OperationArgKind argKindOf(const OperationArg& arg) {
    return static_cast<OperationArgKind>(arg.index());
}

const char* argKindName(OperationArgKind kind);

}  // namespace engine
