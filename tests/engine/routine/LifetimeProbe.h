#pragma once

namespace engine::test {

// Counts destructor calls, to prove a routine's frame (which holds one as a local) is gone.
class LifetimeProbe {
  public:
    explicit LifetimeProbe(int& destroyed) : destroyed_(&destroyed) {}
    LifetimeProbe(const LifetimeProbe&) = delete;
    LifetimeProbe& operator=(const LifetimeProbe&) = delete;
    ~LifetimeProbe() { ++*destroyed_; }

  private:
    int* destroyed_;
};

}  // namespace engine::test
