#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// Named operations scheduled to run after some seconds of game time.
class DelayedCalls {
  public:
    void add(Ref<Component> target, std::string operation, double dueTime, std::int64_t frame);
    // Cancels the target's calls of one operation, or of all when the name is empty.
    void cancel(const Component& target, const std::string& operation);
    bool pending(const Component& target, const std::string& operation) const;
    // Runs, in due-time order, every call due at this game time that was scheduled before
    // this frame. Calls whose target is gone are dropped.
    void runDue(double gameTime, std::int64_t frame);
    std::size_t size() const { return calls_.size(); }

  private:
    struct Call {
        Ref<Component> target;
        std::string operation;
        double due;
        std::int64_t frame;
        std::uint64_t order;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    std::vector<Call> running_;  // the batch runDue is working through
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
