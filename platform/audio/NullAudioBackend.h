#pragma once
// The back-end without a device: used by every unit test and whenever no device opens.
// A playing voice advances by the frame's unscaled step times its pitch; at the clip's end
// a looping voice wraps and any other stops at offset 0. A voice started, resumed or moved
// during a frame first advances at the next frame's update, as it would on a device.
// Everything a device would have been told is kept for tests to read.
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        bool inUse = false;
        VoiceState state = VoiceState::Stopped;
        float offset = 0.0f;
        bool fresh = false;
        float length = 0.0f;
        VoiceSettings settings;
    };

    NullAudioBackend() = default;

    const char* Name() const override { return "null"; }
    int32_t MaxSends() const override { return maxSends_; }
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
    void SetListener(const ListenerSettings& listener) override { listener_ = listener; }
    void Advance(float unscaledStep) override;

    // ---- Test controls and spies ----
    void SetVoiceLimit(int32_t limit) { voiceLimit_ = limit; }
    void SetMaxSends(int32_t sends) { maxSends_ = sends; }
    // Null for a voice that is not in use.
    const Voice* Find(VoiceId voice) const;
    int32_t VoicesInUse() const;
    const ListenerSettings& Listener() const { return listener_; }
    // "acquire 1", "play 1 0.5", "pause 1", "resume 1", "stop 1", "seek 1 0.25", "release 1".
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    Voice* Get(VoiceId voice);
    const Voice* Get(VoiceId voice) const;
    void Record(const char* what, VoiceId voice);
    void Record(const char* what, VoiceId voice, float value);

    std::vector<Voice> voices_;  // index = id - 1
    int32_t voiceLimit_ = 256;
    int32_t maxSends_ = kMaxEfxSends;
    ListenerSettings listener_;
    std::vector<std::string> calls_;
};

}  // namespace engine
