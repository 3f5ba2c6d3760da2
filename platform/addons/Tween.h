#pragma once
// Tweens: timed changes of a transform's pose, run on scaled time in the frame's tween phase
// (after the routines).
//
// Timing. A tween's clock starts at 0 in the first tween phase after it is made and then
// rises by each frame's scaled step. When it reaches the delay the tween starts: it reads
// its start values from the target then, so relative tweens are relative to the pose at that
// moment, and runs its on-start callback once (contained: an exception is logged and the
// tween goes on). Progress is (clock - delay) / duration, eased; a tween that reaches 1 writes its
// exact end value and ends. A duration of 0 or less writes the end value as soon as the delay
// ends. Endless tweens play forward over the duration, then back, for ever.
//
// Targets are handles: a tween whose target was destroyed ends silently, without writing.
// KillAll ends a target's tweens where they stand. Numbers that are not finite are refused
// with an error line (no tween, an empty handle).
//
// Shakes draw from the tweens' own random generator, never the game's, so visuals never
// shift the game's draws. Settled frames allocate nothing.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class RectTransform;

// An easing curve over 0..1 (null is linear).
using Ease = float (*)(float);

// One running tween. It is owned by the tween runner; its handle reads as absent once it ends.
class Tween : public Object {
    ENGINE_TYPE_NO_MEMBERS(Tween, Object, "Engine.Tween");

public:
    enum class Kind : uint8_t { MoveAnchoredBy, MoveY, ScaleTo, PunchScale, RotateBy, RotateBackAndForth, ShakePosition, ShakeRotation };

    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Kind GetKind() const noexcept { return kind_; }
    bool IsStarted() const noexcept { return started_; }
    bool IsDead() const noexcept { return dead_; }

private:
    friend class Tweens;

    // Advances by `step` seconds (none in the first phase) and writes the pose; false once
    // the tween has ended.
    bool Advance(float step);
    void Start(Transform& t);
    void Apply(Transform& t, float progress, bool atEnd);
    // The shake's offset at `position` 0..1 along its path.
    Vec3 PathAt(float position) const;

    Kind kind_ = Kind::MoveY;
    Ref<Transform> target_;
    float duration_ = 0;
    float delay_ = 0;
    Ease ease_ = nullptr;
    bool endless_ = false;
    bool counting_ = false;  // its first tween phase has passed
    bool started_ = false;
    bool dead_ = false;
    double clock_ = 0;
    std::function<void()> onStart_;

    // What the kind needs: a value, an axis and angle, punch and shake settings.
    Vec3 value_;
    Vec3 axis_;
    float degrees_ = 0;
    int32_t vibrato_ = 0;
    float elasticity_ = 0;
    // Read at the start.
    Vec3 startVector_;
    Quat startRotation_ = Quat::Identity();
    float startY_ = 0;
    // Shake offsets, from 0 back to 0.
    std::vector<Vec3> path_;
};

class Tweens {
public:
    // Moves a UI rectangle's anchored position by `offset`, relative to where it is at the start;
    // `onStart` runs when the delay ends.
    static Ref<Tween> MoveAnchoredBy(Ref<RectTransform> target, Vec2 offset, float duration, Ease ease = nullptr,
                                     float delay = 0, std::function<void()> onStart = {});
    // The world y of the target's position to `y`.
    static Ref<Tween> MoveY(Ref<Transform> target, float y, float duration, Ease ease = nullptr, float delay = 0);
    // The local scale to `scale`.
    static Ref<Tween> ScaleTo(Ref<Transform> target, Vec3 scale, float duration, Ease ease = nullptr, float delay = 0);
    // A punch of the local scale: start + amount * p(t) with p(t) = sin(pi * vibrato * t) * (1 - t),
    // its backswings (p below 0) scaled by elasticity (clamped to 0..1); it ends at the start scale.
    static Ref<Tween> PunchScale(Ref<Transform> target, Vec3 amount, float duration, int32_t vibrato, float elasticity,
                                 float delay = 0);
    // Turns the local rotation by `degrees` about the local `axis`, relative to the rotation at
    // the start. The angle is what is eased, so -720 is two whole turns.
    static Ref<Tween> RotateBy(Ref<Transform> target, Vec3 axis, float degrees, float duration, Ease ease = nullptr,
                               float delay = 0);
    // As RotateBy, endless: there over `duration`, back over the next, and so on.
    static Ref<Tween> RotateBackAndForth(Ref<Transform> target, Vec3 axis, float degrees, float duration,
                                         Ease ease = nullptr, float delay = 0);
    // Endless shakes of the local position (offsets) and local rotation (Euler degrees),
    // without fading. One pass lasts `duration` with round(vibrato * duration) (at least 2,
    // at most 4096) straight moves between random offsets of the strength's size on each
    // axis; it starts and ends at the start pose and plays back and forth. Each offset
    // reverses the previous one's direction, turned by a random angle up to `randomness`
    // degrees (clamped to 0..180).
    static Ref<Tween> ShakePosition(Ref<Transform> target, float duration, Vec3 strength, int32_t vibrato,
                                    float randomness);
    static Ref<Tween> ShakeRotation(Ref<Transform> target, float duration, Vec3 strength, int32_t vibrato,
                                    float randomness);

    // Ends every tween of the target where it stands; returns how many.
    static int KillAll(const Ref<Object>& target);
    // True while a tween of the target (present) runs or waits out its delay.
    static bool IsRunning(const Ref<Object>& target);
    static int RunningCount() noexcept;

    // The tween phase: advances every tween by the scaled step.
    static void Update(float step);

private:
    static Tween* Make(Tween::Kind kind, const Ref<Transform>& target, float duration, Ease ease, float delay, bool endless);
    static Ref<Tween> Rotate(Tween::Kind kind, const Ref<Transform>& target, Vec3 axis, float degrees, float duration, Ease ease,
                             float delay);
    static Ref<Tween> Shake(Tween::Kind kind, const Ref<Transform>& target, float duration, Vec3 strength, int32_t vibrato,
                            float randomness);
};

}  // namespace engine
