#pragma once

namespace paint {
class MaterialCloner;
class PaintTexture;
}  // namespace paint

namespace game {

// What the device profile tunes on a washable object: the washed percentage it must reach,
// its dirt texture (size and mip maps) and the material cloner its dirt is painted through.
// The washable implements it, so that tuning does not depend on the washing code above it.
class ProfiledWashable {
  public:
    virtual float& TargetPercentage() = 0;
    virtual paint::PaintTexture* DirtTexture() const = 0;
    virtual paint::MaterialCloner* DirtCloner() const = 0;

  protected:
    ~ProfiledWashable() = default;
};

}  // namespace game
