/*
 * Keeps a stack of steps that scopes push and pop as a decode descends, and that fail() renders
 * into the error's path. The FieldError gets its own copy of that text before unwinding destroys
 * the scopes and shortens the stack.
 */
#include "engine/reflect/DecodeContext.h"

#include "engine/reflect/FieldError.h"
#include "engine/reflect/JsonPreview.h"

namespace engine {

DecodeContext::PathScope::PathScope(DecodeContext& context, std::string_view name)
    : context_(context), depth_(context.steps_.size()) {
    context_.steps_.push_back(Step{std::string(name), 0, false});
}

DecodeContext::PathScope::PathScope(DecodeContext& context, std::size_t index)
    : context_(context), depth_(context.steps_.size()) {
    context_.steps_.push_back(Step{{}, index, true});
}

DecodeContext::PathScope::~PathScope() {
    // Cutting back to depth_ also drops a step added by index().
    context_.steps_.resize(depth_);
}

// With "wheels" as the first step, index(3) after index(2) cuts the stack to one step and appends,
// giving "wheels[3]".
void DecodeContext::PathScope::index(std::size_t index) {
    // This scope owns the steps from depth_ on: its own step, then at most one index.
    context_.steps_.resize(depth_ + 1);
    context_.steps_.push_back(Step{{}, index, true});
}

DecodeContext::~DecodeContext() = default;

std::string DecodeContext::path() const {
    std::string text;
    for (const Step& step : steps_) {
        if (step.isIndex) {
            text += '[';
            text += std::to_string(step.index);
            text += ']';
        } else {
            if (!text.empty())
                text += '.';
            text += step.name;
        }
    }
    return text;
}

void DecodeContext::fail(std::string_view message) const {
    throw FieldError(path(), std::string(message));
}

void DecodeContext::failExpected(std::string_view what, const Json& found) const {
    std::string message = "expected ";
    message += what;
    message += ", got ";
    message += previewJson(found);
    fail(message);
}

void DecodeContext::failFromCurrentException() {
    try {
        throw;
    } catch (const FieldError& e) {
        // An empty name would still add a dot, turning "wheels" into "wheels.".
        if (e.path().empty())
            fail(e.detail());
        // With "wheels" open, an error at "radius" is rethrown at "wheels.radius".
        PathScope scope(*this, e.path());
        fail(e.detail());
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

}  // namespace engine
