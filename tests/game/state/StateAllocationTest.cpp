// The game state's per-frame work allocates nothing once settled: the time-scale and gravity
// step, the loading screen's spinner and settings reads.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include "StateFixture.h"
#include "game/state/GameSettings.h"
#include "game/state/IInputProvider.h"
#include "platform/core/Time.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace state_test {
namespace {

// Reads the settings the way per-frame code does.
class SettingsReader final : public engine::Behaviour {
public:
    float sum = 0;

protected:
    void OnFrame() override {
        sum += Game::GameSettings::MouseSensitivity() + Game::GameSettings::MusicVolume();
        if (Game::GameSettings::InvertMouse() || Game::GameSettings::QualityIsMaximum()) sum += 1;
        sum += Game::GameSettings::GetFloat(Game::GameSettings::SFX_VOLUME_KEY, 1.0f);
        sum += Game::GameSettings::Input().GetMovementAxis().x;
    }
};

class StateAllocationTest : public StateFixture {};

TEST_F(StateAllocationTest, SettledFramesAllocateNothing) {
    Start("Melee Level");
    slots->bulletTimeScale = [] { return std::optional<float>(0.5f); };
    slots->gravityMultiplier = [] { return std::optional<float>(0.25f); };
    engine::Preferences::Set("MouseSensitivity", 0.5f);
    SettingsReader& reader = engine::SceneObject::Create("Reader").Add<SettingsReader>();
    Game::Loading::ShowLoading();  // the spinner turns while the panel is up
    Frames(4);

    g_allocations = 0;
    g_counting = true;
    Frames(32);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(engine::Time::Scale(), 0.5f);
    EXPECT_GT(reader.sum, 0.0f);
    EXPECT_NE(Game::Loading::Instance()->loadingimage->GetTransform().LocalRotation(), engine::Quat::Identity());
}

}  // namespace
}  // namespace state_test
