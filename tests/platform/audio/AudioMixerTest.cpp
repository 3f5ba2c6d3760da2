/*
 * Builds small mixers and checks how group trees, exposed parameters and snapshots combine into
 * volume and pitch. Groups are handles into a mixer's tree, and a group's path gain includes the
 * volume of its parents. A set parameter wins over what snapshots give its group until it is
 * cleared, and blends move with the unscaled frame clock.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"

using namespace engine;

namespace {

// The members initialise in declaration order, so the mixer must stay first and musicMaster must
// come before music, which uses it as its parent.
struct GameMixer {
    AudioMixer mixer = AudioMixer::Create("Main");
    AudioMixerGroup musicMaster = mixer.AddGroup("Music Master", mixer.Master());
    AudioMixerGroup music = mixer.AddGroup("Music", musicMaster);
    AudioMixerGroup sfx = mixer.AddGroup("SFX", mixer.Master());

    GameMixer() {
        // MusicVolume sits on the parent while the Bullet Time snapshot changes music itself, so
        // the tests can tell an override from a blend.
        mixer.ExposeParameter("MusicVolume", musicMaster, MixerProperty::Volume);
        mixer.ExposeParameter("SFXVolume", sfx, MixerProperty::Volume);
        mixer.ExposeParameter("MusicPitch", music, MixerProperty::Stored);
        mixer.AddSnapshot("Normal");
        mixer.AddSnapshot("Bullet Time").Set(music, -20.0f, 0.5f);
    }
};

}  // namespace

TEST(AudioMixer, GroupsAreFoundByTheirPathOrAWholeTrailingPart) {
    GameMixer g;
    EXPECT_EQ(g.mixer.FindGroup("Master/Music Master/Music"), g.music);
    EXPECT_EQ(g.music.Path(), "Master/Music Master/Music");
    EXPECT_EQ(g.mixer.FindGroup("Music Master/Music"), g.music);
    EXPECT_EQ(g.mixer.FindGroup("Music"), g.music);
    EXPECT_EQ(g.mixer.FindGroup("Master"), g.mixer.Master());
    // Names match by whole path components, so a mere tail of letters finds nothing.
    EXPECT_FALSE(g.mixer.FindGroup("usic"));
    EXPECT_FALSE(g.mixer.FindGroup(""));
    // "Music Master" ends in the same word but is a component of its own, so the root is the one
    // match.
    EXPECT_EQ(g.mixer.FindMatchingGroups("Master").size(), 1u);
    EXPECT_EQ(g.music.Parent(), g.musicMaster);
    EXPECT_FALSE(g.mixer.Master().Parent());
    EXPECT_THROW(AudioMixerGroup{}.Name(), MissingObject);
    AudioMixer other = AudioMixer::Create("Other");
    // music belongs to g.mixer, and a parent from a different mixer is refused.
    EXPECT_THROW(other.AddGroup("x", g.music), ArgumentError);
}

TEST(AudioMixer, VolumeParametersAreClampedDecibelsThatAttenuateTheirSubtree) {
    GameMixer g;
    struct Case { float set; float read; float gain; };
    // Gain is 10^(dB / 20) after clamping to -80..20, so 40 reads back as 20 and gives 10. The
    // floor counts as true silence: the plain formula would give 0.0001 at -80 dB, which the 1e-5
    // tolerance would reject.
    const Case cases[] = {
        {-144.0f, -80.0f, 0.0f},  // silence as the music code writes it
        {-80.0f, -80.0f, 0.0f},
        {-20.0f, -20.0f, 0.1f},
        {0.0f, 0.0f, 1.0f},
        {40.0f, 20.0f, 10.0f},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(g.mixer.SetParameter("MusicVolume", c.set));
        EXPECT_EQ(g.mixer.GetParameter("MusicVolume"), c.read) << c.set;
        EXPECT_NEAR(g.music.PathGain(), c.gain, 1e-5f) << c.set;
        EXPECT_EQ(g.sfx.PathGain(), 1.0f);
    }
    EXPECT_FALSE(g.mixer.SetParameter("Nope", 0.0f));
    EXPECT_FALSE(g.mixer.GetParameter("Nope"));
    // NaN has no place in the decibel range, so the set is refused just like one with an unknown
    // name.
    EXPECT_FALSE(g.mixer.SetParameter("SFXVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_THROW(g.mixer.ExposeParameter("SFXVolume", g.sfx, MixerProperty::Volume), ArgumentError);

    // A stored parameter keeps its value and changes nothing audible.
    ASSERT_TRUE(g.mixer.SetParameter("MusicPitch", 4.0f));
    EXPECT_EQ(g.mixer.GetParameter("MusicPitch"), 4.0f);
    EXPECT_EQ(g.music.PathPitch(), 1.0f);
}

TEST(AudioMixer, SnapshotsBlendLinearlyOnUnscaledTimeAndParametersOverrideThem) {
    engine::testing::ManualClock clock;
    GameMixer g;
    // Game time stands still, so a blend running on scaled time would not move in this test.
    Time::SetScale(0.0f);
    clock.Frame(0.25);
    ASSERT_TRUE(g.mixer.TransitionTo("Bullet Time", 1.0f));
    EXPECT_EQ(g.music.VolumeDecibels(), 0.0f);
    // Half of the 1 s blend gives -20 * 0.5 = -10 dB and 1 - 0.5 * 0.5 = 0.75. The volume is
    // interpolated in decibels, not in linear gain.
    clock.Frame(0.5);
    EXPECT_FLOAT_EQ(g.music.VolumeDecibels(), -10.0f);
    EXPECT_FLOAT_EQ(g.music.Pitch(), 0.75f);
    // A new blend starts from where the last one got to.
    g.mixer.TransitionTo("Normal", 2.0f);
    // Half of 2 s from -10 dB towards 0 gives -5. The 5 s step after it overshoots the end and
    // must land exactly on the target.
    clock.Frame(1.0);
    EXPECT_FLOAT_EQ(g.music.VolumeDecibels(), -5.0f);
    clock.Frame(5.0);
    EXPECT_EQ(g.music.VolumeDecibels(), 0.0f);
    EXPECT_EQ(g.music.Pitch(), 1.0f);

    // At once; an exposed value wins until cleared.
    g.mixer.SetParameter("MusicVolume", -6.0f);
    g.mixer.FindSnapshot("Bullet Time").BlendTo(0.0f);
    EXPECT_EQ(g.music.VolumeDecibels(), -20.0f);
    EXPECT_EQ(g.musicMaster.VolumeDecibels(), -6.0f);
    g.mixer.SetParameter("MusicVolume", 0.0f);
    g.mixer.SetParameter("SFXVolume", -3.0f);
    g.mixer.TransitionTo("Normal", 0.0f);
    // The snapshot applies at once, yet the set value holds SFX at -3 dB; clearing it lets 0 dB
    // through.
    EXPECT_EQ(g.sfx.VolumeDecibels(), -3.0f);
    ASSERT_TRUE(g.mixer.ClearParameter("SFXVolume"));
    EXPECT_EQ(g.sfx.VolumeDecibels(), 0.0f);
    // A cleared parameter still exists and reads the group's present volume.
    EXPECT_EQ(g.mixer.GetParameter("SFXVolume"), 0.0f);
    EXPECT_FALSE(g.mixer.TransitionTo("Resurrect", 1.0f));
}
