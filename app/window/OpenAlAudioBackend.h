#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace engine {
class AudioClip;
}

namespace app::window {

// Plays the audio model's voices on an OpenAL Soft device: one OpenAL source per voice (made
// when the voice first shows in a frame, at the voice's position, and let go when it stops,
// finishes or leaves the frame), its gain and pitch set from every frame, paused while the
// voice is held; clips become OpenAL buffers once and are shared by their voices, as stereo
// played straight to the device's sides, so a mono clip is heard at the level the game's mixer
// gives it. The voices' gains already carry the listener's volume; the device's own listener
// gain is the extra master volume of setMasterGain(). OpenAL Soft's output limiter keeps the
// device's mix under full scale (a few milliseconds of look-ahead).
//
// Without a sound device the game goes on silent: the backend logs one warning and drops
// everything; the sound libraries' own lines (OpenAL Soft's log, ALSA's errors) are kept off
// stderr unless the user asked for OpenAL Soft's log with ALSOFT_LOGLEVEL. The loopback kind
// renders into memory instead of a device (ALC_SOFT_loopback), which is how tests listen.
class OpenAlAudioBackend : public engine::AudioBackend {
  public:
    enum class Kind { Device, Loopback };
    static constexpr int kLoopbackSampleRate = 44100;

    explicit OpenAlAudioBackend(Kind kind = Kind::Device, int sampleRate = kLoopbackSampleRate);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    // Whether sound reaches a device (or the loopback buffer).
    bool active() const { return context_ != nullptr; }
    const std::string& deviceName() const { return deviceName_; }
    // 0..1 over everything heard.
    void setMasterGain(float gain);
    float masterGain() const { return masterGain_; }

    void onEvent(const engine::AudioEvent& event) override;
    void onFrame(const engine::AudioMixFrame& frame) override;

    // Loopback only: mixes the next `frames` sample frames as interleaved stereo floats (empty
    // for a device backend or when inactive).
    std::vector<float> renderLoopback(int frames);
    // OpenAL sources playing or paused now.
    std::size_t voiceCount() const { return voices_.size(); }

  private:
    struct Voice {
        unsigned source = 0;
        bool paused = false;
    };
    struct Buffer {
        std::weak_ptr<engine::AudioClip> clip;
        unsigned id = 0;
    };
    unsigned buffer(const std::shared_ptr<engine::AudioClip>& clip);
    void release(std::uint64_t voice);
    void collectBuffers();
    void makeCurrent() const;

    Kind kind_;
    int sampleRate_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string deviceName_;
    float masterGain_ = 1.0f;
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::unordered_map<const engine::AudioClip*, Buffer> buffers_;
    std::int64_t framesSinceCollect_ = 0;
    void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace app::window
