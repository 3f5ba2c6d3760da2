/*
 * Feeds a made-up output spectrum to an AudioSpectrum object, whose static spectrumValue the synch
 * components compare with their bias. FrameAt sets the loudness and then runs one frame, so a list
 * of loudness values is a timeline of frames. The first tests check when a beat is counted; the
 * later ones follow the colour or scale change that a beat starts, and the way back to rest. With
 * the usual step of 0.125 s each change takes a whole number of frames, which makes the fractions
 * exact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/world/AudioSynch.h"
#include "platform/audio/Audio.h"
#include "platform/math/testing.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "tests/game/world/EffectsFixture.h"

namespace {

using effects_test::EffectsFixture;
using engine::Color;
using engine::Vec3;

// Counts its beats.
class CountingSynch final : public Game::AudioSynch {
    ENGINE_TYPE_NO_MEMBERS(CountingSynch, Game::AudioSynch, "EffectsTest.CountingSynch");

public:
    int beats = 0;
    // Counts and then passes the beat on, so the base class still does its own part.
    void OnBeat() override {
        ++beats;
        AudioSynch::OnBeat();
    }
};

class AudioSynchTest : public EffectsFixture {
protected:
    void SetUp() override { engine::SceneObject::Create("Spectrum").Add<Game::AudioSpectrum>(); }
    // One frame in which the lowest band reads `loudness` (the spectrum scales its bin by 100).
    void FrameAt(float loudness, float step = effects_test::kFrame) {
        // The second bin stays at 0.5, which would read as 50 after scaling, so a component that
        // looked at the wrong bin would show up.
        engine::Audio::SetOutputSpectrum({loudness / 100.0f, 0.5f});
        Frames(1, step);
    }
};

TEST_F(AudioSynchTest, TheSpectrumValueIsTheLowestBandOfTheOutput) {
    engine::Audio::SetOutputSpectrum({0.004f, 0.9f});
    Frames(1);
    EXPECT_FLOAT_EQ(Game::AudioSpectrum::spectrumValue, 0.4f);
}

// Frames are 0.1 s long and the timestep is 0.15 s. In the first case the fall comes 0.1 s after
// the rise and is ignored; in the second it comes 0.3 s after and counts, since a crossing in
// either direction is a beat.
TEST_F(AudioSynchTest, ABeatIsACrossingOfTheBiasNoSoonerThanTheTimestepAfterTheLast) {
    struct Case {
        const char* what;
        std::vector<float> loudness;
        int beats;
    };
    // Loudness in hundredths of the bias 50, so that the bias itself is exact.
    const Case cases[] = {
        {"the rise beats; the fall right after it comes too soon", {40, 40, 60, 40}, 1},
        {"a fall long enough after the rise beats too", {40, 40, 60, 60, 60, 40}, 2},
        {"no crossing in the very first frame counts: no time has passed", {60, 60}, 0},
        {"the bias itself counts as below it", {40, 40, 50, 50, 60}, 1},
        {"staying above the bias is no beat", {40, 40, 60, 70, 90, 80}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& o = engine::SceneObject::Create("Synch");
        auto& synch = AddInactive<CountingSynch>(o, [](CountingSynch& s) {
            s.bias = 50.0f;
            s.timestep = 0.15f;
        });
        for (float v : c.loudness) FrameAt(v, 0.1f);
        EXPECT_EQ(synch.beats, c.beats);
        // Each case gets a synch of its own, and the old one is gone before the next is made, so
        // neither the last loudness nor the time since a beat carries over.
        engine::Destroy(&o);
        Frames(1);
    }
}

class AudioSynchColorTest : public AudioSynchTest {
protected:
    // The image starts in the rest colour, and a beat takes 0.5 s, or four frames, to reach its
    // colour. Pass out to get the component as well; leave it null when the image is enough.
    engine::Image& MakeImage(const std::vector<Color>& beatColors, Game::AudioSynchColor** out = nullptr) {
        engine::SceneObject& o = engine::SceneObject::Create("Image");
        auto& image = o.Add<engine::Image>();
        image.SetColor(Color::Black());
        auto& synch = AddInactive<Game::AudioSynchColor>(o, [&](Game::AudioSynchColor& s) {
            s.bias = 0.5f;
            s.timestep = 0.0f;
            s.timeToBeat = 0.5f;
            s.restSmoothTime = 1.0f;
            s.restColor = Color::Black();
            s.beatColors = beatColors;
        });
        if (out) *out = &synch;
        return image;
    }
};

TEST_F(AudioSynchColorTest, ABeatMovesTheImageToTheBeatColourOverTheBeatTimeThenItRests) {
    Game::AudioSynchColor* synch = nullptr;
    engine::Image& image = MakeImage({}, &synch);
    FrameAt(0.4f);
    // Loudness stays at 0.6 from here on, above the bias of 0.5, so no second beat disturbs the
    // change.
    FrameAt(0.6f);  // the beat: no beat colours, so white
    EXPECT_TRUE(synch->IsBeat());
    EXPECT_EQ(image.GetColor(), Color::Black()) << "the change starts from the current colour";
    FrameAt(0.6f);
    // One frame is 0.125 / 0.5, a quarter of the way from black to white.
    EXPECT_FLOAT_EQ(image.GetColor().r, 0.25f);
    FrameAt(0.6f);
    EXPECT_FLOAT_EQ(image.GetColor().r, 0.5f);
    // The first two of these bring the share to 0.75 and 1; the third ends the beat with the
    // colour still white.
    for (int i = 0; i < 3; ++i) FrameAt(0.6f);
    EXPECT_EQ(image.GetColor(), Color::White());
    EXPECT_FALSE(synch->IsBeat()) << "the change ends once the colour is reached";
    FrameAt(0.6f);
    // With a smooth time of 1, a frame of 0.125 s moves the colour an eighth of the way back to
    // black.
    EXPECT_FLOAT_EQ(image.GetColor().r, 1.0f - 0.125f) << "then it eases back to rest";
}

TEST_F(AudioSynchColorTest, EachBeatPicksOneOfTheBeatColours) {
    const std::vector<Color> colours = {Color::Red(), Color::Green(), Color::Blue()};
    engine::Image& image = MakeImage(colours);
    engine::testing::ScopedRandomScript random;
    // Scripts the next draw as index 2, which is blue.
    random.Int(2);
    FrameAt(0.4f);
    FrameAt(0.6f);
    for (int i = 0; i < 4; ++i) FrameAt(0.6f);
    EXPECT_EQ(image.GetColor(), Color::Blue());
    ASSERT_EQ(random.Draws().size(), 1u);
    EXPECT_EQ(random.Draws()[0].min, 0);
    // The upper bound is the number of colours and is itself excluded, so the indices are 0 to 2.
    EXPECT_EQ(random.Draws()[0].max, 3);
}

TEST_F(AudioSynchTest, ANewBeatRestartsTheScaleChangeFromWhereItStands) {
    engine::SceneObject& o = engine::SceneObject::Create("Speaker");
    auto& synch = AddInactive<Game::AudioSynchScaler>(o, [](Game::AudioSynchScaler& s) {
        s.bias = 0.5f;
        s.timeToBeat = 1.0f;
        s.restSmoothTime = 2.0f;
        s.beatScale = {3, 3, 3};
        s.RestScale = {1, 1, 1};
    });
    engine::Transform& t = o.GetTransform();
    FrameAt(0.4f);
    FrameAt(0.6f);
    for (int i = 0; i < 4; ++i) FrameAt(0.6f);
    // Four frames are half of the 1 s beat time, and halfway from 1 to 3 is 2.
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);
    FrameAt(0.4f);  // the fall beats again
    // The beat's own frame only notes the starting scale; movement begins with the next one.
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);
    FrameAt(0.4f);
    // One eighth of the remaining way from 2 to 3. A restart from the rest scale would give 1.25.
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.125f) << "from 2 towards 3, not from the rest scale";
    // Seven of these frames finish the change and the eighth ends the beat.
    for (int i = 0; i < 8; ++i) FrameAt(0.4f);
    EXPECT_EQ(t.LocalScale(), (Vec3{3, 3, 3}));
    EXPECT_FALSE(synch.IsBeat());
    FrameAt(0.4f);
    // 2 × 0.125 s is a quarter, and the way back from 3 to 1 is 2 long, so the result is 2.5.
    EXPECT_FLOAT_EQ(t.LocalScale().y, 3.0f - 2.0f * 0.25f) << "resting: a quarter of the way back per frame";
}

}  // namespace
