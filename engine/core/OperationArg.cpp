/*
 * Maps each kind of operation argument to a phrase that fits into a sentence.
 */
#include "engine/core/OperationArg.h"

namespace engine {

const char* argKindName(OperationArgKind kind) {
    switch (kind) {
        case OperationArgKind::None:
            return "no argument";
        case OperationArgKind::Bool:
            return "a bool";
        case OperationArgKind::Int:
            return "an int";
        case OperationArgKind::Float:
            return "a float";
        case OperationArgKind::String:
            return "a string";
    }
    // Reached only for a value outside the enum, since the switch covers each kind.
    return "?";
}

}  // namespace engine
