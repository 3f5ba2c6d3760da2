#pragma once
// The interface between the audio layer and a device. Sources bind a voice only while they
// play or are paused, so idle sources cost the device nothing. Everything a voice should
// sound like arrives in one VoiceSettings each frame; a back-end applies what changed.
// Positions are in the game's frame (left-handed, z forward); a device back-end converts.
#include <cstdint>

#include "platform/audio/AudioFilters.h"
#include "platform/audio/AudioMixer.h"
#include "platform/math/Vec.h"

namespace engine {

class AudioClip;

using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceSettings {
    const AudioClip* clip = nullptr;
    bool loop = false;
    // Volume (clamped to [0, 1]) times the mixer groups' gains on the output group's path.
    float gain = 1.0f;
    // Pitch clamped to [0.001, 255] times the groups' pitches. No reverse play.
    float pitch = 1.0f;
    // 3D: attenuated by distance from the listener; 2D: heard at the listener.
    bool spatial = false;
    Vec3 position;
    // Linear rolloff: full gain up to minDistance, silence from maxDistance on.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioMixerGroup group;
    // The enabled filters as set, and what they resolve to for this back-end.
    AudioFilterChain filters;
    EfxPlan efx;
    // The send count `efx` was resolved for from `filters`; -1 before the first resolve. A
    // settings record composed again keeps its plan while neither changed.
    int32_t efxSends = -1;
};

struct ListenerSettings {
    Vec3 position;
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
    float volume = 1.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;
    // Effect sends a voice may use (0..4).
    virtual int32_t MaxSends() const = 0;

    // kNoVoice when every voice is taken.
    virtual VoiceId AcquireVoice() = 0;
    // Stops the voice and gives it back.
    virtual void ReleaseVoice(VoiceId voice) = 0;
    virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
    // Starts from `offset` clip seconds, clamped to [0, length).
    virtual void Play(VoiceId voice, float offset) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Seek(VoiceId voice, float offset) = 0;
    // A voice that reached its clip's end without looping reports Stopped.
    virtual VoiceState State(VoiceId voice) const = 0;
    virtual float Offset(VoiceId voice) const = 0;

    virtual void SetListener(const ListenerSettings& listener) = 0;
    // Once per frame with the unscaled step; device back-ends play on their own clock.
    virtual void Advance(float unscaledStep) { (void)unscaledStep; }
    // The clip is gone: drop anything made from it.
    virtual void ForgetClip(uint64_t clipId) { (void)clipId; }
};

}  // namespace engine
