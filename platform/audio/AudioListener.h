#pragma once
// The listener component: while enabled on an active object it is where the game is heard
// from (the most recently enabled one wins). The global listener volume is Audio's.
#include <cstdint>
#include <span>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class AudioListener : public Behaviour, public AudioListenerTarget {
    ENGINE_TYPE(AudioListener, Behaviour, "Engine.Audio.AudioListener");

public:
    AudioListener();
    AudioListener(const AudioListener& other);

    static float Volume() { return Audio::ListenerVolume(); }
    static void SetVolume(float volume) { Audio::SetListenerVolume(volume); }

    enum class SpectrumWindow : int32_t { Rectangular, Triangle, Hamming, Hann, Blackman, BlackmanHarris };
    // The output spectrum of one channel (see Audio::GetOutputSpectrum: set values, not
    // analysed; the channel and window are accepted and change nothing).
    static void GetSpectrumData(std::span<float> bins, int32_t channel, SpectrumWindow window) {
        (void)channel;
        (void)window;
        Audio::GetOutputSpectrum(bins);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void SyncListener() override;
};

}  // namespace engine
