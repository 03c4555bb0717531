/*
 * Keeps the playback state of one source: its own clip with a position and voice id, and a list of
 * one-shots, all held by one shared paused_ flag. Control calls change that state and report what
 * happened to the AudioSystem, which also hands out the voice ids. At the end of a frame the
 * system calls collectVoices() for a snapshot of what sounds, then advance() to move positions on
 * and end the voices that ran out. Enabling joins the system; disabling stops everything and
 * leaves it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// A scale that is not a number counts as 0, so it silences the one-shot instead of spreading into
// the gain.
float clampedScale(float scale) {
    return std::isnan(scale) ? 0.0f : std::clamp(scale, 0.0f, 1.0f);
}

// Where a voice is after moving by `step` seconds in a clip `length` long; false when a voice
// that does not loop has run off either end.
bool move(double& position, double step, double length, bool loops) {
    // A clip of no length ends at once, even when looping; fmod by 0 below would give NaN.
    if (!(length > 0.0))
        return false;
    position += step;
    if (position >= 0.0 && position < length)
        return true;
    if (!loops)
        return false;
    // In a clip of 2 s, 2.2 folds to 0.2, and -0.2 first stays -0.2 and then becomes 1.8.
    position = std::fmod(position, length);
    if (position < 0.0)
        position += length;
    // Adding the length to a tiny negative remainder can round to the length itself.
    if (position >= length)
        position = 0.0;
    return true;
}

}  // namespace

void AudioSource::describe(ComponentTypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .operation("Play", &AudioSource::playNow)
        .operation("Stop", &AudioSource::stopNow)
        .operation("Pause", &AudioSource::pauseNow)
        .operation("UnPause", &AudioSource::unPauseNow);
}

// ---- control -------------------------------------------------------------------------------

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Compares pointers, so another clip object with the same samples still counts as a different
    // clip.
    if (clip == clip_)
        return;
    // One-shots are clips of their own and sound on.
    stopClip();
    // Replaced only after stopClip(), whose Stop event needs the old clip's name.
    clip_ = std::move(clip);
}

void AudioSource::play() {
    if (!clip_) {
        warn("play() without a clip");
        return;
    }
    if (!isLive()) {
        warn("play() while the source is not live");
        return;
    }
    // Ends the old voice with a Stop event and rewinds, so the restart begins afresh under a new
    // id.
    if (playing_)
        stopClip();
    // Still set here only when one-shots are held, because stopClip() clears it if there are none.
    if (paused_) {
        // Starting over lets go of the held one-shots too.
        paused_ = false;
        for (const OneShot& shot : oneShots_)
            report(AudioEventKind::Resume, shot.voice, shot.clip.get(), shot.position, shot.scale);
    }
    // Position 0 means no place was chosen, so a negative pitch starts from the end; a place set
    // by setTime() inside the clip is kept.
    if (position_ == 0.0)
        position_ = startPosition(*clip_);
    playing_ = true;
    voice_ = AudioSystem::of(runtime()).nextVoice();
    report(AudioEventKind::Play, voice_, clip_.get(), position_);
}

void AudioSource::stop() {
    stopClip();
    for (const OneShot& shot : oneShots_)
        report(AudioEventKind::Stop, shot.voice, shot.clip.get(), shot.position, shot.scale);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::stopClip() {
    // Reported before the rewind, so the event tells where the clip was cut off.
    if (playing_)
        report(AudioEventKind::Stop, voice_, clip_.get(), position_);
    playing_ = false;
    position_ = 0.0;
    // With nothing left to hold, a flag left set would make the next one-shot start silent and
    // held.
    if (oneShots_.empty())
        paused_ = false;
}

void AudioSource::pause() {
    // Refusing to pause an idle source keeps the rule that paused_ is set only while there is
    // something to hold.
    if (paused_ || (!playing_ && oneShots_.empty()))
        return;
    paused_ = true;
    reportAll(AudioEventKind::Pause);
}

void AudioSource::unPause() {
    if (!paused_)
        return;
    paused_ = false;
    reportAll(AudioEventKind::Resume);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        warn("playOneShot() without a clip");
        return;
    }
    if (!isLive()) {
        warn("playOneShot() while the source is not live");
        return;
    }
    // New one-shots are appended, so the front is the oldest. It is reported before the erase,
    // which ends the reference to it.
    if (oneShots_.size() >= kMaxOneShots) {
        const OneShot& oldest = oneShots_.front();
        report(AudioEventKind::Stop, oldest.voice, oldest.clip.get(), oldest.position,
               oldest.scale);
        oneShots_.erase(oneShots_.begin());
    }
    OneShot shot;
    // Must come before the move below, which leaves `clip` empty.
    shot.position = startPosition(*clip);
    shot.clip = std::move(clip);
    shot.scale = clampedScale(volumeScale);
    shot.voice = AudioSystem::of(runtime()).nextVoice();
    oneShots_.push_back(shot);
    report(AudioEventKind::OneShot, shot.voice, shot.clip.get(), shot.position, shot.scale);
}

void AudioSource::setTime(double seconds) {
    if (std::isnan(seconds))
        return;
    const double length = clip_ ? clip_->length() : 0.0;
    // The length itself counts as past the end, so 5 s in a 3 s clip becomes the largest double
    // below 3. Without a clip the position is 0.
    position_ = length > 0.0 ? std::clamp(seconds, 0.0, std::nextafter(length, 0.0)) : 0.0;
}

float AudioSource::effectiveVolume(float volumeScale) const {
    return effectiveVolume(volumeScale, AudioSystem::of(runtime()).listener());
}

// ---- lifecycle -----------------------------------------------------------------------------

void AudioSource::onStart() {
    // The playing_ test keeps a clip that code has already started from being restarted.
    if (playOnAwake && clip_ && !playing_)
        play();
}

void AudioSource::onEnable() {
    // Joins the system before any play below. Until the source has started, playing is left to
    // onStart(), so code can still clear playOnAwake.
    AudioSystem::of(runtime()).add(*this);
    // Becoming live again plays the clip as the first frame did.
    if (hasStarted() && playOnAwake && clip_ && !playing_)
        play();
}

void AudioSource::onDisable() {
    // Stopping first reports the Stop events while the source is still in the system.
    stop();
    AudioSystem::of(runtime()).remove(*this);
}

// ---- the audio system's side ---------------------------------------------------------------

void AudioSource::collectVoices(std::vector<AudioVoice>& out, const AudioListener& listener) const {
    // ignoreListenerPause lifts only the listener's pause; the source's own pause still holds.
    const bool held = paused_ || (listener.paused() && !ignoreListenerPause);
    const float speed = clampedPitch();
    auto voice = [&](std::uint64_t id, const std::shared_ptr<AudioClip>& clip, double position,
                     float scale, bool loops, bool oneShot) {
        AudioVoice v;
        v.id = id;
        v.clip = clip;
        v.source = object().name();
        v.position = position;
        v.pitch = speed;
        // Worked out anew for each snapshot, so changes of volume or mute reach voices that
        // already sound.
        v.gain = effectiveVolume(scale, listener);
        v.loop = loops;
        v.oneShot = oneShot;
        v.held = held;
        out.push_back(std::move(v));
    };
    // The own clip goes ahead of the one-shots, the order AudioMixFrame promises. One-shots pass
    // false for looping, whatever the source's loop says.
    if (playing_)
        voice(voice_, clip_, position_, 1.0f, loop, false);
    for (const OneShot& shot : oneShots_)
        voice(shot.voice, shot.clip, shot.position, shot.scale, false, true);
}

void AudioSource::advance(double seconds, bool listenerPaused) {
    if (paused_ || (listenerPaused && !ignoreListenerPause) || !(seconds > 0.0))
        return;
    // A frame of 0.02 s at pitch 2 moves 0.04 s into the clip; a negative pitch gives a negative
    // step.
    const double step = seconds * clampedPitch();
    if (playing_ && !move(position_, step, clip_->length(), loop)) {
        // The state is cleared before the event goes out, so the source no longer counts as
        // playing when Finished is reported.
        playing_ = false;
        position_ = 0.0;
        report(AudioEventKind::Finished, voice_, clip_.get(), clip_->length());
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        if (move(it->position, step, it->clip->length(), false)) {
            ++it;
            continue;
        }
        // The copy keeps the clip and voice id alive for the report after the erase, which also
        // yields the iterator to go on with.
        const OneShot done = *it;
        it = oneShots_.erase(it);
        report(AudioEventKind::Finished, done.voice, done.clip.get(), done.clip->length(),
               done.scale);
    }
}

// ---- helpers -------------------------------------------------------------------------------

float AudioSource::clampedPitch() const {
    // NaN counts as normal speed. Pitch 0 is allowed: the voice then stands still and does not
    // finish.
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, -kMaxPitch, kMaxPitch);
}

float AudioSource::effectiveVolume(float volumeScale, const AudioListener& listener) const {
    if (mute)
        return 0.0f;
    // Volume 0.5, listener 0.8 and scale 0.5 give 0.2. Each factor is within 0..1, so the product
    // is too.
    const float own = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return own * listener.volume() * clampedScale(volumeScale);
}

double AudioSource::startPosition(const AudioClip& clip) const {
    // Backwards playback starts at the end, just inside the clip.
    return clampedPitch() < 0.0f ? std::nextafter(clip.length(), 0.0) : 0.0;
}

// Volume and pitch are read at the moment of the report, while the position comes from the caller,
// which may have rewound its own already.
void AudioSource::report(AudioEventKind kind, std::uint64_t voice, const AudioClip* clip,
                         double position, float volumeScale) {
    AudioSystem& system = AudioSystem::of(runtime());
    AudioEvent event;
    event.kind = kind;
    event.voice = voice;
    event.source = object().name();
    event.clip = clip ? clip->name() : std::string();
    event.volume = effectiveVolume(volumeScale, system.listener());
    event.pitch = clampedPitch();
    event.time = runtime().time().unscaledTime();
    event.position = position;
    system.report(event);
}

void AudioSource::reportAll(AudioEventKind kind) {
    if (playing_)
        report(kind, voice_, clip_.get(), position_);
    // Runs in the same order as collectVoices(): own clip first, then one-shots from oldest to
    // newest.
    for (const OneShot& shot : oneShots_)
        report(kind, shot.voice, shot.clip.get(), shot.position, shot.scale);
}

void AudioSource::warn(const char* what) const {
    Log::get().warning("AudioSource on '" + object().name() + "': " + what + " is ignored");
}

}  // namespace engine
