#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class Preferences;
}  // namespace engine
namespace paint {
class HitParticlesPainter;
}

namespace game {

// Tells dirt from clean under the jet while spraying: a soft tick whose rate follows the share
// of dirty texels under this frame's painting hits (none over a clean surface), and a short
// rumble on the session's rumble device (platform::Haptics) while the hits find dirt. It measures
// the hits of every water painter under its object (the player's nozzles), and only while at least
// one cue is on. Each cue has its own preference key, read every frame, so the settings'
// switches apply at once; both are on when never set. The tick also follows the game's sound
// switch. Nothing happens while the game is paused.
class DirtCue : public engine::Component {
    KORVANE_COMPONENT(DirtCue)

    static constexpr std::string_view kTickKey = "DirtTickOn";
    static constexpr std::string_view kRumbleKey = "DirtRumbleOn";

    engine::Ref<engine::AudioSource> tickSource;
    std::shared_ptr<engine::AudioClip> tickClip;
    float tickVolume = 0.35f;
    float minTickRate = 3.0f;   // ticks a second over a trace of dirt
    float maxTickRate = 16.0f;  // ticks a second with dirt under every hit
    // Seconds a measured share stands without new hits before the cue stops.
    float hold = 0.12f;
    float rumbleInterval = 0.15f;  // seconds between rumbles over dirt
    float rumbleSeconds = 0.08f;
    float minRumble = 0.2f;  // strength over a trace of dirt, up to maxRumble
    float maxRumble = 0.6f;

    static bool TickOn(const engine::Preferences& prefs);
    static bool RumbleOn(const engine::Preferences& prefs);
    static void SetTickOn(engine::Preferences& prefs, bool on);
    static void SetRumbleOn(engine::Preferences& prefs, bool on);

    // The share of dirty texels under the latest hits (0 once they have stopped), and the
    // cue's counts so far.
    float DirtShare() const { return share_; }
    int Ticks() const { return ticks_; }
    int Rumbles() const { return rumbles_; }

    static void describe(engine::ComponentTypeBuilder<DirtCue>& t);

  protected:
    void onLateUpdate() override;

  private:
    std::vector<paint::HitParticlesPainter*> Painters() const;

    float share_ = 0.0f;
    float sinceHit_ = 0.0f;
    float tickPhase_ = 0.0f;
    float sinceRumble_ = 0.0f;
    int ticks_ = 0;
    int rumbles_ = 0;
};

}  // namespace game
