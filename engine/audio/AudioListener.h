#pragma once

namespace engine {

class Runtime;

// The ears of the game: one per runtime, owned by its AudioSystem. `volume` scales everything
// heard (the rewarded-video flow turns it to 0 while a video plays and restores it after);
// while `paused`, sources stand still and are silent unless they ignore the listener pause
// (the music and effects players of the audio manager do).
class AudioListener {
  public:
    // The runtime's listener (its AudioSystem is made on first use).
    static AudioListener& of(Runtime& runtime);

    float volume() const { return volume_; }
    // Clamped to 0..1; a value that is not a number is refused with a warning.
    void setVolume(float volume);

    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

  private:
    float volume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
