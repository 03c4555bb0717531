/*
 * Turns player input into the state of one nozzle. Each frame a running turn comes first, then a
 * nozzle change, then the too-close check, and only then DynamicWashing, so an earlier step can
 * keep the later ones from running. The steps share index, which Nozzle() resolves, and
 * isSpraying, which makes the starting effects fire once per spray. Whatever stops the water acts
 * on the current nozzle, so it has to run before index moves on.
 */
#include "game/washer/WM_Spray.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/player/ComfortSettings.h"
#include "game/player/SoundCaptions.h"

namespace game {

void WM_Spray::describe(engine::ComponentTypeBuilder<WM_Spray>& t) {
    // ChangeNozzle is overloaded, so the operation is bound through ChangeNozzleNumber, which has
    // a single address to take.
    t.field("m_Attachments", &WM_Spray::m_Attachments)
        .operation("ChangeNozzle", &WM_Spray::ChangeNozzleNumber);
}

WM_Attachment* WM_Spray::Nozzle() const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Attachments.size())
        return nullptr;
    return m_Attachments[static_cast<std::size_t>(index)].get();
}

void WM_Spray::onStart() {
    m_Animation = engine::refTo(getComponent<WM_Animation>());
    // The washer begins dry.
    if (WM_Attachment* nozzle = Nozzle())
        nozzle->UseWaterFX(false);
}

// The latch is cleared even when no water runs; otherwise toggle mode could start spraying by
// itself when the washer comes back.
void WM_Spray::onDisable() {
    sprayLatched = false;
    if (isSpraying)
        StopSpraying();
}

// Call this once a frame at most: in toggle mode a second call in the frame of a press would flip
// the latch back.
bool WM_Spray::SprayHeld() {
    const engine::Input& input = runtime().input();
    if (!ComfortSettings::Get(runtime().prefs(), ComfortSettings::kSprayToggleKey))
        return input.getKey(engine::KeyCode::Mouse0);
    // Toggle mode: each press (mouse, controller trigger or touch button alike) flips it.
    if (input.getKeyDown(engine::KeyCode::Mouse0))
        sprayLatched = !sprayLatched;
    return sprayLatched;
}

void WM_Spray::onUpdate() {
    if (NozzleRotation())
        return;  // nothing else while the nozzle turns

    if (runtime().input().getKeyDown(engine::KeyCode::C))
        ChangeNozzle();

    WM_Attachment* nozzle = Nozzle();
    WM_Raycast* reach = nozzle ? nozzle->Raycast() : nullptr;
    // Both Mouse0 and the latch are left alone here, so spraying resumes through DynamicWashing
    // once the surface is far enough away, if it is still asked for.
    if (reach && reach->MachineShouldHide()) {
        if (!tooClose)
            SoundCaptions::Show(runtime(), SoundCaptions::kTooClose);
        tooClose = true;
        SetAnimation(AnimState::Hold);
        // The stop effects run only on the frame the water is cut, not on each frame spent too
        // close.
        if (isSpraying) {
            isSpraying = false;
            if (WM_Sound* sound = nozzle->SoundFx())
                sound->StopSound();
            nozzle->UseWaterFX(false);
            if (WM_Events* events = nozzle->Events())
                events->OnShakeStop.invoke();
        }
        return;
    }
    tooClose = false;
    DynamicWashing();
}

bool WM_Spray::NozzleRotation() {
    WM_Attachment* nozzle = Nozzle();
    WM_NozzleRotation* rotation = nozzle ? nozzle->NozzleRot() : nullptr;
    if (!rotation)
        return false;
    WM_Raycast* reach = nozzle->Raycast();
    // MachineShouldHide comes last so that it is asked only on a frame with a Mouse1 press on a
    // nozzle that can rotate.
    if (rotation->CanRotate && runtime().input().getKeyDown(engine::KeyCode::Mouse1) &&
        !(reach && reach->MachineShouldHide())) {
        SetAnimation(AnimState::Default);
        rotation->RotateNozzle();
        StopSpraying();
    }
    // The flag is read from the component, so a turn started elsewhere, such as by the on-screen
    // button, pauses the frame as well.
    return rotation->isRotating;
}

void WM_Spray::ChangeNozzle() {
    // Stopping comes first, while Nozzle() still gives the old nozzle. If spray is still held,
    // DynamicWashing starts the new nozzle's water afresh.
    StopSpraying();
    const int count = static_cast<int>(m_Attachments.size());
    if (count == 0)
        return;
    if (WM_Attachment* nozzle = Nozzle())
        nozzle->object().setActive(false);
    // With three nozzles, index goes 0, 1, 2 and back to 0; a negative index also restarts at 0.
    // An empty entry is not skipped, and Nozzle() is null while it is selected.
    index = index + 1 >= count || index < 0 ? 0 : index + 1;
    if (WM_Attachment* nozzle = Nozzle())
        nozzle->object().setActive(true);
}

void WM_Spray::ChangeNozzle(int nozzleIndex) {
    if (nozzleIndex == index)
        return;
    // The request is checked in full before anything changes, so a bad number leaves the current
    // nozzle active and spraying.
    if (nozzleIndex < 0 || static_cast<std::size_t>(nozzleIndex) >= m_Attachments.size() ||
        !m_Attachments[static_cast<std::size_t>(nozzleIndex)]) {
        engine::Log::get().warning("WM_Spray: no nozzle " + std::to_string(nozzleIndex) + " on '" +
                                   object().name() + "' (it has " +
                                   std::to_string(m_Attachments.size()) + ")");
        return;
    }
    StopSpraying();
    m_Attachments[static_cast<std::size_t>(nozzleIndex)]->object().setActive(true);
    if (WM_Attachment* nozzle = Nozzle())
        nozzle->object().setActive(false);
    // Until this line Nozzle() still means the old nozzle, which the stop and the deactivation
    // above rely on.
    index = nozzleIndex;
}

void WM_Spray::DynamicWashing() {
    engine::Input& input = runtime().input();
    WM_Attachment* nozzle = Nozzle();
    if (SprayHeld()) {
        if (!isSpraying) {
            isSpraying = true;
            if (nozzle) {
                nozzle->UseWaterFX(true);
                if (WM_Sound* sound = nozzle->SoundFx())
                    sound->PlaySpraySound();
                if (WM_Events* events = nozzle->Events())
                    events->OnShakeStart.invoke();
            }
        }
        // Reach is tested on every spraying frame, since the aim and the camera's tilt can change
        // while the water runs.
        WM_Raycast* reach = nozzle ? nozzle->Raycast() : nullptr;
        if (WM_Sound* sound = nozzle ? nozzle->SoundFx() : nullptr) {
            if (reach && reach->IsInWashingRange())
                sound->PlayDynamicSound();
            else
                sound->StopDynamicSound();
        }
    } else if (isSpraying || input.getKeyUp(engine::KeyCode::Mouse0)) {
        // The release may have come in a frame this step skipped (a turn started by the
        // on-screen button pauses it), so water still running with nothing held stops too.
        StopSpraying();
    }
    SetAnimation(isSpraying ? AnimState::Shake : AnimState::Default);
}

// This also runs when nothing is spraying, for instance on a nozzle change at rest, so OnShakeStop
// listeners can be called without an OnShakeStart before it.
void WM_Spray::StopSpraying() {
    isSpraying = false;
    WM_Attachment* nozzle = Nozzle();
    if (!nozzle)
        return;
    if (WM_Events* events = nozzle->Events())
        events->OnShakeStop.invoke();
    if (WM_Sound* sound = nozzle->SoundFx())
        sound->StopSound();
    nozzle->UseWaterFX(false);
}

void WM_Spray::SetAnimation(AnimState state) {
    if (WM_Animation* animation = m_Animation.get())
        animation->SetState(state);
}

}  // namespace game
