#pragma once
// Test doubles for audio: a scoped null back-end with spies.
#include <filesystem>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSourceCore.h"
#include "platform/audio/NullAudioBackend.h"

namespace engine::testing {

// Installs a fresh null back-end (stopping every bound source) and restores a fresh one,
// with listener volume 1, when it goes out of scope.
class ScopedNullAudio {
public:
    ScopedNullAudio();
    ~ScopedNullAudio();
    ScopedNullAudio(const ScopedNullAudio&) = delete;
    ScopedNullAudio& operator=(const ScopedNullAudio&) = delete;

    NullAudioBackend& Backend() { return *backend_; }
    // What the back-end holds for a source's voice; null when the source has none.
    const NullAudioBackend::Voice* Spy(const AudioSourceCore& source) const;

private:
    NullAudioBackend* backend_ = nullptr;
};

enum class TestAudioFormat { Wav, Ogg };

// Writes a sine tone file through the same library that decodes clips; false on failure.
bool WriteSineFile(const std::filesystem::path& path, TestAudioFormat format, int32_t channels, int32_t frequency,
                   int64_t frames, float toneHz, float amplitude = 0.5f);
// A clip of a sine tone, the same in every channel.
std::shared_ptr<AudioClip> SineClip(std::string name, int32_t channels, int32_t frequency, int64_t frames,
                                    float toneHz, float amplitude = 0.5f);

}  // namespace engine::testing
