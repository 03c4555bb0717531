#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioListener;

// Plays clips from an object: its own clip (music, a looping spray) and any number of
// one-shots mixed over it (clicks, footsteps). The runtime's AudioSystem moves playback on at
// the end of every frame by the frame's real time × pitch, so sounds keep going while the
// game's time scale is 0; while the listener is paused a source stands still and is silent,
// unless it ignores the listener pause.
//
//   {"class": "AudioSource", "clip": "GPMusic", "volume": 0.35, "loop": true}
//
// A source that is not live (disabled, or its object inactive) is silent: going from live
// stops it, one-shots included, and play() is refused with a warning while it is not live.
// `playOnAwake` starts the clip at the source's first frame (not when added, so code that adds
// a source can still switch it off), and again whenever the source becomes live later on.
// All sounds are heard alike wherever the source is: there is no positional audio.
class AudioSource : public Component {
    KORVANE_COMPONENT(AudioSource)

    // At most this many one-shots sound at once on one source; a new one beyond it cuts the
    // oldest.
    static constexpr std::size_t kMaxOneShots = 32;
    static constexpr float kMaxPitch = 3.0f;

    float volume = 1.0f;  // 0..1; values outside count as the nearest end
    float pitch = 1.0f;   // playback speed, -3..3 (negative plays backwards)
    bool loop = false;
    bool mute = false;  // silent, but playback moves on
    bool playOnAwake = true;
    bool ignoreListenerPause = false;

    static void describe(ComponentTypeBuilder<AudioSource>& t);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Assigning a different clip stops the clip that was playing and rewinds to 0; one-shots
    // sound on. The same clip changes nothing.
    void setClip(std::shared_ptr<AudioClip> clip);

    // Starts the clip from time() (0 after stop()), or from its end at a negative pitch; a
    // source that is playing or paused starts over from the beginning. Refused with a warning
    // without a clip or while the source is not live.
    void play();
    // Stops the clip and every one-shot, and rewinds to 0.
    void stop();
    // Holds the clip and the one-shots where they are, silent; unPause() goes on from there.
    // Nothing happens when nothing sounds.
    void pause();
    void unPause();
    // Plays `clip` once over whatever the source plays, at the source's volume × volumeScale
    // (0..1) and pitch, without touching clip(), time() or isPlaying(). Refused with a warning
    // for no clip or while the source is not live.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The source's own clip is playing and not paused. One-shots do not count; while the
    // listener is paused a playing source still counts as playing.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    std::size_t oneShotCount() const { return oneShots_.size(); }
    // Seconds into the clip.
    double time() const { return position_; }
    // Moves to `seconds` into the clip (kept inside the clip); a value that is not a number is
    // ignored.
    void setTime(double seconds);

    // What the source is heard at: volume (0..1) × the listener's volume × volumeScale (0..1);
    // 0 while muted.
    float effectiveVolume(float volumeScale = 1.0f) const;

  protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class AudioSystem;

    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        double position = 0.0;
        float scale = 1.0f;
        std::uint64_t voice = 0;
    };

    // Named operations take no arguments here.
    void playNow() { play(); }
    void stopNow() { stop(); }
    void pauseNow() { pause(); }
    void unPauseNow() { unPause(); }

    // Called by the AudioSystem at the end of the frame: first what sounds, then the move on.
    void collectVoices(std::vector<AudioVoice>& out, const AudioListener& listener) const;
    void advance(double seconds, bool listenerPaused);

    // Stops the source's own clip and rewinds; one-shots are left alone.
    void stopClip();
    float clampedPitch() const;
    float effectiveVolume(float volumeScale, const AudioListener& listener) const;
    double startPosition(const AudioClip& clip) const;
    void report(AudioEventKind kind, std::uint64_t voice, const AudioClip* clip, double position,
                float volumeScale = 1.0f);
    void reportAll(AudioEventKind kind);
    void warn(const char* what) const;

    std::shared_ptr<AudioClip> clip_;
    std::vector<OneShot> oneShots_;
    double position_ = 0.0;
    std::uint64_t voice_ = 0;  // id of the clip's current playback
    bool playing_ = false;     // the clip plays (perhaps paused)
    bool paused_ = false;      // the clip and the one-shots are held
};

}  // namespace engine
