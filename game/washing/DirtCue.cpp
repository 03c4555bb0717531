/*
 * Samples the dirt under the water once per late update and turns it into ticks and rumbles. The
 * counts from all painters become one share, which sets both the tick rate and the rumble
 * strength. A short hold bridges frames without hits, and when the share falls to zero the timers
 * are reset so that the next dirt answers immediately.
 */
#include "game/washing/DirtCue.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Preferences.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameSession.h"
#include "paint/HitParticlesPainter.h"
#include "platform/haptics/Haptics.h"

namespace game {

void DirtCue::describe(engine::ComponentTypeBuilder<DirtCue>& t) {
    t.field("tickSource", &DirtCue::tickSource)
        .field("tickClip", &DirtCue::tickClip)
        .field("tickVolume", &DirtCue::tickVolume)
        .field("minTickRate", &DirtCue::minTickRate)
        .field("maxTickRate", &DirtCue::maxTickRate)
        .field("hold", &DirtCue::hold)
        .field("rumbleInterval", &DirtCue::rumbleInterval)
        .field("rumbleSeconds", &DirtCue::rumbleSeconds)
        .field("minRumble", &DirtCue::minRumble)
        .field("maxRumble", &DirtCue::maxRumble);
}

bool DirtCue::TickOn(const engine::Preferences& prefs) {
    return prefs.getInt(std::string(kTickKey), 1) != 0;
}

bool DirtCue::RumbleOn(const engine::Preferences& prefs) {
    return prefs.getInt(std::string(kRumbleKey), 1) != 0;
}

void DirtCue::SetTickOn(engine::Preferences& prefs, bool on) {
    prefs.setInt(std::string(kTickKey), on ? 1 : 0);
}

void DirtCue::SetRumbleOn(engine::Preferences& prefs, bool on) {
    prefs.setInt(std::string(kRumbleKey), on ? 1 : 0);
}

std::vector<paint::HitParticlesPainter*> DirtCue::Painters() const {
    return object().getComponentsInChildren<paint::HitParticlesPainter>(true);
}

void DirtCue::onLateUpdate() {
    const engine::Preferences& prefs = runtime().prefs();
    const bool tickOn = TickOn(prefs);
    const bool rumbleOn = RumbleOn(prefs);
    const float dt = static_cast<float>(runtime().time().deltaTime());

    int reached = 0;
    int dirty = 0;
    for (paint::HitParticlesPainter* painter : Painters()) {
        // Painters are told each frame whether to sample, so sampling follows the two switches
        // without any notice from the settings.
        painter->sampleDirt = tickOn || rumbleOn;
        const paint::SpherePainter::Reach taken = painter->takeDirtSample();
        reached += taken.reached;
        dirty += taken.dirty;
    }
    if (reached > 0) {
        // Counts are summed before dividing, so a painter that reached more texels weighs more: 30
        // dirty of 100 plus 0 of 50 gives 0.2, not the 0.15 of averaged shares.
        share_ = static_cast<float>(dirty) / static_cast<float>(reached);
        sinceHit_ = 0.0f;
    } else {
        sinceHit_ += dt;
        // With hold at 0.12 and frames of 0.05 s, the share survives two frames without hits
        // (0.10) and is cleared on the third (0.15).
        if (sinceHit_ > hold)
            share_ = 0.0f;
    }
    if (dt <= 0.0f)
        return;  // paused
    if (share_ <= 0.0f || !(tickOn || rumbleOn)) {
        tickPhase_ = 0.0f;
        sinceRumble_ = rumbleInterval;  // the first hit on dirt rumbles at once
        return;
    }

    if (tickOn) {
        // The first dirty hit ticks at once, then at the rate the share sets.
        const float rate = minTickRate + (maxTickRate - minTickRate) * share_;
        // At a share of 0.5 the rate is 3 + 13 * 0.5 = 9.5 ticks a second, so a 0.02 s frame adds
        // 0.19 to the phase.
        if (tickPhase_ <= 0.0f || (tickPhase_ += dt * rate) >= 1.0f) {
            // Zero means no tick yet, so the first tick leaves a tiny positive phase. Later ticks
            // keep the remainder, 1.14 becoming 0.14, which holds the average rate steady across
            // uneven frames.
            tickPhase_ = tickPhase_ <= 0.0f ? 1e-6f : tickPhase_ - 1.0f;
            engine::AudioSource* source = tickSource.get();
            if (source && tickClip && AudioManager::SfxIsOn()) {
                source->playOneShot(tickClip, tickVolume);
                // Only ticks handed to the source are counted; with the sound switch off the phase
                // still advances.
                ++ticks_;
            }
        }
    }
    if (rumbleOn) {
        sinceRumble_ += dt;
        if (sinceRumble_ >= rumbleInterval) {
            sinceRumble_ = 0.0f;
            // Strength grows with the share: at 0.5 it is 0.2 + 0.4 * 0.5 = 0.4.
            GameSession::of(runtime()).state<platform::Haptics>().rumble(
                minRumble + (maxRumble - minRumble) * share_, rumbleSeconds);
            ++rumbles_;
        }
    }
}

}  // namespace game
