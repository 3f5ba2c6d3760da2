/*
 * Keeps one process-wide audio state (back-end, bound sources, listeners, volume, spectrum) and
 * drives source playback through it. A source takes a voice in Play, which puts it in the bound
 * list. From then on Update composes its settings each frame, applies them, advances the back-end
 * and releases voices that have stopped. ReleaseVoice is the one way out of the list, reached from
 * Stop, from destruction and from the end of a clip. Voice ids mean something only to the back-end
 * that gave them, so bound sources are stopped before it is replaced.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioSourceCore.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    // Not owned. A source is listed exactly while it holds a voice, and its boundIndex_ is its
    // slot here.
    std::vector<AudioSourceCore*> bound;
    // Not owned; the last entry is the one heard, and a target removes itself when destroyed.
    std::vector<AudioListenerTarget*> listeners;
    float listenerVolume = 1.0f;
    std::vector<float> spectrum;

    AudioState() {
        // A starting capacity, not a limit: the list still grows past it.
        bound.reserve(256);
        listeners.reserve(4);
    }
};

// Never destroyed: clips and sources may go away during static destruction. Made on first
// use, when it also joins the test reset hooks.
AudioState& S() {
    static AudioState* state = [] {
        auto* s = new AudioState;
        ResetHooks::Add([] { Audio::Reset(); });
        return s;
    }();
    return *state;
}

// Ends because Stop releases the voice, which unbinds the source and shortens the list. Taking
// from the back means no other entry has to move.
void StopAllBound() {
    auto& s = S();
    while (!s.bound.empty()) s.bound.back()->Stop();
}

}  // namespace

// ---- Audio ----

AudioListenerTarget::~AudioListenerTarget() { Audio::UnregisterListener(this); }

void Audio::Initialize(AudioBackendKind kind) {
    std::unique_ptr<AudioBackend> backend;
    if (kind == AudioBackendKind::Device) {
        backend = OpenALBackend::Open();
        if (!backend) Log::Warning("No audio device could be opened; playing without sound");
    }
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    UseBackend(std::move(backend));
}

// The order matters: stopping goes through S().backend, so the old back-end must still be in place
// to take its voices back. Null gives a fresh null back-end, so Backend() has something to
// dereference.
void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    StopAllBound();
    S().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioBackend& Audio::Backend() { return *S().backend; }

// Registered listeners stay registered here, unlike in Reset, so they are heard again after a
// later Initialize.
void Audio::Shutdown() {
    UseBackend(nullptr);
    S().listenerVolume = 1.0f;
    S().spectrum.clear();
}

void Audio::GetOutputSpectrum(std::span<float> bins) {
    const auto& spectrum = S().spectrum;
    // Four bins asked for with two stored gives the two values, then 0, 0.
    for (size_t i = 0; i < bins.size(); ++i) bins[i] = i < spectrum.size() ? spectrum[i] : 0.0f;
}

void Audio::SetOutputSpectrum(std::vector<float> bins) { S().spectrum = std::move(bins); }

void Audio::Reset() {
    StopAllBound();
    S().spectrum.clear();
    S().listeners.clear();
    S().listenerVolume = 1.0f;
}

float Audio::ListenerVolume() { return S().listenerVolume; }

void Audio::SetListenerVolume(float volume) {
    if (std::isnan(volume)) return;
    S().listenerVolume = math::Clamp01(volume);
}

// Registering a target again does not move it to the end. To make an older target the heard one,
// unregister it first.
void Audio::RegisterListener(AudioListenerTarget* listener) {
    auto& l = S().listeners;
    if (listener == nullptr || std::find(l.begin(), l.end(), listener) != l.end()) return;
    l.push_back(listener);
}

void Audio::UnregisterListener(AudioListenerTarget* listener) {
    auto& l = S().listeners;
    l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

int32_t Audio::BoundSourceCount() { return static_cast<int32_t>(S().bound.size()); }

void Audio::Update() {
    auto& s = S();
    // With no listener registered these defaults go out: forward is +z and up is +y, with the
    // global volume still applied.
    ListenerSettings listener;
    listener.volume = s.listenerVolume;
    if (!s.listeners.empty()) {
        AudioListenerTarget* target = s.listeners.back();
        try {
            target->SyncListener();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
        // Read even after SyncListener threw, so the target's last stored pose is used for this
        // frame.
        listener.position = target->listenerPosition;
        listener.forward = target->listenerRotation * Vec3{0, 0, 1};
        listener.up = target->listenerRotation * Vec3{0, 1, 0};
    }
    s.backend->SetListener(listener);

    for (size_t i = 0; i < s.bound.size(); ++i) s.bound[i]->UpdateVoice();

    // Comes after the settings are applied, so the step runs with this frame's values, and before
    // the check below, so a clip that ends in this step is released in the same frame.
    s.backend->Advance(Time::UnscaledStep());

    // Runs backwards because releasing moves the last source into the freed slot. With A, B, C
    // bound and B stopped, C moves to slot 1, but C was already checked at slot 2, so none is
    // skipped.
    for (size_t i = s.bound.size(); i-- > 0;) {
        AudioSourceCore* source = s.bound[i];
        if (s.backend->State(source->voice_) == VoiceState::Stopped) source->ReleaseVoice();
    }
}

namespace detail {

void BindSource(AudioSourceCore* source) {
    auto& b = S().bound;
    source->boundIndex_ = static_cast<int32_t>(b.size());
    b.push_back(source);
}

void UnbindSource(AudioSourceCore* source) {
    auto& b = S().bound;
    const auto i = source->boundIndex_;
    if (i < 0 || static_cast<size_t>(i) >= b.size() || b[static_cast<size_t>(i)] != source) return;
    // Swap with the last entry, so removal takes constant time but does not keep order. If the
    // source is itself the last, the next line rewrites its own index, which is why -1 is set at
    // the end.
    b[static_cast<size_t>(i)] = b.back();
    b[static_cast<size_t>(i)]->boundIndex_ = i;
    b.pop_back();
    source->boundIndex_ = -1;
}

void OnClipDestroyed(uint64_t clipId) { S().backend->ForgetClip(clipId); }

}  // namespace detail

// ---- AudioSourceCore ----

AudioSourceCore::~AudioSourceCore() { ReleaseVoice(); }

// Stops first, so the voice never goes on with the old clip; this also drops a start time set
// earlier. Call SetTime after SetClip, not before.
void AudioSourceCore::SetClip(AudioClipPtr clip) {
    Stop();
    clip_ = std::move(clip);
}

float AudioSourceCore::Time() const {
    return voice_ != kNoVoice ? Audio::Backend().Offset(voice_) : pendingTime_;
}

void AudioSourceCore::SetTime(float seconds) {
    // Written as a negated test so that NaN becomes 0 along with negative times.
    if (!(seconds > 0.0f)) seconds = 0.0f;
    // A voice that ended since the last update is as good as stopped.
    if (voice_ != kNoVoice && Audio::Backend().State(voice_) == VoiceState::Stopped) ReleaseVoice();
    if (voice_ != kNoVoice) {
        Audio::Backend().Seek(voice_, seconds);
    } else {
        pendingTime_ = seconds;
    }
}

// Copies settings only. The voice, the bound index and the pending start time stay with each
// source, so two sources never share a voice.
void AudioSourceCore::CopySettingsFrom(const AudioSourceCore& o) {
    clip_ = o.clip_;
    volume_ = o.volume_;
    pitch_ = o.pitch_;
    loop_ = o.loop_;
    spatialBlend_ = o.spatialBlend_;
    minDistance_ = o.minDistance_;
    maxDistance_ = o.maxDistance_;
    rolloffMode_ = o.rolloffMode_;
    group_ = o.group_;
    position_ = o.position_;
    filters_ = o.filters_;
    priority_ = o.priority_;
    panStereo_ = o.panStereo_;
    reverbZoneMix_ = o.reverbZoneMix_;
    dopplerLevel_ = o.dopplerLevel_;
    spread_ = o.spread_;
    mute_ = o.mute_;
    bypassEffects_ = o.bypassEffects_;
    bypassListenerEffects_ = o.bypassListenerEffects_;
    bypassReverbZones_ = o.bypassReverbZones_;
    playOnActivation_ = o.playOnActivation_;
}

void AudioSourceCore::Play() {
    if (!clip_) return;
    if (!CanPlay()) {
        Log::Warning("An audio source that is disabled, or on an inactive object, cannot play");
        return;
    }
    AudioBackend& backend = Audio::Backend();
    if (voice_ != kNoVoice) {
        // Resuming keeps the voice's position and returns early; changed settings reach it at the
        // next Update.
        if (backend.State(voice_) == VoiceState::Paused) {
            backend.Resume(voice_);
            return;
        }
    } else {
        voice_ = backend.AcquireVoice();
        // The pending start time is left alone, so a later Play that gets a voice still starts
        // there.
        if (voice_ == kNoVoice) {
            Log::Once("audio.voices-exhausted", LogLevel::Warning,
                      "Every audio voice is in use; further sounds are dropped");
            return;
        }
        detail::BindSource(this);
    }
    // Pose and settings go out before the start, so the first sound heard does not use values left
    // from the voice's previous user.
    SyncBeforeUpdate();
    ComposeInto(scratch_);
    backend.Apply(voice_, scratch_);
    backend.Play(voice_, pendingTime_);
    pendingTime_ = 0.0f;
}

void AudioSourceCore::Pause() {
    if (voice_ != kNoVoice) Audio::Backend().Pause(voice_);
}

void AudioSourceCore::Stop() {
    ReleaseVoice();
    pendingTime_ = 0.0f;
}

bool AudioSourceCore::IsPlaying() const {
    return voice_ != kNoVoice && Audio::Backend().State(voice_) == VoiceState::Playing;
}

bool AudioSourceCore::IsPaused() const {
    return voice_ != kNoVoice && Audio::Backend().State(voice_) == VoiceState::Paused;
}

// Does nothing without a voice, so repeated calls are harmless. The back-end calls need the id, so
// voice_ is cleared after them.
void AudioSourceCore::ReleaseVoice() {
    if (voice_ == kNoVoice) return;
    AudioBackend& backend = Audio::Backend();
    backend.Stop(voice_);
    backend.ReleaseVoice(voice_);
    voice_ = kNoVoice;
    detail::UnbindSource(this);
}

VoiceSettings AudioSourceCore::ComposeSettings() const {
    VoiceSettings out;
    ComposeInto(out);
    return out;
}

void AudioSourceCore::ComposeInto(VoiceSettings& out) const {
    out.clip = clip_.get();
    out.loop = loop_;
    // Only the source's own volume is clamped: 1.5 becomes 1, and a group path gain of 0.5 then
    // gives 0.5.
    float gain = math::Clamp01(volume_);
    if (std::isnan(gain)) gain = 0.0f;
    float pitch = std::isnan(pitch_) ? 1.0f : math::Clamp(pitch_, 0.001f, 255.0f);
    if (group_) {
        gain *= group_.PathGain();
        pitch *= group_.PathPitch();
        // A group pitch of 0, below 0 or NaN must not stop or reverse the voice.
        if (!(pitch > 0.0f)) pitch = 0.001f;
    }
    out.gain = gain;
    out.pitch = pitch;
    out.spatial = Is3D();
    out.position = position_;
    out.minDistance = minDistance_;
    out.maxDistance = maxDistance_;
    out.group = group_;
    // Filters are rewritten every frame but rarely change: resolve only on a change.
    const int32_t sends = Audio::Backend().MaxSends();
    // The send count is compared too, since a new back-end may offer another number. It starts at
    // -1, which no back-end reports, so a fresh record gets its plan on the first pass.
    if (out.efxSends != sends || !(out.filters == filters_)) {
        out.filters = filters_;
        out.efx = ResolveEfxPlan(filters_, sends);
        out.efxSends = sends;
    }
}

bool AudioSourceCore::UpdateVoice() {
    if (voice_ == kNoVoice) return false;
    // Caught here so that one failing source does not keep the rest of the bound list from
    // updating.
    try {
        SyncBeforeUpdate();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    ComposeInto(scratch_);
    if (scratch_.efx.clamped) {
        Log::Once("audio.effect-delay-clamped", LogLevel::Warning,
                  "An echo or chorus delay is longer than the effect allows and is shortened");
    }
    Audio::Backend().Apply(voice_, scratch_);
    return true;
}

}  // namespace engine
