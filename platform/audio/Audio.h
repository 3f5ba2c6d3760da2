#pragma once
// The audio layer's global state: the back-end, the listener and the per-frame update.
//
// Until Initialize picks a device, a null back-end is in place, so sources work headless.
// Update runs once per frame after the late hooks: it reads the listener and every bound
// source (pose, volume, pitch, group gains, filters), hands them to the back-end, advances
// the null back-end by the unscaled step and unbinds sources whose clip has ended.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace engine {

class AudioSourceCore;

enum class AudioBackendKind { Null, Device };

// Something that holds the listener's pose (the listener component). The most recently
// registered one is heard.
class AudioListenerTarget {
public:
    virtual ~AudioListenerTarget();
    // Called in Update before the pose is read.
    virtual void SyncListener() {}
    Vec3 listenerPosition;
    Quat listenerRotation = Quat::Identity();
};

class Audio {
public:
    // Device: opens the default output device, or falls back to the null back-end with one
    // warning. Null: the null back-end. Either way, bound sources are stopped first.
    static void Initialize(AudioBackendKind kind = AudioBackendKind::Device);
    // Replaces the back-end; bound sources are stopped first.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();
    // Stops every source and goes back to a fresh null back-end.
    static void Shutdown();
    // The test reset hook: stops every source, forgets the listeners and the spectrum, sets
    // listener volume 1; keeps the back-end.
    static void Reset();

    // Once per frame.
    static void Update();

    // The global listener volume in [0, 1] (NaN is ignored).
    static float ListenerVolume();
    static void SetListenerVolume(float volume);

    static void RegisterListener(AudioListenerTarget* listener);
    static void UnregisterListener(AudioListenerTarget* listener);

    // The output spectrum, bin 0 lowest. Not analysed from the mix: it gives the values put
    // in with SetOutputSpectrum (zeros until then); bins past them read 0.
    static void GetOutputSpectrum(std::span<float> bins);
    static void SetOutputSpectrum(std::vector<float> bins);

    // Sources that hold a voice now.
    static int32_t BoundSourceCount();
};

namespace detail {
void BindSource(AudioSourceCore* source);
void UnbindSource(AudioSourceCore* source);
void OnClipDestroyed(uint64_t clipId);
}  // namespace detail

}  // namespace engine
