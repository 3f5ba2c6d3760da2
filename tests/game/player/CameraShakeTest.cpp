/*
 * Drives a camera's shakes, spring loads and recoil frame by frame and reads the result from its
 * local position and rotation. The fade of a single shake is checked directly with given times;
 * the rest goes through a CameraShake on a camera object. Frames last 0.125 s, so most durations
 * are whole numbers of frames.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/player/CameraShake.h"
#include "platform/math/testing.h"
#include "platform/render/Camera.h"

namespace player_test {
namespace {

using Game::CameraShake;

class CameraShakeTest : public PlayerFixture {
protected:
    CameraShake& Make() {
        engine::SceneObject& o = engine::SceneObject::Create("Main Camera");
        o.Add<engine::Camera>();
        return o.Add<CameraShake>();
    }
};

TEST_F(CameraShakeTest, AShakeHoldsForItsDurationThenFadesOverDurationOverDamping) {
    struct Case {
        float damping;
        float goneAfter;  // seconds after the duration
    };
    // The shake starts at 1 and holds until 1.125. With damping 2 the fade lasts 0.125 / 2 =
    // 0.0625 s, and halfway through it both magnitude and frequency are half. The numbers are
    // exact in binary, so plain equality works.
    for (const Case c : {Case{1.0f, 0.125f}, Case{2.0f, 0.0625f}}) {
        CameraShake::Shake shake;
        shake._magnitude = 0.25f;
        shake._frequency = 1.0f;
        shake._duration = 0.125f;
        shake._startTime = 1.0f;
        shake._damping = c.damping;
        EXPECT_EQ(shake.CurrentMagnitude(1.125f), 0.25f);
        EXPECT_EQ(shake.CurrentMagnitude(1.125f + c.goneAfter * 0.5f), 0.125f);
        EXPECT_EQ(shake.CurrentFrequency(1.125f + c.goneAfter * 0.5f), 0.5f);
        EXPECT_EQ(shake.CurrentMagnitude(1.125f + c.goneAfter), 0.0f);
    }
}

TEST_F(CameraShakeTest, OnlyTheStrongestShakeShowsAndExpiredOnesGo) {
    CameraShake& shake = Make();
    // Zero and negative magnitudes are dropped on entry and don't take a place in the list.
    shake.AddShake(0.0f, 1.0f);
    shake.AddShake(-1.0f, 1.0f);
    EXPECT_EQ(shake.ShakeCount(), 0u);
    shake.AddShake(0.5f, 0.25f);
    shake.AddShake(0.2f, 1.0f);
    Frames();
    EXPECT_EQ(shake.ShakeCount(), 2u);
    const engine::Quat both = shake.GetTransform().LocalRotation();
    EXPECT_FALSE(engine::ApproxEqual(both.ToEuler(), engine::Vec3()));
    // Five frames make 0.625 s since both were added: the 0.25 s shake is over, the 1 s one still
    // holds.
    Frames(4);  // the strong one has faded out
    EXPECT_EQ(shake.ShakeCount(), 1u);
    // Replaces what is running; adding would have made the count two.
    shake.SetShake(0.3f, 0.125f);
    EXPECT_EQ(shake.ShakeCount(), 1u);
    shake.StopShaking(true);
    EXPECT_EQ(shake.ShakeCount(), 0u);
    EXPECT_EQ(shake.GetTransform().LocalPosition(), engine::Vec3());
}

TEST_F(CameraShakeTest, AWeakerShakeBesideAStrongOneChangesNothing) {
    // Two equal groups of three values, one for each camera, so that the random part can't cause a
    // difference.
    engine::testing::ScopedRandomScript draws({0.25f, 0.5f, 0.125f, 0.25f, 0.5f, 0.125f});
    CameraShake& both = Make();
    CameraShake& strongOnly = Make();
    both.AddShake(0.5f, 1.0f);
    both.AddShake(0.2f, 1.0f);
    strongOnly.AddShake(0.5f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        Frames();
        EXPECT_EQ(both.GetTransform().LocalRotation(), strongOnly.GetTransform().LocalRotation());
    }
}

TEST_F(CameraShakeTest, ASpringLoadPullsBackHoldsAndSpringsPastRest) {
    CameraShake& shake = Make();
    shake.AddSpringLoad(0.0f, 0.25f, 0.125f);
    EXPECT_EQ(shake.SpringLoadCount(), 0u);
    shake.AddSpringLoad(0.25f, 0.25f, 0.125f);
    // One frame is half of the 0.25 s pull, so the camera is on its way back. Two more complete
    // the pull and the 0.125 s hold, with the full distance still kept.
    Frames();
    const float primed = shake.GetTransform().LocalPosition().z;
    EXPECT_LT(primed, 0.0f);
    EXPECT_GT(primed, -0.25f);
    Frames(2);
    EXPECT_FLOAT_EQ(shake.GetTransform().LocalPosition().z, -0.25f);
    // Starts below any position the spring reaches, so the maximum comes from the measured frames.
    float forward = -1.0f;
    for (int i = 0; i < 40; ++i) {
        Frames();
        forward = engine::math::Max(forward, shake.GetTransform().LocalPosition().z);
    }
    EXPECT_GT(forward, 0.0f);  // overshoots
    // A new one replaces the old at once, from rest.
    shake.AddSpringLoad(0.5f, 0.25f, 0.125f);
    shake.AddSpringLoad(0.1f, 0.25f, 0.125f);
    EXPECT_EQ(shake.SpringLoadCount(), 1u);
    Frames(3);
    EXPECT_FLOAT_EQ(shake.GetTransform().LocalPosition().z, -0.1f);
}

TEST_F(CameraShakeTest, RecoilAddsCappedTargetsThatTheViewFollowsAndSettlesFrom) {
    CameraShake& shake = Make();
    shake.AddRecoil(engine::Vec3(1.0f, 2.0f, 10.0f), engine::math::kInfinity);
    // An infinite cap still leaves z limited to 0.5. The next call has a cap of 3, and the sums 6,
    // 7 and 100.5 are all cut to it.
    EXPECT_EQ(shake.TargetRecoil(), engine::Vec3(1.0f, 2.0f, 0.5f));
    shake.AddRecoil(engine::Vec3(5.0f, 5.0f, 100.0f), 3.0f);
    EXPECT_EQ(shake.TargetRecoil(), engine::Vec3(3.0f, 3.0f, 3.0f));
    Frames();
    EXPECT_GT(shake.CurrentRecoil().x, 0.0f);
    const engine::Vec3 angles = shake.GetTransform().LocalRotation().ToEuler();
    // Euler angles are read as 0 to 360, so a small upward tilt, which is negative, shows up just
    // under 360.
    EXPECT_GT(angles.x, 180.0f);  // tipped up
    EXPECT_GT(shake.GetTransform().LocalPosition().z, 0.0f);
    for (int i = 0; i < 400; ++i) Frames();
    EXPECT_NEAR(shake.GetTransform().LocalPosition().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace player_test
