/*
 * Builds clips from files, encoded bytes, ready samples or bare metadata. Both decoding paths open
 * a libsndfile handle and pass it to ReadAll, which reads it, closes it and hands the samples to
 * FromSamples. Decode supplies the Mem* callbacks so that libsndfile reads from a byte span as if
 * it were a file. Failed decoding logs and gives null, while bad arguments to FromSamples and
 * Metadata throw.
 */
#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/audio/Audio.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Starts at 1, so 0 is not handed out at first; atomic, so clips made on different threads get
// different ids.
std::atomic<uint64_t> g_nextClipId{1};

// libsndfile reading from a byte span.
struct MemoryReader {
    // Borrowed bytes: they must outlive the open handle.
    std::span<const std::byte> data;
    sf_count_t pos = 0;
};

sf_count_t MemLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->data.size()); }
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* r = static_cast<MemoryReader*>(user);
    const sf_count_t size = static_cast<sf_count_t>(r->data.size());
    sf_count_t base = whence == SEEK_CUR ? r->pos : whence == SEEK_END ? size : 0;
    // Clamped to the data: with 100 bytes, SEEK_END and -10 gives 90, while +10 stays at 100.
    r->pos = std::clamp<sf_count_t>(base + offset, 0, size);
    return r->pos;
}
sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
    auto* r = static_cast<MemoryReader*>(user);
    const sf_count_t size = static_cast<sf_count_t>(r->data.size());
    // A read near the end is cut short: 64 bytes asked at position 90 of 100 gives 10, and the
    // next read gives 0, which means end of data.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - r->pos);
    if (n > 0) std::memcpy(ptr, r->data.data() + r->pos, static_cast<size_t>(n));
    r->pos += n;
    return n;
}
// Handles are opened for reading only; the callback just fills its place in the table.
sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryReader*>(user)->pos; }

// Takes over the handle and closes it before returning, on failure too.
std::shared_ptr<AudioClip> ReadAll(SNDFILE* file, const SF_INFO& info, std::string name) {
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        sf_close(file);
        Log::Error("Audio clip \"" + name + "\" has an invalid format");
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    // The header's frame count may be more than what decodes. A stereo file that declares 1000
    // frames but yields 800 keeps 1600 samples, so the length matches the real data.
    samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * static_cast<size_t>(info.channels));
    return AudioClip::FromSamples(std::move(name), info.channels, info.samplerate, std::move(samples));
}

}  // namespace

AudioClip::AudioClip(std::string name, int64_t frames, int32_t channels, int32_t frequency, std::vector<float> samples)
    : name_(std::move(name)), frames_(frames), channels_(channels), frequency_(frequency),
      samples_(std::move(samples)), id_(g_nextClipId.fetch_add(1)) {}

// Lets the current back-end drop buffers cached under this id.
AudioClip::~AudioClip() { detail::OnClipDestroyed(id_); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    // The name is the file name without folder or extension: "sfx/hit.ogg" becomes "hit".
    return Load(path, path.stem().string());
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string name) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        // No handle exists after a failed open, and null asks libsndfile for the error of that
        // last open.
        Log::Error("Could not load audio clip \"" + path.string() + "\": " + sf_strerror(nullptr));
        return nullptr;
    }
    return ReadAll(file, info, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::byte> encoded) {
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    // Can live on the stack because ReadAll closes the handle before this function returns.
    MemoryReader reader{encoded, 0};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (file == nullptr) {
        Log::Error("Could not decode audio clip \"" + name + "\": " + sf_strerror(nullptr));
        return nullptr;
    }
    return ReadAll(file, info, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int32_t channels, int32_t frequency,
                                                  std::vector<float> interleaved) {
    if (channels < 1) throw ArgumentOutOfRange("channels");
    if (frequency < 1) throw ArgumentOutOfRange("frequency");
    if (interleaved.size() % static_cast<size_t>(channels) != 0) {
        throw ArgumentError("The sample count is not a multiple of the channel count.", "interleaved");
    }
    const auto frames = static_cast<int64_t>(interleaved.size() / static_cast<size_t>(channels));
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frames, channels, frequency, std::move(interleaved)));
}

std::shared_ptr<AudioClip> AudioClip::Metadata(std::string name, int64_t frames, int32_t channels, int32_t frequency) {
    if (channels < 1) throw ArgumentOutOfRange("channels");
    if (frequency < 1) throw ArgumentOutOfRange("frequency");
    if (frames < 0) throw ArgumentOutOfRange("frames");
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frames, channels, frequency, {}));
}

float AudioClip::Length() const {
    // Divides in double because float cannot hold every frame count above 16777216 exactly.
    return static_cast<float>(static_cast<double>(frames_) / static_cast<double>(frequency_));
}

std::span<const float> AudioClip::MonoSamples() const {
    if (channels_ == 1) return samples_;
    // call_once lets several threads ask first at the same time: one mixes, the others wait. A
    // frame of 0.5 and -0.25 averages to 0.125. A multi-channel clip without samples gives an
    // empty span.
    std::call_once(monoOnce_, [this] {
        mono_.resize(static_cast<size_t>(samples_.size() / static_cast<size_t>(channels_)));
        const float scale = 1.0f / static_cast<float>(channels_);
        for (size_t f = 0; f < mono_.size(); ++f) {
            float sum = 0.0f;
            for (int32_t c = 0; c < channels_; ++c) sum += samples_[f * static_cast<size_t>(channels_) + static_cast<size_t>(c)];
            mono_[f] = sum * scale;
        }
    });
    return mono_;
}

}  // namespace engine
