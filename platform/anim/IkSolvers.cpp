/*
 * Poses bones by inverse kinematics once a frame. Every solver puts itself on one shared list when
 * constructed, and the first also hooks the list into the frame loop's IK slot. From there control
 * runs through SolveAll to SolveNow, which checks target and weight, and on to the subclass's
 * Solve. Both Solve bodies keep one order: return bones to their start pose, turn them, then
 * remember the result so that the next frame can tell its own output from new animation.
 */
#include "platform/anim/IkSolvers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/math/Scalar.h"
#include "platform/scene/FrameLoop.h"

namespace engine {

ENGINE_DESCRIBE(AimBone) {
    ENGINE_FIELD(transform);
    ENGINE_FIELD(weight);
}

ENGINE_DESCRIBE(AimSolver) {
    ENGINE_FIELD(target);
    ENGINE_FIELD(weight);
    ENGINE_FIELD(aimTransform);
    ENGINE_FIELD(axis);
    ENGINE_FIELD(iterations);
    ENGINE_FIELD(bones);
}

ENGINE_DESCRIBE(AngleLimit) {
    ENGINE_FIELD(axis);
    ENGINE_FIELD(limit);
}

ENGINE_DESCRIBE(ChainSolver) {
    ENGINE_FIELD(target);
    ENGINE_FIELD(weight);
    ENGINE_FIELD(iterations);
    ENGINE_FIELD(tolerance);
}

namespace {

std::vector<IkSolver*>& Solvers() {
    static std::vector<IkSolver*> all;
    return all;
}

void Enlist(IkSolver* s) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        FrameLoop::AddSlot(FrameSlot::Ik, [] { IkSolver::SolveAll(); });
    }
    Solvers().push_back(s);
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// In degrees. The dot product is clamped because rounding can push it just past 1, where acos
// gives NaN.
float AngleBetween(const Vec3& a, const Vec3& b) {
    const Vec3 na = a.Normalized(), nb = b.Normalized();
    if (na == Vec3{} || nb == Vec3{}) return 0;
    const double d = std::clamp(static_cast<double>(Vec3::Dot(na, nb)), -1.0, 1.0);
    return static_cast<float>(std::acos(d) * 57.29577951308232);
}

}  // namespace

IkSolver::IkSolver() { Enlist(this); }
IkSolver::IkSolver(const IkSolver& other) : Behaviour(other), target(other.target), weight(other.weight) { Enlist(this); }
IkSolver::~IkSolver() {
    auto& all = Solvers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void IkSolver::SolveAll() {
    auto& all = Solvers();
    // Goes by index and rereads the size, because a solve may construct another solver; the list
    // may then reallocate, and the newcomer still runs in this pass.
    for (size_t i = 0; i < all.size(); ++i) {
        IkSolver* s = all[i];
        if (!s->IsEnabledInTree() || s->IsDoomed()) continue;
        try {
            s->SolveNow();
        } catch (const std::exception& e) {
            Log::Exception(e, s);
        }
    }
}

void IkSolver::SolveNow() {
    // Returns before any bone is touched, so the bones and their memory stay as the last solve
    // left them.
    if (!Finite(target)) {
        if (!reportedTarget_) {
            reportedTarget_ = true;
            Log::Error("IK solver of \"" + Owner().Name() + "\": the target is not a finite point; the solve is skipped", this);
        }
        return;
    }
    reportedTarget_ = false;
    // NaN is tested apart because comparisons with it are false, so a clamp may let it through.
    const float w = std::isnan(weight) ? 0.0f : math::Clamp(weight, 0.0f, 1.0f);
    Solve(w);
}

// Say a bone is animated to 10 degrees and solved to 30. If it still reads 30 next frame, the
// solve starts from 10 again; if animation wrote 12, it starts from 12. Without this, a half
// weight would creep closer to the target every frame.
Quat IkSolver::StartPose(Transform& bone, PoseMemory& memory) {
    Quat now = bone.LocalRotation();
    // Unchanged since our last write: nothing animated it, so start where that solve started.
    if (memory.valid && now == memory.solved) now = memory.start;
    memory.start = now;
    bone.SetLocalRotation(now);
    return now;
}

// ---- Aim ----

void AimSolver::Solve(float w) {
    memory_.resize(bones.size());
    // Runs even at weight 0 or without an aimed transform, so switching the weight off returns the
    // bones to their start pose.
    for (size_t i = 0; i < bones.size(); ++i)
        if (Transform* b = bones[i].transform.TryGet()) StartPose(*b, memory_[i]);
    Transform* aimed = aimTransform.TryGet();
    if (aimed && w > 0 && !bones.empty()) {
        const int32_t rounds = std::clamp(iterations, 1, 100);
        for (int32_t k = 0; k < rounds; ++k)
            for (size_t i = 0; i < bones.size(); ++i) {
                Transform* b = bones[i].transform.TryGet();
                if (!b) continue;
                const float bw = std::isnan(bones[i].weight) ? 0.0f : math::Clamp(bones[i].weight, 0.0f, 1.0f);
                // Read afresh for each bone, since turning the previous one may have moved the
                // aimed transform. With both weights 0.5, a 40 degree error turns this bone by 10.
                const Vec3 along = aimed->Rotation() * axis;
                const Vec3 toTarget = target - aimed->Position();
                const Quat r = Quat::Between(along, toTarget);
                b->SetRotation((Quat::Slerp(Quat::Identity(), r, w * bw) * b->Rotation()).Normalized());
            }
    }
    for (size_t i = 0; i < bones.size(); ++i)
        if (Transform* b = bones[i].transform.TryGet()) Remember(*b, memory_[i]);
}

// ---- Chain ----

void ChainSolver::SetChain(Ref<Transform> root, std::vector<Ref<Transform>> joints) {
    root_ = std::move(root);
    joints_ = std::move(joints);
    rest_.clear();
    // The present local rotations become the rest pose that angle limits measure from, so the
    // joints must be at rest when this is called.
    for (const Ref<Transform>& j : joints_) rest_.push_back(j ? j->LocalRotation() : Quat::Identity());
    // Forgets earlier solves, and keeps the arrays as long as the joint list, which Solve relies
    // on when indexing.
    memory_.assign(joints_.size(), PoseMemory{});
    points_.resize(joints_.size());
    lengths_.resize(joints_.size());
}

void ChainSolver::Solve(float w) {
    const size_t n = joints_.size();
    if (n == 0) return;
    for (size_t i = 0; i < n; ++i)
        if (!joints_[i]) return;  // a joint went away: the chain is inert until set again
    for (size_t i = 0; i < n; ++i) StartPose(*joints_[i], memory_[i]);
    if (w <= 0 || n < 2) {
        for (size_t i = 0; i < n; ++i) Remember(*joints_[i], memory_[i]);
        return;
    }

    float total = 0;
    for (size_t i = 0; i < n; ++i) points_[i] = joints_[i]->Position();
    for (size_t i = 0; i + 1 < n; ++i) {
        lengths_[i] = Vec3::Distance(points_[i], points_[i + 1]);
        total += lengths_[i];
    }
    const Vec3 base = points_[0];
    // With segments of 2 and 1 and a target 5 away, the joints land 2 and 3 along the line.
    if (Vec3::Distance(base, target) >= total) {
        // Out of reach: straight toward the target.
        for (size_t i = 0; i + 1 < n; ++i) {
            const Vec3 dir = (target - points_[i]).Normalized();
            points_[i + 1] = points_[i] + dir * lengths_[i];
        }
    } else {
        const int32_t rounds = std::clamp(iterations, 1, 100);
        for (int32_t k = 0; k < rounds; ++k) {
            // The backward pass pins the tip to the target and lets the root drift; the forward
            // pass pins the root again. Only the tip can then be off, which is what the tolerance
            // measures.
            points_[n - 1] = target;
            for (size_t i = n - 1; i-- > 0;) {
                const Vec3 dir = (points_[i] - points_[i + 1]).Normalized();
                points_[i] = points_[i + 1] + dir * lengths_[i];
            }
            points_[0] = base;
            for (size_t i = 0; i + 1 < n; ++i) {
                const Vec3 dir = (points_[i + 1] - points_[i]).Normalized();
                points_[i + 1] = points_[i] + dir * lengths_[i];
            }
            if (Vec3::Distance(points_[n - 1], target) <= tolerance) break;
        }
    }

    // Turn each joint, root to tip, so that its child lies toward the solved point.
    for (size_t i = 0; i + 1 < n; ++i) {
        Transform& joint = *joints_[i];
        const Vec3 from = joints_[i + 1]->Position() - joint.Position();
        const Vec3 to = points_[i + 1] - joint.Position();
        Quat world = (Quat::Between(from, to) * joint.Rotation()).Normalized();
        const Quat parent = joint.Parent() ? joint.Parent()->Rotation() : Quat::Identity();
        Quat local = (parent.Inverse() * world).Normalized();
        if (const AngleLimit* limit = joint.Owner().Get<AngleLimit>()) {
            // Both axes are in the parent's space. Twist about the axis does not move it and so is
            // not limited.
            const Vec3 restAxis = rest_[i] * limit->axis;
            const Vec3 nowAxis = local * limit->axis;
            const float angle = AngleBetween(restAxis, nowAxis);
            const float max = std::max(0.0f, limit->limit);
            if (angle > max && angle > 0) {
                // Back along the arc from the rest axis to the limit.
                const Quat swing = Quat::Between(restAxis, nowAxis);
                // With a limit of 45 and an angle of 90 the fraction is 0.5, so half the swing is
                // kept. The next line first brings the axis back to rest, then applies that half.
                const Quat allowed = Quat::Slerp(Quat::Identity(), swing, max / angle);
                local = (allowed * Quat::Between(nowAxis, restAxis) * local).Normalized();
            }
        }
        joint.SetLocalRotation(Quat::Slerp(memory_[i].start, local, w));
    }
    for (size_t i = 0; i < n; ++i) Remember(*joints_[i], memory_[i]);
}

}  // namespace engine
