#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// How a surface feels to things that touch it: friction and bounce. Materials are shared
// assets named once per process: named("Concrete") always hands back the same instance, so
// two colliders are "made of the same stuff" exactly when their pointers are equal.
class PhysicalMaterial {
  public:
    // The process-wide material of that name, made with default values on first request.
    // Returns null for an empty name.
    static std::shared_ptr<PhysicalMaterial> named(std::string_view name);

    explicit PhysicalMaterial(std::string name) : name_(std::move(name)) {}
    PhysicalMaterial(const PhysicalMaterial&) = delete;
    PhysicalMaterial& operator=(const PhysicalMaterial&) = delete;

    const std::string& name() const { return name_; }

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0 = no bounce, 1 = keeps all its speed

  private:
    std::string name_;
};

}  // namespace engine
