#pragma once

#include <vector>

#include "engine/reflect/Json.h"

namespace engine {

// Calls visit(object) for every JSON object in `document` at any depth, the document itself
// included when it is one (depth first, without recursion, so a deeply nested file cannot
// overflow the stack).
template <class Visit>
void forEachJsonObject(const Json& document, Visit&& visit) {
    std::vector<const Json*> stack{&document};
    while (!stack.empty()) {
        const Json* node = stack.back();
        stack.pop_back();
        if (node->is_array()) {
            for (const Json& item : *node)
                stack.push_back(&item);
            continue;
        }
        if (!node->is_object())
            continue;
        for (const auto& [field, value] : node->items())
            stack.push_back(&value);
        visit(*node);
    }
}

}  // namespace engine
