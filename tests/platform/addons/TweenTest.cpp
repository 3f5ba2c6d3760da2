// Tweens on the manual clock: each operation at its start, middle and end, the relative turn
// of two whole turns, endless back-and-forth, delays, refusals, killing and lost targets.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/addons/Tween.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"
#include "platform/scene/testing.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace engine;

// An eighth of a second is exact in binary, so summed steps hit 0.25, 0.5 and 1 s without
// rounding. The exact comparisons and frame counts below depend on that.
constexpr float kStep = 0.125f;

// Gives 0.25 at half time, so a scale from 1 to 3 reads 1 + 2 * 0.25 = 1.5 there, where a linear
// tween would read 2.
float Quadratic(float t) { return t * t; }

float Turned(const Transform& t, const Vec3& axis) {
    // The signed angle about `axis` of a local rotation known to be about it.
    float degrees = 0;
    // The same turn can be written as 90 degrees about -z or -90 about +z. The dot product with
    // the wanted axis brings both to one sign, so `axis` must be parallel to the real one.
    Vec3 about;
    t.LocalRotation().ToAxisAngle(degrees, about);
    return Vec3::Dot(about, axis) < 0 ? -degrees : degrees;
}

// One operation under test: `start` launches it on a fresh box, and `read` picks the single number
// that is compared with the three expected values.
struct Row {
    const char* name;
    std::function<Ref<Tween>(Transform&)> start;
    std::function<float(const Transform&)> read;
    float atStart, atMiddle, atEnd;
};

// Each over 1 s from a box at (0, 2, 0), unit scale, no rotation. Frame 1 starts the
// tween, frame 5 is half way, frame 9 is the end.
TEST(Tweens, EachOperationAtStartMiddleAndEnd) {
    // The punch row reads 1 + 0.05 * (-1 * 0.5 * 0.5) = 0.9875 half way. Its factor (1 - t) is
    // zero at the end, which brings the scale back to 1.
    const Row rows[] = {
        {"move y", [](Transform& t) { return Tweens::MoveY(t, 6, 1); },
         [](const Transform& t) { return t.Position().y; }, 2, 4, 6},
        {"scale to, eased", [](Transform& t) { return Tweens::ScaleTo(t, {3, 3, 3}, 1, &Quadratic); },
         [](const Transform& t) { return t.LocalScale().z; }, 1, 1.5f, 3},
        // Half way: sin(3.5 pi) = -1, a backswing, times (1 - 0.5) and the elasticity 0.5.
        {"punch scale", [](Transform& t) { return Tweens::PunchScale(t, {0.05f, 0.05f, 0.05f}, 1, 7, 0.5f); },
         [](const Transform& t) { return t.LocalScale().x; }, 1, 0.9875f, 1},
        {"rotate by", [](Transform& t) { return Tweens::RotateBy(t, {0, 0, 1}, -90, 1); },
         [](const Transform& t) { return Turned(t, {0, 0, 1}); }, 0, -45, -90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::testing::Harness h;
        Transform& box = SceneObject::Create("Box").GetTransform();
        box.SetPosition({0, 2, 0});
        const Ref<Tween> tween = row.start(box);
        ASSERT_TRUE(tween);
        EXPECT_TRUE(Tweens::IsRunning(box));
        // The first frame shows time zero of the tween, so frame n shows (n - 1) / 8 of the
        // second.
        h.Frame({.unscaled = kStep});
        EXPECT_NEAR(row.read(box), row.atStart, 1e-5f);
        h.Run(4, {.unscaled = kStep});
        EXPECT_NEAR(row.read(box), row.atMiddle, 1e-5f);
        // These three frames reach 7/8, where the tween must still be running. The next one must
        // both write the end value and end the tween.
        h.Run(3, {.unscaled = kStep});
        EXPECT_TRUE(Tweens::IsRunning(box));
        h.Frame({.unscaled = kStep});
        EXPECT_NEAR(row.read(box), row.atEnd, 1e-4f);
        EXPECT_FALSE(Tweens::IsRunning(box));
        // The reference turns false once its tween has ended, so a caller can test a kept handle
        // instead of tracking the end itself.
        EXPECT_FALSE(tween);
    }
}

float QuarticOut(float t) {
    const float u = 1 - t;
    return 1 - u * u * u * u;
}

TEST(Tweens, AnAnchoredMoveIsRelativeToWhereTheRectangleIsWhenItsDelayEndsAndStartsOnce) {
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    RectTransform& card = SceneObject::Create("Card").Add<RectTransform>();
    card.SetAnchoredPosition({10, 20});
    int starts = 0;
    // The callback throws on purpose. The exception must be logged and go no further, and the move
    // must still run to its end without calling the callback again.
    Tweens::MoveAnchoredBy(card, {0, -100}, 0.5f, &QuarticOut, 0.25f, [&starts] {
        ++starts;
        throw std::runtime_error("the start sound failed");
    });
    h.Run(2, {.unscaled = kStep});
    EXPECT_EQ(starts, 0);
    // Tells apart the two possible starting points: read at the end of the delay the card finishes
    // at 40 - 100 = -60, read at the call it would finish at -80.
    card.SetAnchoredPosition({10, 40});  // moved during the delay
    h.Frame({.unscaled = kStep});          // the delay ends
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_EQ(card.AnchoredPosition(), Vec2(10, 40));
    h.Run(2, {.unscaled = kStep});  // half way: quartic out of 0.5 is 15/16
    EXPECT_EQ(card.AnchoredPosition(), Vec2(10, 40 - 93.75f));
    h.Run(2, {.unscaled = kStep});
    EXPECT_EQ(card.AnchoredPosition(), Vec2(10, -60));
    EXPECT_FALSE(Tweens::IsRunning(card));
    EXPECT_EQ(starts, 1);

    // A NaN offset is refused.
    EXPECT_FALSE(Tweens::MoveAnchoredBy(card, {std::numeric_limits<float>::quiet_NaN(), 0}, 1));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Two whole turns end on the starting rotation, so a check of the end alone would also pass for a
// wheel that never moved. Hence the check at each eighth, -720 / 8 = -90 degrees apart.
TEST(Tweens, ARelativeTurnOfMinus720DegreesMakesTwoWholeTurns) {
    engine::testing::Harness h;
    Transform& wheel = SceneObject::Create("Wheel").GetTransform();
    // The tilt about y makes the order of multiplication matter: the turn goes on the right of the
    // start, so it is about the wheel's own z axis as it stood at the start.
    const Quat start = Quat::FromEuler(0, 30, 0);
    wheel.SetLocalRotation(start);
    Tweens::RotateBy(wheel, {0, 0, 1}, -720, 1);
    h.Frame({.unscaled = kStep});
    // Every eighth of the time is another quarter turn the same way round.
    for (int k = 1; k <= 8; ++k) {
        h.Frame({.unscaled = kStep});
        const Quat expected = start * Quat::FromAxisAngle({0, 0, 1}, -90.0f * static_cast<float>(k));
        EXPECT_TRUE(ApproxEqual(wheel.LocalRotation(), expected)) << "eighth " << k;
    }
    EXPECT_FALSE(Tweens::IsRunning(wheel));
}

TEST(Tweens, BackAndForthRotationRunsForEverRelativeToTheStart) {
    engine::testing::Harness h;
    Transform& parent = SceneObject::Create("Camera Parent").GetTransform();
    parent.SetLocalRotation(Quat::FromEuler(0, 90, 0));
    Tweens::RotateBackAndForth(parent, {0, 1, 0}, -25, 0.5f);
    // One way takes 0.5 s, or four frames of -25 / 4 = -6.25 degrees. The ninth value is back at
    // the start and the tenth begins the next swing in the same direction.
    const float expected[] = {0, -6.25f, -12.5f, -18.75f, -25, -18.75f, -12.5f, -6.25f, 0, -6.25f};
    for (float degrees : expected) {
        h.Frame({.unscaled = kStep});
        const Quat want = Quat::FromEuler(0, 90, 0) * Quat::FromAxisAngle({0, 1, 0}, degrees);
        EXPECT_TRUE(ApproxEqual(parent.LocalRotation(), want)) << degrees;
    }
    h.Run(100, {.unscaled = kStep});
    EXPECT_TRUE(Tweens::IsRunning(parent));
}

TEST(Tweens, AShakeStaysWithinItsStrengthReturnsToTheStartAndNeverDrawsTheGamesRandomNumbers) {
    engine::testing::Harness h;
    engine::testing::ScopedRandomScript draws;
    Transform& camera = SceneObject::Create("Camera").GetTransform();
    camera.SetLocalPosition({1, 2, 3});
    // A different limit on each axis, so that an offset applied to the wrong axis can exceed its
    // bound.
    const Vec3 strength(0.25f, 0.5f, 1);
    Tweens::ShakePosition(camera, 1, strength, 8, 90);
    Transform& other = SceneObject::Create("Other").GetTransform();
    // Runs beside the position shake so that the check for random draws covers both kinds.
    Tweens::ShakeRotation(other, 1, {2, 2, 2}, 4, 90);
    bool moved = false;
    // Frame 0 is the start, so frames 8 and 16 fall at 1 s and 2 s, the ends of two passes. The
    // shake is still running afterwards because it repeats until it is stopped.
    for (int frame = 0; frame <= 16; ++frame) {
        h.Frame({.unscaled = kStep});
        const Vec3 off = camera.LocalPosition() - Vec3(1, 2, 3);
        EXPECT_LE(std::fabs(off.x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(off.y), strength.y + 1e-5f);
        EXPECT_LE(std::fabs(off.z), strength.z + 1e-5f);
        // The bounds above also hold for a shake that does nothing, so at least one offset must be
        // longer than 0.1.
        moved = moved || off.SqrLength() > 0.01f;
        if (frame == 8 || frame == 16) {
            EXPECT_LT(off.Length(), 1e-5f) << "frame " << frame;  // the ends of a pass
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(draws.Draws().empty());
    EXPECT_TRUE(Tweens::IsRunning(camera));
}

TEST(Tweens, ADelayHoldsTheStartAndTheStartValuesAreReadWhenItEnds) {
    engine::testing::Harness h;
    Transform& box = SceneObject::Create("Box").GetTransform();
    Ref<Tween> tween = Tweens::MoveY(box, 4, 0.5f, nullptr, 0.25f);
    h.Run(2, {.unscaled = kStep});
    EXPECT_FALSE(tween->IsStarted());
    box.SetPosition({0, 2, 0});  // moved during the delay
    h.Frame({.unscaled = kStep});  // the delay ends
    EXPECT_TRUE(tween->IsStarted());
    EXPECT_EQ(box.Position().y, 2.0f);
    h.Run(2, {.unscaled = kStep});
    // The target height 4 is absolute: from 2, half of the 0.5 s gives 3. With no easing function
    // given, the progress is linear.
    EXPECT_EQ(box.Position().y, 3.0f);

    // Scaled time: at time scale 0 nothing moves.
    Time::SetScale(0);
    // Four frames are 0.5 s of unscaled time, enough to finish the move if it did not follow the
    // scaled clock.
    h.Run(4, {.unscaled = kStep});
    Time::SetScale(1);
    EXPECT_EQ(box.Position().y, 3.0f);

    // No duration: the end value as soon as the delay ends.
    Tweens::ScaleTo(box, {2, 2, 2}, 0, nullptr, 0.125f);
    // This frame is time zero of the delay. The next reaches 0.125 s and sets the full scale at
    // once.
    h.Frame({.unscaled = kStep});
    EXPECT_EQ(box.LocalScale().x, 1.0f);
    h.Frame({.unscaled = kStep});
    EXPECT_EQ(box.LocalScale().x, 2.0f);
}

TEST(Tweens, ValuesThatAreNotFiniteAreRefusedWithAnErrorLine) {
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    Transform& box = SceneObject::Create("Box").GetTransform();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The bad value sits in a different argument from call to call: end value, one component,
    // duration, delay, axis. Each refusal returns an empty reference and logs one error, six in
    // all.
    EXPECT_FALSE(Tweens::MoveY(box, nan, 1));
    EXPECT_FALSE(Tweens::ScaleTo(box, {1, nan, 1}, 1));
    EXPECT_FALSE(Tweens::PunchScale(box, {1, 1, 1}, inf, 7, 0.5f));
    EXPECT_FALSE(Tweens::RotateBy(box, {0, 0, 1}, -720, 1, nullptr, nan));
    EXPECT_FALSE(Tweens::RotateBackAndForth(box, {0, nan, 0}, 5, 1));
    EXPECT_FALSE(Tweens::ShakePosition(box, 1, {1, 1, 1}, 7, nan));
    EXPECT_EQ(log.Count(LogLevel::Error), 6u);
    EXPECT_FALSE(Tweens::IsRunning(box));
    EXPECT_EQ(box.Position(), Vec3(0, 0, 0));
}

TEST(Tweens, KillAllEndsATargetsTweensWhereTheyStandAndADestroyedTargetEndsSilently) {
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    Transform& a = SceneObject::Create("A").GetTransform();
    Transform& b = SceneObject::Create("B").GetTransform();
    Tweens::MoveY(a, 8, 1);
    Tweens::ScaleTo(a, {2, 2, 2}, 1);
    Tweens::MoveY(b, 8, 1);
    h.Run(3, {.unscaled = kStep});
    // Three frames are 0.25 s, so y stands at 8 * 0.25 = 2 and the scale at 1.25. The return value
    // counts the tweens ended, here the move and the scale, and b's tween is left alone.
    EXPECT_EQ(Tweens::KillAll(a), 2);
    EXPECT_FALSE(Tweens::IsRunning(a));
    EXPECT_EQ(a.Position().y, 2.0f);
    h.Run(2, {.unscaled = kStep});
    EXPECT_EQ(a.Position().y, 2.0f);
    EXPECT_EQ(a.LocalScale().x, 1.25f);
    EXPECT_TRUE(Tweens::IsRunning(b));
    EXPECT_EQ(Tweens::KillAll(a), 0);

    // Taken before the object is destroyed, because `b` is a plain reference and must not be used
    // afterwards.
    const Ref<Transform> gone(&b);
    Destroy(Ref<Object>(&b.Owner()));
    h.Run(2, {.unscaled = kStep});
    EXPECT_FALSE(Tweens::IsRunning(gone));
    EXPECT_EQ(Tweens::RunningCount(), 0);
    // Losing the target is an ordinary end for a tween, so not even a warning may be logged.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
