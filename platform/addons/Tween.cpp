/*
 * Runs timed changes to transforms: moves, scales, rotations and shakes. Each operation checks its
 * numbers, has Make append a Tween to the shared Runner, and then fills in the fields its kind
 * needs. The frame's Tweens slot calls Update, which advances the live tweens: Advance keeps the
 * clock, calls Start once when the delay is over to record the starting pose, and calls Apply to
 * write the current one. Finished or killed tweens are only flagged dead at first, and Sweep
 * erases them when no pass is running, since a start callback may add or kill tweens in the middle
 * of one.
 */
#include "platform/addons/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/scene/FrameLoop.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// Caps a shake's path at 4097 points, however large vibrato and duration are.
constexpr int32_t kMaxShakeMoves = 4096;

// Owns the tweens. They are held by pointer, so a callback that adds one may make the vector
// reallocate without moving the Tween that Update is working on.
struct Runner {
    std::vector<std::unique_ptr<Tween>> tweens;
    int iterating = 0;
    // The seed must not be zero, because xorshift maps zero to zero for ever.
    uint32_t random = 0x9E3779B9u;
};

Runner& State() {
    // The function-local statics install the frame slot and the reset hook once, on the first use
    // of the tweens.
    static Runner runner;
    static const bool installed = [] {
        FrameLoop::AddSlot(FrameSlot::Tweens, [] { Tweens::Update(Time::Step()); });
        ResetHooks::Add([] {
            State().tweens.clear();
            // Restoring the seed makes the random sequence after a reset repeat from its
            // beginning.
            State().random = 0x9E3779B9u;
        });
        return true;
    }();
    (void)installed;
    return runner;
}

// The tweens' own generator (xorshift32): a uniform value in [0, 1).
float NextUniform() {
    uint32_t& x = State().random;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and
    // rounding cannot produce 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

Vec3 RandomDirection() {
    // Points are drawn in a cube and kept only inside the unit ball, so directions do not crowd
    // towards the corners. Points too near the centre are also dropped, as they normalise poorly.
    // About half the tries succeed, so the fallback to Up after 16 is rare.
    for (int i = 0; i < 16; ++i) {
        const Vec3 v(NextUniform() * 2 - 1, NextUniform() * 2 - 1, NextUniform() * 2 - 1);
        const float sq = v.SqrLength();
        if (sq > 0.01f && sq <= 1) return v.Normalized();
    }
    return Vec3::Up();
}

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vec2& v) { return Finite(v.x) && Finite(v.y); }
bool Finite(const Vec3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

// An error line and false when any value is not finite.
template <class... V>
bool Accept(const char* operation, const V&... values) {
    // The operations test this before calling Make, so a refused one leaves no tween behind.
    if ((Finite(values) && ...)) return true;
    Log::Error(std::string("Tween ") + operation + " refused: a value is not a finite number");
    return false;
}

// A null ease means linear progress.
float Eased(Ease ease, float t) { return ease ? ease(t) : t; }

// 0..1..0 over two durations: the position within the current leg, mirrored on odd legs.
float BackAndForth(double legs) {
    // For example, 1.25 legs is a quarter into an odd leg and gives 0.75, while 2.25 gives 0.25.
    const double leg = std::floor(legs);
    const double within = legs - leg;
    return static_cast<float>(std::fmod(leg, 2.0) == 0.0 ? within : 1.0 - within);
}

}  // namespace

// ---- One tween ----

void Tween::Start(Transform& t) {
    started_ = true;
    // The start is read here, after the delay, so changes made to the transform while the tween
    // waited are taken into account.
    startVector_ = kind_ == Kind::ShakePosition ? t.LocalPosition() : t.LocalScale();
    startRotation_ = t.LocalRotation();
    startY_ = t.Position().y;
    if (kind_ == Kind::MoveAnchoredBy) {
        const Vec2 anchored = static_cast<RectTransform&>(t).AnchoredPosition();
        startVector_ = Vec3(anchored.x, anchored.y, 0);
    }
    // The callback runs after the start values are recorded. What it throws is logged and goes no
    // further, so neither this tween nor the rest of the pass is cut short.
    if (onStart_) {
        try {
            onStart_();
        } catch (const std::exception& e) {
            Log::Exception(e, &t);
        } catch (...) {
            Log::Write(LogLevel::Exception, "unknown exception", &t);
        }
    }
}

Vec3 Tween::PathAt(float position) const {
    const size_t moves = path_.size() - 1;
    const float along = math::Clamp(position, 0.0f, 1.0f) * static_cast<float>(moves);
    // With 5 points, position 0.6 lies 2.4 moves along: k is 2 and f is 0.4. At position 1 k is
    // held at 3 with f at 1, which yields the last point without reading past it. The path needs
    // at least two points.
    const size_t k = std::min(static_cast<size_t>(along), moves - 1);
    const float f = along - static_cast<float>(k);
    return path_[k] + (path_[k + 1] - path_[k]) * f;
}

void Tween::Apply(Transform& t, float progress, bool atEnd) {
    // The end skips the ease, so the final pose is exact even for a curve that does not finish at
    // 1.
    const float e = atEnd ? 1.0f : Eased(ease_, progress);
    switch (kind_) {
        case Kind::MoveAnchoredBy: {
            // Made only for a rectangle, which stays one.
            const Vec3 p = startVector_ + value_ * e;
            static_cast<RectTransform&>(t).SetAnchoredPosition({p.x, p.y});
            break;
        }
        case Kind::MoveY: {
            // The current position is read every time and only y is replaced, so other movement in
            // x and z survives.
            Vec3 p = t.Position();
            p.y = atEnd ? value_.y : startY_ + (value_.y - startY_) * e;
            t.SetPosition(p);
            break;
        }
        case Kind::ScaleTo: t.SetLocalScale(atEnd ? value_ : startVector_ + (value_ - startVector_) * e); break;
        case Kind::PunchScale: {
            float p = 0;
            if (!atEnd) {
                // The sine makes vibrato half-swings under a falling line. With vibrato 10,
                // progress 0.05 gives 0.95 and progress 0.15 gives -0.85, which elasticity 0.5
                // reduces to -0.425. At the end p is 0, which restores the starting scale.
                p = static_cast<float>(std::sin(3.14159265358979323846 * vibrato_ * static_cast<double>(progress))) *
                    (1.0f - progress);
                if (p < 0) p *= elasticity_;
            }
            t.SetLocalScale(startVector_ + value_ * p);
            break;
        }
        case Kind::RotateBy:
        case Kind::RotateBackAndForth:
            // Computed afresh from the starting rotation each time, so rounding errors do not
            // build up.
            t.SetLocalRotation(startRotation_ * Quat::FromAxisAngle(axis_, degrees_ * e));
            break;
        case Kind::ShakePosition: t.SetLocalPosition(startVector_ + (atEnd ? Vec3{} : PathAt(progress))); break;
        case Kind::ShakeRotation:
            t.SetLocalRotation(startRotation_ * Quat::FromEuler(atEnd ? Vec3{} : PathAt(progress)));
            break;
    }
}

// Returns whether the tween goes on; Update marks it dead on false.
bool Tween::Advance(float step) {
    Transform* t = target_.TryGet();
    if (!t || dead_) return false;
    // The first call counts no time, so the tween begins at clock 0 whatever the length of the
    // frame it is first seen in.
    if (counting_)
        clock_ += static_cast<double>(step);
    else
        counting_ = true;
    if (clock_ < static_cast<double>(delay_)) return true;
    if (!started_) {
        Start(*t);
        if (dead_ || !target_) return false;  // killed or destroyed from its own callback
    }
    const double local = clock_ - static_cast<double>(delay_);
    // A zero or negative duration jumps to the end pose and finishes, for endless kinds too. This
    // also keeps the division below from dividing by zero.
    if (!(duration_ > 0)) {
        Apply(*t, 1, true);
        return false;
    }
    const double legs = local / static_cast<double>(duration_);
    // Endless tweens never reach the finishing branch; they run until killed or until the target
    // is gone.
    if (endless_) {
        Apply(*t, BackAndForth(legs), false);
        return true;
    }
    if (legs >= 1) {
        Apply(*t, 1, true);
        return false;
    }
    Apply(*t, static_cast<float>(legs), false);
    return true;
}

// ---- Operations ----

Tween* Tweens::Make(Tween::Kind kind, const Ref<Transform>& target, float duration, Ease ease, float delay, bool endless) {
    if (!target) return nullptr;
    auto tween = std::make_unique<Tween>();
    Tween* t = tween.get();
    t->kind_ = kind;
    t->target_ = target;
    t->duration_ = duration;
    t->delay_ = std::max(delay, 0.0f);
    t->ease_ = ease;
    t->endless_ = endless;
    // The list takes ownership, and the raw pointer stays valid for the caller to fill in the
    // remaining fields.
    State().tweens.push_back(std::move(tween));
    return t;
}

// The offset is relative to the anchored position at the start, not at the time of this call. A
// refused value or an empty target gives an empty reference.
Ref<Tween> Tweens::MoveAnchoredBy(Ref<RectTransform> target, Vec2 offset, float duration, Ease ease, float delay,
                                  std::function<void()> onStart) {
    if (!Accept("MoveAnchoredBy", offset, duration, delay)) return {};
    Tween* t = Make(Tween::Kind::MoveAnchoredBy, Ref<Transform>(target), duration, ease, delay, false);
    if (!t) return {};
    t->value_ = Vec3(offset.x, offset.y, 0);
    t->onStart_ = std::move(onStart);
    return Ref<Tween>(t);
}

// Here y is an absolute world height, not an offset.
Ref<Tween> Tweens::MoveY(Ref<Transform> target, float y, float duration, Ease ease, float delay) {
    if (!Accept("MoveY", y, duration, delay)) return {};
    Tween* t = Make(Tween::Kind::MoveY, target, duration, ease, delay, false);
    if (t) t->value_.y = y;
    return Ref<Tween>(t);
}

Ref<Tween> Tweens::ScaleTo(Ref<Transform> target, Vec3 scale, float duration, Ease ease, float delay) {
    if (!Accept("ScaleTo", scale, duration, delay)) return {};
    Tween* t = Make(Tween::Kind::ScaleTo, target, duration, ease, delay, false);
    if (t) t->value_ = scale;
    return Ref<Tween>(t);
}

Ref<Tween> Tweens::PunchScale(Ref<Transform> target, Vec3 amount, float duration, int32_t vibrato, float elasticity,
                              float delay) {
    if (!Accept("PunchScale", amount, duration, elasticity, delay)) return {};
    // No ease is passed because the punch shape is computed from the plain progress.
    Tween* t = Make(Tween::Kind::PunchScale, target, duration, nullptr, delay, false);
    if (!t) return {};
    t->value_ = amount;
    t->vibrato_ = vibrato;
    t->elasticity_ = math::Clamp(elasticity, 0.0f, 1.0f);
    return Ref<Tween>(t);
}

Ref<Tween> Tweens::Rotate(Tween::Kind kind, const Ref<Transform>& target, Vec3 axis, float degrees, float duration, Ease ease,
                          float delay) {
    // The kind alone decides whether the rotation swings for ever or stops after one turn.
    const bool endless = kind == Tween::Kind::RotateBackAndForth;
    if (!Accept(endless ? "RotateBackAndForth" : "RotateBy", axis, degrees, duration, delay)) return {};
    Tween* t = Make(kind, target, duration, ease, delay, endless);
    if (!t) return {};
    t->axis_ = axis;
    t->degrees_ = degrees;
    return Ref<Tween>(t);
}

Ref<Tween> Tweens::RotateBy(Ref<Transform> target, Vec3 axis, float degrees, float duration, Ease ease, float delay) {
    return Rotate(Tween::Kind::RotateBy, target, axis, degrees, duration, ease, delay);
}

Ref<Tween> Tweens::RotateBackAndForth(Ref<Transform> target, Vec3 axis, float degrees, float duration, Ease ease,
                                      float delay) {
    return Rotate(Tween::Kind::RotateBackAndForth, target, axis, degrees, duration, ease, delay);
}

Ref<Tween> Tweens::Shake(Tween::Kind kind, const Ref<Transform>& target, float duration, Vec3 strength, int32_t vibrato,
                         float randomness) {
    if (!Accept(kind == Tween::Kind::ShakePosition ? "ShakePosition" : "ShakeRotation", duration,
                strength, randomness))
        return {};
    // Endless, so the path is played forwards and then backwards in turn. Both its ends are zero
    // offsets, so a shake starts from the resting pose.
    Tween* t = Make(kind, target, duration, nullptr, 0, true);
    if (!t) return {};
    // Vibrato 10 over 0.5 seconds gives 5 moves and so 6 points. Clamping while still a float
    // keeps a huge or negative product from overflowing the cast, and the minimum of 2 ensures a
    // point between the two zeros.
    const float moves = math::Clamp(std::nearbyint(static_cast<float>(vibrato) * duration), 2.0f,
                                    static_cast<float>(kMaxShakeMoves));
    const auto count = static_cast<size_t>(moves);
    const float turn = math::Clamp(randomness, 0.0f, 180.0f);
    t->path_.reserve(count + 1);
    t->path_.push_back(Vec3{});
    Vec3 direction = RandomDirection();
    for (size_t k = 1; k < count; ++k) {
        if (k > 1) {
            // Back the other way, turned by up to `turn` degrees about an axis across it.
            Vec3 across = Vec3::Cross(direction, RandomDirection()).Normalized();
            // Parallel vectors have no cross product to use as an axis. Up is tried next, and
            // Right serves when the direction itself lies along Up.
            if (across == Vec3{}) across = Vec3::Cross(direction, Vec3::Up()).Normalized();
            if (across == Vec3{}) across = Vec3::Right();
            // With turn at 0 the shake reverses along one line; at 90 each reversal veers by up to
            // 90 degrees either way.
            direction = Quat::FromAxisAngle(across, (NextUniform() * 2 - 1) * turn) * -direction;
        }
        t->path_.push_back(Vec3(direction.x * strength.x, direction.y * strength.y, direction.z * strength.z));
    }
    t->path_.push_back(Vec3{});
    return Ref<Tween>(t);
}

Ref<Tween> Tweens::ShakePosition(Ref<Transform> target, float duration, Vec3 strength, int32_t vibrato,
                                 float randomness) {
    return Shake(Tween::Kind::ShakePosition, target, duration, strength, vibrato, randomness);
}

Ref<Tween> Tweens::ShakeRotation(Ref<Transform> target, float duration, Vec3 strength, int32_t vibrato,
                                 float randomness) {
    return Shake(Tween::Kind::ShakeRotation, target, duration, strength, vibrato, randomness);
}

// ---- Running ----

namespace {

bool Targets(const Tween& t, const Ref<Object>& target, const Ref<Transform>& own) {
    // Dead tweens may still be listed during a pass, and leaving them out keeps KillAll from
    // counting one twice. An empty target matches nothing.
    return !t.IsDead() && target && own == target;
}

void Sweep(Runner& r) {
    // Erasing during a pass would shift the indices Update walks and could free the tween whose
    // callback is running.
    if (r.iterating == 0) std::erase_if(r.tweens, [](const std::unique_ptr<Tween>& t) { return t->IsDead(); });
}

}  // namespace

// Killing leaves the transform as it is, with no jump to the end pose. Called from a start
// callback, it only flags the tweens, and the running pass sweeps them at its end.
int Tweens::KillAll(const Ref<Object>& target) {
    Runner& r = State();
    int killed = 0;
    for (const auto& t : r.tweens)
        if (Targets(*t, target, t->target_)) {
            t->dead_ = true;
            ++killed;
        }
    Sweep(r);
    return killed;
}

bool Tweens::IsRunning(const Ref<Object>& target) {
    for (const auto& t : State().tweens)
        if (Targets(*t, target, t->target_)) return true;
    return false;
}

int Tweens::RunningCount() noexcept {
    int n = 0;
    for (const auto& t : State().tweens) n += t->IsDead() ? 0 : 1;
    return n;
}

void Tweens::Update(float step) {
    Runner& r = State();
    ++r.iterating;
    // Tweens made by callbacks during the pass wait for the next phase.
    const size_t count = r.tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *r.tweens[i];
        // The dead flag is tested first because an earlier tween's callback may have killed this
        // one in the same pass.
        if (!t.dead_ && !t.Advance(step)) t.dead_ = true;
    }
    // The count must drop before Sweep, which does nothing while a pass is marked as running.
    --r.iterating;
    Sweep(r);
}

}  // namespace engine
