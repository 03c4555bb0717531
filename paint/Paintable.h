#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"

namespace paint {

// Marks an object as one the water can clean, and decides when its paint textures come to
// life: at its first frame (AtStart), or on the first paint hit (OnFirstUse, when the hit
// painter calls activate()). Activation makes the object's MaterialCloners copy the materials
// first, then its PaintTextures make their masks. A Paintable that is not live does not
// activate.
class Paintable : public engine::Component {
    KORVANE_COMPONENT(Paintable)

    enum class ActivationMoment { AtStart, OnFirstUse };

    static void describe(engine::ComponentTypeBuilder<Paintable>& t);

    ActivationMoment activation = ActivationMoment::AtStart;

    void activate();
    bool isActivated() const { return activated_; }

  protected:
    // onStart runs at the first frame the component is live, which is also the first frame
    // after it was enabled when it was added disabled.
    void onStart() override;

  private:
    bool activated_ = false;
};

}  // namespace paint

template <>
struct engine::EnumNames<paint::Paintable::ActivationMoment> {
    static constexpr std::array<std::pair<paint::Paintable::ActivationMoment, std::string_view>, 2>
        values{{
            {paint::Paintable::ActivationMoment::AtStart, "AtStart"},
            {paint::Paintable::ActivationMoment::OnFirstUse, "OnFirstUse"},
        }};
};
