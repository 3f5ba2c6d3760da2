#pragma once
// The audio source component: an AudioSourceCore (see there for the playback rules) on a
// scene object. Each frame the audio update copies the transform's world position and the
// enabled filter components of the same object into the source.
//
// Disabling the component or deactivating its object stops it; enabling it again does not
// resume. A disabled source ignores Play with a warning. Clones copy the settings, not the
// playback.
#include "platform/audio/AudioSourceCore.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

// Puts the audio update into the frame loop's audio slot, once per process. The audio
// components call it when made; code that drives AudioSourceCore alone calls it itself.
void InstallAudioFrameSlot();

class AudioSource : public Behaviour, public AudioSourceCore {
    ENGINE_TYPE(AudioSource, Behaviour, "Engine.Audio.AudioSource");

public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

protected:
    void OnDisabled() override;
    void SyncBeforeUpdate() override;
    bool CanPlay() const override { return IsEnabledInTree(); }
};

}  // namespace engine
