/*
 * Runs audio code in tests against a null back-end and makes sine tones as files or in-memory
 * clips. The guard's constructor hands a new back-end to the global Audio and its destructor shuts
 * Audio down, so the raw pointer behind Spy is meant for the guard's lifetime only. Both tone
 * makers draw their samples from one generator, so equal arguments start from equal data.
 */
#include "platform/audio/testing.h"

#include <sndfile.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Log.h"

namespace engine::testing {

ScopedNullAudio::ScopedNullAudio() {
    auto backend = std::make_unique<NullAudioBackend>();
    // Read before the move, since a moved-from unique_ptr is null.
    backend_ = backend.get();
    Audio::UseBackend(std::move(backend));
    Audio::SetListenerVolume(1.0f);
}

ScopedNullAudio::~ScopedNullAudio() { Audio::Shutdown(); }

const NullAudioBackend::Voice* ScopedNullAudio::Spy(const AudioSourceCore& source) const {
    return backend_->Find(source.Voice());
}

namespace {
std::vector<float> Sine(int32_t channels, int32_t frequency, int64_t frames, float toneHz, float amplitude) {
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    // Samples are interleaved: with 2 channels, frame 3 fills indexes 6 and 7. The phase is
    // computed afresh from f in double, so rounding does not build up over a long tone. At 8000
    // frames a second, a 2000 Hz tone has its first peak at frame 1.
    for (int64_t f = 0; f < frames; ++f) {
        const double phase = 2.0 * 3.14159265358979323846 * static_cast<double>(toneHz) * static_cast<double>(f) /
                             static_cast<double>(frequency);
        const float v = amplitude * static_cast<float>(std::sin(phase));
        for (int32_t c = 0; c < channels; ++c) samples[static_cast<size_t>(f * channels + c)] = v;
    }
    return samples;
}
}  // namespace

bool WriteSineFile(const std::filesystem::path& path, TestAudioFormat format, int32_t channels, int32_t frequency,
                   int64_t frames, float toneHz, float amplitude) {
    // libsndfile needs the rate, channels and format filled in before it opens a file for writing.
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = frequency;
    info.format = format == TestAudioFormat::Wav ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    const auto samples = Sine(channels, frequency, frames, toneHz, amplitude);
    // Counts frames, not single samples, so the result compares directly with frames.
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    return written == frames;
}

std::shared_ptr<AudioClip> SineClip(std::string name, int32_t channels, int32_t frequency, int64_t frames,
                                    float toneHz, float amplitude) {
    return AudioClip::FromSamples(std::move(name), channels, frequency,
                                  Sine(channels, frequency, frames, toneHz, amplitude));
}

}  // namespace engine::testing
