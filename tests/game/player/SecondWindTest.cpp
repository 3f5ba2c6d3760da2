/*
 * These tests kill a player that carries a second-wind ability and watch the revival in steps of
 * 0.125 s, the frame length behind Frames. The fixture builds the music first, with a mixer whose
 * Resurrect snapshot lowers the master volume, and then the player with health, an event log and
 * the ability on a child object. Each test calls Die before StartResurrection, then reads
 * progress, health, volume and intensity at chosen times.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/player/SecondWindAbility.h"
#include "game/state/Music.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/testing.h"
#include "sound/EffectSoundInstance.h"

namespace player_test {
namespace {

class SecondWindTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        mixer = engine::AudioMixer::Create("Music");
        mixer.AddSnapshot("Normal");
        mixer.AddSnapshot("Resurrect").Set(mixer.Master(), -20.0f);
        engine::SceneObject& musicObject = engine::SceneObject::Create("Music");
        // The object stays inactive until its mixer is assigned, so the music component never
        // becomes active without one.
        musicObject.SetActive(false);
        Game::Music& music = musicObject.Add<Game::Music>();
        music._mixer = mixer;
        musicObject.SetActive(true);
        music.SetEnabled(false);  // no song to play here

        engine::SceneObject& root = engine::SceneObject::Create("Player");
        root.SetActive(false);
        player = &root.Add<FakePlayer>();
        health = &root.Add<Game::Health>();
        root.Add<DeathLog>().events = &events;
        engine::SceneObject& shoe = Child(root, "Second Wind");
        ability = &shoe.Add<Game::SecondWindAbility>();
        ability->_resurrectionSound = engine::Assets::CreateDataAsset<SoundManager::EffectSoundBank>("Rise");
        ability->_resurrectionSound->SetClips({engine::AudioClip::Metadata("Rise", 64, 1, 64)});
        root.SetActive(true);
    }
    void Die() {
        // One Kill is not relied on to end a life: death is checked only after three, each
        // followed by 0.25 s.
        for (int i = 0; i < 3; ++i) {
            health->Kill();
            Frames(2);
        }
        ASSERT_TRUE(health->IsDead());
    }
    float MasterDb() const { return mixer.Master().VolumeDecibels(); }

    engine::testing::ScopedNullAudio audio;
    engine::AudioMixer mixer;
    std::vector<std::string> events;
    FakePlayer* player = nullptr;
    Game::Health* health = nullptr;
    Game::SecondWindAbility* ability = nullptr;
};

TEST_F(SecondWindTest, TheFirstDeathComesBackFullAfterTheDelayAndTheProgressThenNeverAgain) {
    Die();
    ASSERT_TRUE(ability->CanResurrect());
    ability->StartResurrection();
    EXPECT_FALSE(ability->CanResurrect());
    EXPECT_TRUE(ability->IsResurrecting());
    EXPECT_EQ(ability->ResurrectionProgress(), 0.0f);
    // Progress stays at zero through the 2 s delay. Four more frames reach 2.5 s and progress 0.5,
    // and the next five reach 3.125 s, just past the end.
    Frames(16);  // 2 s
    EXPECT_EQ(engine::FindAll<SoundManager::EffectSoundInstance>().size(), 1u);
    Frames(4);
    EXPECT_EQ(ability->ResurrectionProgress(), 0.5f);
    EXPECT_TRUE(health->IsDead());
    Frames(5);
    EXPECT_TRUE(health->IsAlive());
    EXPECT_EQ(health->CurrentHealth(), 100.0f);
    EXPECT_EQ(events.back(), "Player revived");
    EXPECT_FALSE(ability->IsResurrecting());
    EXPECT_EQ(ability->ResurrectionProgress(), 1.0f);
    EXPECT_FALSE(ability->CanResurrect());
}

TEST_F(SecondWindTest, TheMusicFadesThroughTheResurrectSnapshotAndSpikesWithAttackersAround) {
    bool attackers = true;
    slots->areAttackersPresent = [&] { return attackers; };
    Die();
    ability->StartResurrection();
    h.Run(8, {.unscaled = kFrame});
    EXPECT_NEAR(MasterDb(), -20.0f, 1e-3f);
    h.Run(12, {.unscaled = kFrame});  // faded back after the 1 s hold and 1 s fade
    EXPECT_NEAR(MasterDb(), 0.0f, 1e-3f);
    EXPECT_LT(Game::Music::CurrentIntensity(), 1.0f);
    // The intensity lags behind the volume: it is still below 1 at 2.5 s, when the master is back
    // at 0 dB, and reaches 1 by 3.5 s.
    Frames(8);
    EXPECT_EQ(Game::Music::CurrentIntensity(), 1.0f);
}

}  // namespace
}  // namespace player_test
