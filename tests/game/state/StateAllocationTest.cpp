// The game state's per-frame work allocates nothing once settled: the time-scale and gravity
// step, the loading screen's spinner and settings reads.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StateFixture.h"
#include "game/state/DebugInfo.h"
#include "game/state/GameSettings.h"
#include "game/state/GameplayManager.h"
#include "game/state/LevelManager.h"
#include "game/state/Music.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/testing.h"
#include "game/state/IInputProvider.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/testing.h"
#include "platform/render/Screen.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace state_test {
namespace {

// Reads the settings the way per-frame code does.
class SettingsReader final : public engine::Behaviour {
public:
    // Collects the values read so that the test can tell the reads took place.
    float sum = 0;

protected:
    // Goes through float, bool and integer settings, a read by key and the input provider, so an
    // allocation in one of these paths shows up in the count.
    void OnFrame() override {
        sum += Game::GameSettings::MouseSensitivity() + Game::GameSettings::MusicVolume();
        if (Game::GameSettings::InvertMouse() || Game::GameSettings::QualityIsMaximum()) sum += 1;
        sum += Game::GameSettings::GetFloat(Game::GameSettings::SFX_VOLUME_KEY, 1.0f);
        sum += Game::GameSettings::Input().GetMovementAxis().x;
    }
};

// Adds a line to the debug overlay every frame, as the player does.
class OverlayLine final : public engine::Behaviour {
protected:
    void OnFrame() override { Game::DebugInfo::Display("Sugar: 0.50"); }
};

class StateAllocationTest : public StateFixture {};

TEST_F(StateAllocationTest, SettledFramesAllocateNothing) {
    Start("Melee Level");
    slots->bulletTimeScale = [] { return std::optional<float>(0.5f); };
    slots->gravityMultiplier = [] { return std::optional<float>(0.25f); };
    engine::Preferences::Set("MouseSensitivity", 0.5f);
    SettingsReader& reader = engine::SceneObject::Create("Reader").Add<SettingsReader>();
    Game::Loading::ShowLoading();  // the spinner turns while the panel is up
    // These frames run uncounted, so that work done only on first use, such as creating the
    // default input provider or growing buffers, is over before counting starts.
    Frames(4);

    // The counter is cleared before counting is switched on and counting is off again before the
    // checks, so only the 32 frames are measured and not the test framework's own allocations.
    g_allocations = 0;
    g_counting = true;
    Frames(32);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // A count of zero would also come from frames that did nothing. The halved time scale, the
    // reader's sum and the turned loading image show that the work took place.
    EXPECT_EQ(engine::Time::Scale(), 0.5f);
    EXPECT_GT(reader.sum, 0.0f);
    EXPECT_NE(Game::Loading::Instance()->loadingimage->GetTransform().LocalRotation(), engine::Quat::Identity());
}

// A settled level: the gameplay manager tracking 25 achievement copies (the shipped templates,
// three twice), the music playing a 4-section song through bullet time, the timer running,
// and the debug overlay drawn with a line a frame.
TEST_F(StateAllocationTest, ASettledLevelFrameAllocatesNothing) {
    engine::testing::ScopedNullAudio audio;
    engine::Screen::SetSize(1280, 720);
    engine::Gui::Initialize(engine::GuiMode::Headless);
    Start("Melee Level");
    engine::testing::InputScript input;
    // No other line here asks for the debug overlay, yet its being shown is asserted at the end.
    input.At(0).Press(engine::Key::LeftShift).Press(engine::Key::F);
    engine::SceneObject::Create("Player").Add<OverlayLine>();
    std::vector<engine::Ref<Game::Achievement>> shipped;
    // Reads each shipped file from disk and registers its text under an asset path, so that the
    // templates are loaded and instantiated through the normal asset calls.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GAME_ASSETS_DIR) + "/Achievements")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string path = "Achievements/" + entry.path().filename().string();
        engine::Assets::AddFile(path, text.str());
        engine::Ref<Game::Achievement> a = engine::Assets::Load<engine::Template>(path)->Instantiate<Game::Achievement>(
            engine::Vec3{}, engine::Quat::Identity());
        engine::MarkPersistent(a->Owner());
        shipped.push_back(a);
    }
    ASSERT_EQ(shipped.size(), 25u);
    for (const auto& a : shipped) {
        // 22 are possible with this catalogue's 4 gameplay levels; three are needed twice.
        if (!a->IsPossibleInCurrentBuild()) continue;
        // Each possible achievement gets a shoe of its own that requires it. The three listed by
        // name are pushed a second time, which gives that shoe two entries for the same
        // achievement.
        engine::Ref<Game::ShoeType> shoe = engine::Assets::CreateDataAsset<Game::ShoeType>("Shoe for " + a->Name());
        shoe->AchievementsRequiredToUnlock = {a};
        for (const char* twice : {"Kill 100 enemies", "Open 100 doors", "Destroy 75 toilets"})
            if (a->Name() == twice) shoe->AchievementsRequiredToUnlock.push_back(a);
        configRef->Shoes.push_back(shoe);
    }
    Game::GameplayManager::ConnectSlots();
    // These slots are assigned after ConnectSlots, so the fixed values are in force whatever that
    // call put there.
    slots->playerHealth = [] { return std::optional<float>(50.0f); };
    slots->bulletTimeScale = [] { return std::optional<float>(0.5f); };
    slots->heldObjectTypeName = [] { return std::string_view("Shotgun"); };

    engine::Ref<Game::GameplaySong> song = engine::Assets::CreateDataAsset<Game::GameplaySong>("Four");
    song->IdleTrack = engine::AudioClip::Metadata("Idle", 640, 1, 64);
    for (int i = 0; i < 4; ++i) song->Sections.push_back(engine::AudioClip::Metadata("S", 640, 1, 64));
    engine::AudioMixer mixer = engine::AudioMixer::Create("Main");
    const engine::AudioMixerGroup musicMaster = mixer.AddGroup("Music Master", mixer.Master());
    const engine::AudioMixerGroup music = mixer.AddGroup("Music", musicMaster);
    mixer.ExposeParameter("MusicVolume", musicMaster, engine::MixerProperty::Volume);
    mixer.ExposeParameter("MusicPitch", music, engine::MixerProperty::Stored);

    engine::SceneObject& level = engine::SceneObject::Create("Level");
    // The level stays inactive while its components are added, so the mixer and the song are in
    // place before activation. Activating it earlier would let the components start without them.
    level.SetActive(false);
    Game::GameplayManager& manager = level.Add<Game::GameplayManager>();
    Game::Music& musicPlayer = level.Add<Game::Music>();
    musicPlayer._mixer = mixer;
    Game::LevelManager& levelManager = level.Add<Game::LevelManager>();
    // The song is written through the field's reflected address. The cast is unchecked, so its
    // type must match the declared type of _song exactly.
    const engine::FieldInfo* songField = engine::TypeOf<Game::LevelManager>().FindField("_song");
    *static_cast<engine::Ref<Game::GameplaySong>*>(songField->Address(static_cast<void*>(&levelManager))) = song;
    level.SetActive(true);
    // The tracked total is 22 possible achievements plus 3 second entries, which is 25. It equals
    // the number of files only by coincidence: 3 files are left out and 3 entries are doubled.
    ASSERT_EQ(manager.TrackedAchievements().size(), 25u);
    Frames(4);
    ASSERT_TRUE(Game::Music::IsPlaying());
    // The spike is triggered before counting starts, so the call itself is not measured, only the
    // frames that follow it.
    musicPlayer.SpikeIntensity();

    g_allocations = 0;
    g_counting = true;
    Frames(32);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // The level time, the music pitch and the overlay confirm that the timer, the music and the
    // drawing were active, so the zero count describes a working level.
    EXPECT_GT(manager.CurrentLevelStats()->LevelTime, 0.0f);
    EXPECT_EQ(mixer.GetParameter("MusicPitch"), 2.0f);
    ASSERT_TRUE(Game::DebugInfo::IsShown());
    bool overlay = false;
    // The overlay is recognised by its position and line count: x is 640, half of the 1280 set as
    // the screen width, and the text has three lines.
    for (const engine::GuiTextRecord& text : engine::Gui::DrawnTexts()) overlay |= text.rect.x == 640.0f && text.lines == 3;
    EXPECT_TRUE(overlay);  // "FPS: 60", the line and the empty last line
}

}  // namespace
}  // namespace state_test
