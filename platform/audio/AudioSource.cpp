#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioFilter.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {

void InstallAudioFrameSlot() {
    static const bool installed = [] {
        FrameLoop::AddSlot(FrameSlot::Audio, [] { Audio::Update(); });
        return true;
    }();
    (void)installed;
}

// ---- AudioSource ----

AudioSource::AudioSource() { InstallAudioFrameSlot(); }

AudioSource::AudioSource(const AudioSource& other) : Behaviour(other), AudioSourceCore() {
    InstallAudioFrameSlot();
    CopySettingsFrom(other);
}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::SyncBeforeUpdate() {
    SetPosition(GetTransform().Position());
    CollectFilters(Owner(), MutableFilters());
}

// ---- Filters ----

void CollectFilters(const SceneObject& object, AudioFilterChain& out) {
    out = AudioFilterChain{};
    if (auto* f = object.Get<AudioLowPassFilter>(); f && f->IsEnabled()) out.lowPass = f->Settings();
    if (auto* f = object.Get<AudioHighPassFilter>(); f && f->IsEnabled()) out.highPass = f->Settings();
    if (auto* f = object.Get<AudioEchoFilter>(); f && f->IsEnabled()) out.echo = f->Settings();
    if (auto* f = object.Get<AudioChorusFilter>(); f && f->IsEnabled()) out.chorus = f->Settings();
    if (auto* f = object.Get<AudioDistortionFilter>(); f && f->IsEnabled()) out.distortion = f->Settings();
    if (auto* f = object.Get<AudioReverbFilter>(); f && f->IsEnabled()) out.reverb = f->Settings();
}

AudioFilterChain CollectFilters(const SceneObject& object) {
    AudioFilterChain chain;
    CollectFilters(object, chain);
    return chain;
}

// ---- AudioListener ----

AudioListener::AudioListener() { InstallAudioFrameSlot(); }

AudioListener::AudioListener(const AudioListener& other) : Behaviour(other), AudioListenerTarget() {
    InstallAudioFrameSlot();
}

void AudioListener::OnEnabled() { Audio::RegisterListener(this); }
void AudioListener::OnDisabled() { Audio::UnregisterListener(this); }

void AudioListener::SyncListener() {
    listenerPosition = GetTransform().Position();
    listenerRotation = GetTransform().Rotation();
}

}  // namespace engine
