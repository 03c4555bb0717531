/*
 * Gives the washer one place to reach a nozzle's water effects and sibling components. The sibling
 * references are filled in onCreate, and each accessor repeats the search when it finds its own
 * reference empty, so it can be called before onCreate has run.
 */
#include "game/washer/WM_Attachment.h"

namespace game {

void WM_Attachment::describe(engine::ComponentTypeBuilder<WM_Attachment>& t) {
    t.require<WM_NozzleRotation>()
        .require<WM_Raycast>()
        .require<WM_Events>()
        .require<WM_Sound>()
        .field("waterFx", &WM_Attachment::waterFx)
        .operation("UseWaterFX", &WM_Attachment::UseWaterFX);
}

void WM_Attachment::onCreate() {
    FindSiblings();
}

// Refreshes all four references together, so one accessor's lookup serves the other three as well.
void WM_Attachment::FindSiblings() {
    m_NozzleRot = engine::refTo(getComponent<WM_NozzleRotation>());
    m_Raycast = engine::refTo(getComponent<WM_Raycast>());
    m_Events = engine::refTo(getComponent<WM_Events>());
    m_SoundFx = engine::refTo(getComponent<WM_Sound>());
}

void WM_Attachment::UseWaterFX(bool value) {
    for (const WaterFx& fx : waterFx) {
        if (value)
            fx.Play();
        else
            fx.Stop();
    }
}

WM_NozzleRotation* WM_Attachment::NozzleRot() {
    // Once the reference is set, calls return it without searching the object again.
    if (!m_NozzleRot)
        FindSiblings();
    return m_NozzleRot.get();
}

WM_Raycast* WM_Attachment::Raycast() {
    if (!m_Raycast)
        FindSiblings();
    return m_Raycast.get();
}

WM_Events* WM_Attachment::Events() {
    if (!m_Events)
        FindSiblings();
    return m_Events.get();
}

WM_Sound* WM_Attachment::SoundFx() {
    if (!m_SoundFx)
        FindSiblings();
    return m_SoundFx.get();
}

}  // namespace game
