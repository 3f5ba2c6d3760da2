/*
 * A blast is set off at a measured distance from the camera, and one frame later the camera's
 * shake count and the player's shellshock level are read. Each case starts from a reset world, so
 * no dose carries over.
 */
#include <gtest/gtest.h>

#include "game/player/CameraShake.h"
#include "game/player/Explosion.h"
#include "game/player/Influence.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

class ExplosionShakeTest : public PlayerWorldFixture {
protected:
    ExplosionShakeTest() { withCameraShake = true; }
};

TEST_F(ExplosionShakeTest, ShakeAndShellshockFadeFromFiveToTwelveMetresPastTheRadius) {
    struct Case {
        float past;  // metres from the camera beyond the damage radius
        float level;
        size_t shakes;
    };
    // The level falls linearly over the 7 m between 5 and 12: at 8.5 m it is (12 - 8.5) / 7 = 0.5.
    // At 12 m no shake is started.
    const Case cases[] = {{4.0f, 1.0f, 1}, {5.0f, 1.0f, 1}, {8.5f, 0.5f, 1}, {12.0f, 0.0f, 0}, {20.0f, 0.0f, 0}};
    const Game::Explosion blast{0.0f, 3.0f, 0.0f, 2.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.past);
        Reset();
        PlayerParts p = MakePlayer();
        Frames(1);
        Game::CameraShake& shake = *p.camera->GetCameraShake();
        const engine::Vec3 eye = Game::Player::CameraPosition();
        blast.Explode(eye + engine::Vec3(0.0f, 0.0f, blast.DamageRadius + c.past), nullptr);
        Frames(1);  // the dose shows in the next update
        EXPECT_EQ(shake.ShakeCount(), c.shakes);
        EXPECT_NEAR(p.player->GetInfluenceLevel(Game::Influence::Shellshock()), c.level, 1e-4f);
    }
}

}  // namespace
}  // namespace rig_test
