#pragma once
// The device back-end on OpenAL Soft with EFX.
// - Positions and directions flip z into OpenAL's right-handed frame.
// - 3D voices use linear distance clamped: reference distance = minimum, maximum = maximum,
//   rolloff 1 (a minimum at or beyond the maximum is a step at the maximum). 2D voices are
//   listener-relative at the origin with rolloff 0. Doppler is off.
// - 3D voices of multi-channel clips play the clip's mono down-mix (OpenAL does not place
//   stereo buffers).
// - Filters: one direct filter plus up to four sends, as resolved by ResolveEfxPlan. Effect
//   slots are shared and reference-counted by their settings, at most 64.
// - The loopback form renders into memory instead of a device (tests).
// - Opening either form sets ALSOFT_LOGLEVEL to 0 (no OpenAL Soft log) unless the user set
//   it, and while it is 0 also drops the ALSA library's error messages.
#include <memory>
#include <span>

#include "platform/audio/AudioBackend.h"

namespace engine {

class OpenALBackend final : public AudioBackend {
public:
    // The default output device; null when none opens.
    static std::unique_ptr<OpenALBackend> Open();
    // A device that renders stereo float frames on request; null without ALC_SOFT_loopback.
    static std::unique_ptr<OpenALBackend> OpenLoopback(int32_t frequency);

    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    const char* Name() const override { return "openal"; }
    int32_t MaxSends() const override;
    VoiceId AcquireVoice() override;
    void ReleaseVoice(VoiceId voice) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    void Play(VoiceId voice, float offset) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Seek(VoiceId voice, float offset) override;
    VoiceState State(VoiceId voice) const override;
    float Offset(VoiceId voice) const override;
    void SetListener(const ListenerSettings& listener) override;
    void ForgetClip(uint64_t clipId) override;

    bool HasEffects() const;
    // Effect slots alive now (each shared by every voice whose send has the same settings).
    int32_t EffectSlotsInUse() const;
    // Loopback only: renders interleaved stereo frames (size must be even).
    void Render(std::span<float> interleavedStereo);

    struct Impl;

private:
    explicit OpenALBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
