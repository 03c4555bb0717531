#pragma once
// Weak handles. Scenes own objects and objects own components; everything else refers to them
// through a Ref, which reads as empty once its target has been destroyed (at the end of the
// frame in which it was marked for destruction, or when its scene was unloaded).

#include <memory>

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> target) : target_(std::move(target)) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : target_(other.weak()) {}

    // The target, or nullptr once it is gone. The pointer is borrowed: do not keep it past the
    // current frame; keep the Ref instead.
    T* get() const { return target_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !target_.expired(); }
    bool empty() const { return target_.expired(); }
    void reset() { target_.reset(); }

    const std::weak_ptr<T>& weak() const { return target_; }

    // Two refs are equal when they name the same target (both empty counts as equal).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return !target_.owner_before(other.weak()) && !other.weak().owner_before(target_);
    }
    bool operator==(std::nullptr_t) const { return empty(); }

  private:
    std::weak_ptr<T> target_;
};

}  // namespace engine
