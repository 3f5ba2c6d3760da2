#pragma once
// A decoded sound: name, channels, sample rate and interleaved float samples in [-1, 1].
// Loaded through libsndfile (WAV, OGG and the other formats it reads). Clips are shared
// and immutable once made; a stereo clip makes its mono down-mix on first use, which is
// what 3D sources play. Metadata-only clips carry a length without samples, for tests
// and for the null back-end.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Decodes a whole file. A missing or unreadable file logs an error and gives null.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path, std::string name);
    // Decodes an encoded file held in memory.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::byte> encoded);
    // Takes interleaved samples; frames = samples.size() / channels. Throws ArgumentError for
    // channels < 1, rate < 1 or a sample count that is not a multiple of channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int32_t channels, int32_t frequency,
                                                  std::vector<float> interleaved);
    // No samples: length = frames / frequency.
    static std::shared_ptr<AudioClip> Metadata(std::string name, int64_t frames, int32_t channels,
                                               int32_t frequency);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Seconds: frames / frequency.
    float Length() const;
    // Sample frames (one sample per channel each).
    int64_t Frames() const { return frames_; }
    int32_t Channels() const { return channels_; }
    int32_t Frequency() const { return frequency_; }
    bool HasSamples() const { return !samples_.empty(); }
    std::span<const float> Samples() const { return samples_; }
    // The samples of a mono clip, or the channel average of a multi-channel one (made once).
    std::span<const float> MonoSamples() const;
    // A process-unique id, for back-end buffer caches.
    uint64_t Id() const { return id_; }

private:
    AudioClip(std::string name, int64_t frames, int32_t channels, int32_t frequency, std::vector<float> samples);

    std::string name_;
    int64_t frames_ = 0;
    int32_t channels_ = 1;
    int32_t frequency_ = 44100;
    std::vector<float> samples_;
    mutable std::once_flag monoOnce_;
    mutable std::vector<float> mono_;
    uint64_t id_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
