#include "app/window/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixFrame.h"
#include "engine/services/Log.h"

namespace app::window {

namespace {

using LoopbackOpen = ALCdevice*(ALC_APIENTRY*)(const ALCchar*);
using RenderSamples = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);
using FormatSupported = ALCboolean(ALC_APIENTRY*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);

float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// ALSA's library reports every failed probe of a card on stderr itself, several lines per
// device OpenAL Soft tries; the game says it once, through its log.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Keeps the sound libraries' own diagnostics off stderr, before the first OpenAL call (OpenAL
// Soft reads its log level once): unless the user asked for OpenAL Soft's log with
// ALSOFT_LOGLEVEL, it logs nothing and ALSA's error printer is silenced, where ALSA is there
// to load.
void quietSoundLibraries() {
    if (std::getenv("ALSOFT_LOGLEVEL"))
        return;
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(ignoreAlsaError);
        // Left loaded: the handler must stay for as long as OpenAL Soft may use ALSA.
    }
}

}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend(Kind kind, int sampleRate)
    : kind_(kind), sampleRate_(sampleRate) {
    quietSoundLibraries();
    if (kind_ == Kind::Device) {
        device_ = alcOpenDevice(nullptr);
        if (!device_) {
            engine::Log::get().warning(
                "audio: no sound device could be opened; the game runs silent");
            return;
        }
        // OpenAL Soft's output limiter keeps the device's mix under full scale however many
        // voices add up, as the game's own master stage does (AudioMixer::limit).
        const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
        context_ = alcCreateContext(device_, attributes);
    } else {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            engine::Log::get().warning("audio: OpenAL has no loopback device; nothing is rendered");
            return;
        }
        auto open =
            reinterpret_cast<LoopbackOpen>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto supported = reinterpret_cast<FormatSupported>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        renderSamples_ =
            reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        device_ = open ? open(nullptr) : nullptr;
        if (!device_ || !supported || !renderSamples_ ||
            !supported(device_, sampleRate_, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            engine::Log::get().warning(
                "audio: the OpenAL loopback device cannot render stereo floats");
            if (device_)
                alcCloseDevice(device_);
            device_ = nullptr;
            return;
        }
        const ALCint attributes[] = {
            ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
            ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sampleRate_,
            ALC_OUTPUT_LIMITER_SOFT,  ALC_TRUE,        0};
        context_ = alcCreateContext(device_, attributes);
    }
    if (!context_ || alcMakeContextCurrent(context_) != ALC_TRUE) {
        engine::Log::get().warning("audio: the sound device would not start; the game runs silent");
        if (context_)
            alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return;
    }
    if (const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER))
        deviceName_ = name;
    alListenerf(AL_GAIN, masterGain_);
    alDistanceModel(AL_NONE);
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (!context_)
        return;
    makeCurrent();
    for (auto& [id, voice] : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [clip, b] : buffers_)
        alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlAudioBackend::makeCurrent() const {
    if (alcGetCurrentContext() != context_)
        alcMakeContextCurrent(context_);
}

void OpenAlAudioBackend::setMasterGain(float gain) {
    masterGain_ = std::clamp(finiteOr(gain, 1.0f), 0.0f, 1.0f);
    if (!context_)
        return;
    makeCurrent();
    alListenerf(AL_GAIN, masterGain_);
}

unsigned OpenAlAudioBackend::buffer(const std::shared_ptr<engine::AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        if (it->second.clip.lock() == clip)
            return it->second.id;
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    // 16-bit stereo: a mono clip goes to both sides at its own level, as the game's mixer puts
    // it on every channel (OpenAL would pan a mono buffer to the centre, several dB quieter on
    // each side); clips with more channels are folded down to stereo.
    const int channels = 2;
    const std::size_t frames = clip->frameCount();
    std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            float v = 0.0f;
            if (clip->channels() == 1) {
                v = clip->sample(f, 0);
            } else if (clip->channels() == 2) {
                v = clip->sample(f, c);
            } else {
                int n = 0;
                for (int k = c; k < clip->channels(); k += 2, ++n)
                    v += clip->sample(f, k);
                v /= static_cast<float>(std::max(n, 1));
            }
            v = std::clamp(finiteOr(v, 0.0f), -1.0f, 1.0f);
            pcm[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lround(v * 32767.0f));
        }
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
    buffers_[clip.get()] = Buffer{clip, id};
    return id;
}

void OpenAlAudioBackend::release(std::uint64_t voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

void OpenAlAudioBackend::onEvent(const engine::AudioEvent& event) {
    if (!context_)
        return;
    if (event.kind == engine::AudioEventKind::Stop ||
        event.kind == engine::AudioEventKind::Finished) {
        makeCurrent();
        release(event.voice);
    }
}

void OpenAlAudioBackend::onFrame(const engine::AudioMixFrame& frame) {
    if (!context_)
        return;
    makeCurrent();
    std::unordered_set<std::uint64_t> present;
    for (const engine::AudioVoice& v : frame.voices) {
        if (!v.clip || v.clip->frameCount() == 0)
            continue;
        present.insert(v.id);
        const float gain = std::max(finiteOr(v.gain, 0.0f), 0.0f);
        const float pitch = std::clamp(finiteOr(v.pitch, 1.0f), 0.01f, 8.0f);
        auto it = voices_.find(v.id);
        if (it == voices_.end()) {
            // A voice past the end of a clip that does not loop has nothing left to play.
            if (!v.loop && v.position >= v.clip->length())
                continue;
            Voice voice;
            alGenSources(1, &voice.source);
            if (alGetError() != AL_NO_ERROR)
                continue;  // out of sources: this voice stays silent
            alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer(v.clip)));
            alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
            // Both sides straight to the device's left and right, without virtual placement.
            alSourcei(voice.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
            alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcei(voice.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
            alSourcef(voice.source, AL_GAIN, gain);
            alSourcef(voice.source, AL_PITCH, pitch);
            const double length = v.clip->length();
            double at = v.position;
            if (v.loop && length > 0.0)
                at = std::fmod(at, length);
            alSourcef(voice.source, AL_SEC_OFFSET, static_cast<float>(std::max(at, 0.0)));
            if (v.held) {
                voice.paused = true;
            } else {
                alSourcePlay(voice.source);
            }
            voices_.emplace(v.id, voice);
            continue;
        }
        Voice& voice = it->second;
        alSourcef(voice.source, AL_GAIN, gain);
        alSourcef(voice.source, AL_PITCH, pitch);
        alSourcei(voice.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        if (v.held && !voice.paused) {
            alSourcePause(voice.source);
            voice.paused = true;
        } else if (!v.held && voice.paused) {
            alSourcePlay(voice.source);
            voice.paused = false;
        }
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!present.count(it->first)) {
            alSourceStop(it->second.source);
            alDeleteSources(1, &it->second.source);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    if (++framesSinceCollect_ >= 300) {
        framesSinceCollect_ = 0;
        collectBuffers();
    }
}

void OpenAlAudioBackend::collectBuffers() {
    std::unordered_set<ALuint> used;
    for (const auto& [id, voice] : voices_) {
        ALint b = 0;
        alGetSourcei(voice.source, AL_BUFFER, &b);
        used.insert(static_cast<ALuint>(b));
    }
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired() && !used.count(it->second.id)) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<float> OpenAlAudioBackend::renderLoopback(int frames) {
    std::vector<float> out;
    if (kind_ != Kind::Loopback || !context_ || frames <= 0)
        return out;
    makeCurrent();
    out.resize(static_cast<std::size_t>(frames) * 2);
    reinterpret_cast<RenderSamples>(renderSamples_)(device_, out.data(), frames);
    return out;
}

}  // namespace app::window
