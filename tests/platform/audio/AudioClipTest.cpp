/*
 * Checks that sound files and in-memory bytes decode into clips with the expected format, that bad
 * input gives a null clip or an exception, and that stereo samples average to mono. The fixture
 * gives its tests a scratch directory, into which they write a generated tone or junk bytes before
 * loading them back. The last test needs no files and builds its clips from literal samples or
 * bare metadata.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/testing.h"
#include "platform/core/Error.h"
#include "platform/core/testing.h"

using namespace engine;
using engine::testing::TestAudioFormat;

namespace {

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's directory,
        // which TearDown deletes whole.
        dir = std::filesystem::temp_directory_path() / ("audio-clip-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(AudioClipFiles, DecodesWavAndOggWithTheirFormat) {
    struct Case { const char* file; TestAudioFormat format; int32_t channels; int32_t rate; int64_t frames; };
    const Case cases[] = {
        {"mono.wav", TestAudioFormat::Wav, 1, 22050, 11025},
        {"stereo.wav", TestAudioFormat::Wav, 2, 44100, 44100},
        {"stereo.ogg", TestAudioFormat::Ogg, 2, 48000, 24000},
    };
    for (const auto& c : cases) {
        const auto path = dir / c.file;
        ASSERT_TRUE(engine::testing::WriteSineFile(path, c.format, c.channels, c.rate, c.frames, 440.0f)) << c.file;
        const auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << c.file;
        EXPECT_EQ(clip->Name(), path.stem().string());
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.rate);
        EXPECT_EQ(clip->Frames(), c.frames);
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(c.frames) / static_cast<float>(c.rate));
        // Samples are counted per channel, so stereo.wav must hold 44100 * 2 = 88200 values.
        ASSERT_EQ(clip->Samples().size(), static_cast<size_t>(c.frames * c.channels));
        // The tone is there: a quarter period in, the sine peaks near the amplitude.
        float peak = 0.0f;
        for (float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_NEAR(peak, 0.5f, 0.05f) << c.file;
    }

    // The same bytes decode from memory.
    std::ifstream in(dir / "stereo.ogg", std::ios::binary);
    // Braces still pick the iterator-range constructor here, because stream iterators don't
    // convert to char.
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto fromMemory = AudioClip::Decode("tune", std::as_bytes(std::span(bytes)));
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(fromMemory->Name(), "tune");
    EXPECT_EQ(fromMemory->Frames(), 24000);
}

TEST_F(AudioClipFiles, BadInputLogsAnErrorAndGivesNoClip) {
    engine::testing::ScopedLogCapture log;
    EXPECT_EQ(AudioClip::Load(dir / "missing.wav"), nullptr);
    {
        // The block closes the stream, so the junk is on disk before Load reads it.
        std::ofstream junk(dir / "junk.wav", std::ios::binary);
        junk << "this is not a sound";
    }
    EXPECT_EQ(AudioClip::Load(dir / "junk.wav"), nullptr);
    const std::byte nothing[1] = {};
    // C++ has no zero-length arrays, so an empty span over one byte stands for empty input.
    EXPECT_EQ(AudioClip::Decode("empty", std::span(nothing, 0)), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);

    // Three samples can't be split into two-channel frames.
    EXPECT_THROW(AudioClip::FromSamples("odd", 2, 8000, {0.0f, 0.1f, 0.2f}), ArgumentError);
    EXPECT_THROW(AudioClip::FromSamples("none", 0, 8000, {}), ArgumentOutOfRange);
    EXPECT_THROW(AudioClip::Metadata("slow", 10, 1, 0), ArgumentOutOfRange);
}

TEST(AudioClip, StereoClipsKeepAMonoDownMix) {
    // Interleaved left and right: (1 + 0) / 2 = 0.5, (0.5 - 0.5) / 2 = 0 and (-1 - 0.5) / 2 =
    // -0.75.
    const auto clip = AudioClip::FromSamples("lr", 2, 8000, {1.0f, 0.0f, 0.5f, -0.5f, -1.0f, -0.5f});
    EXPECT_EQ(clip->Frames(), 3);
    const auto mono = clip->MonoSamples();
    ASSERT_EQ(mono.size(), 3u);
    EXPECT_EQ(mono[0], 0.5f);
    EXPECT_EQ(mono[1], 0.0f);
    EXPECT_EQ(mono[2], -0.75f);
    EXPECT_EQ(clip->MonoSamples().data(), mono.data());  // made once

    const auto metadata = AudioClip::Metadata("long", 441000, 2, 44100);
    EXPECT_FALSE(metadata->HasSamples());
    EXPECT_EQ(metadata->Length(), 10.0f);
    EXPECT_NE(metadata->Id(), clip->Id());
}
