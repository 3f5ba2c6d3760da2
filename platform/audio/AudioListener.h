#pragma once
// The listener component: while enabled on an active object it is where the game is heard
// from (the most recently enabled one wins). The global listener volume is Audio's.
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace engine {

class AudioListener : public Behaviour, public AudioListenerTarget {
public:
    AudioListener();
    AudioListener(const AudioListener& other);

    static float Volume() { return Audio::ListenerVolume(); }
    static void SetVolume(float volume) { Audio::SetListenerVolume(volume); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void SyncListener() override;
};

}  // namespace engine
