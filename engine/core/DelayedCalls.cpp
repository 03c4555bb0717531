#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/routine/RoutineClock.h"

namespace engine {

void DelayedCalls::add(Ref<Component> target, std::string operation, double dueTime,
                       std::int64_t frame) {
    calls_.push_back(Call{std::move(target), std::move(operation), dueTime, frame, nextOrder_++});
}

void DelayedCalls::cancel(const Component& target, const std::string& operation) {
    auto matches = [&](const Call& c) {
        return c.target.get() == &target && (operation.empty() || c.operation == operation);
    };
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), matches), calls_.end());
    // A call that fell due this frame but has not run yet is cancelled too.
    for (auto& c : running_) {
        if (matches(c))
            c.cancelled = true;
    }
}

bool DelayedCalls::pending(const Component& target, const std::string& operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.target.get() == &target && (operation.empty() || c.operation == operation);
    });
}

void DelayedCalls::runDue(double gameTime, std::int64_t frame) {
    // Game time is a sum of frame times; the tolerance keeps a call due exactly on a frame
    // boundary from slipping to the next frame through rounding.
    auto isDue = [&](const Call& c) {
        return c.frame < frame && c.due <= gameTime + kTimeTolerance;
    };
    std::vector<Call> due;
    for (auto& c : calls_) {
        if (!c.target.empty() && isDue(c))
            due.push_back(c);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [&](const Call& c) { return c.target.empty() || isDue(c); }),
                 calls_.end());
    if (due.empty())
        return;
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    running_ = std::move(due);
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (running_[i].cancelled)
            continue;
        Component* target = running_[i].target.get();
        const std::string operation = running_[i].operation;
        if (target && !target->isDestroyPending())
            target->call(operation);
    }
    running_.clear();
}

}  // namespace engine
