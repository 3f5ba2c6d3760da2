#pragma once
// Inverse kinematics, solved in the frame's IK phase (after the late hooks) for enabled
// solvers on active objects.
//
// Each solve starts from the pose the bones had before it: the animated pose when something
// wrote the bones since the last solve, else the pose the last solve started from (the rest
// pose when nothing animates them). A solve never builds on its own last result, so a
// weight below 1 holds still frame after frame.
//
// AimSolver turns a bone chain so that `axis` (local to the aimed transform) points at the
// target: for each iteration, root to tip, r = Between(world aimed axis, target - aimed
// position) and the bone turns by Slerp(identity, r, weight x bone weight).
//
// ChainSolver is FABRIK over joints from the root to the tip: backward and forward passes
// keep the segment lengths (a target out of reach stretches the chain straight toward it),
// then each joint turns so that its child points at the solved child position, within the
// limit of an AngleLimit on the joint's object (the angle between its limit axis now and at
// rest). The rest pose is captured when the chain is set. The weight blends from the start
// pose to the solved one.
//
// Weights clamp to 0..1; an empty chain does nothing; a target that is not finite skips the
// solve with one error line (until it is finite again).
#include <cstdint>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class IkSolver : public Behaviour {
    ENGINE_TYPE_NO_MEMBERS(IkSolver, Behaviour, "Engine.Animation.IkSolver");

public:
    ~IkSolver() override;

    Vec3 target;
    float weight = 1;

    // Runs this solver now (the frame's IK phase calls it for every enabled solver).
    void SolveNow();
    // Solves every enabled solver on an active object, in creation order.
    static void SolveAll();

protected:
    IkSolver();
    IkSolver(const IkSolver& other);

    // What a bone looked like before the last solve and after it.
    struct PoseMemory {
        Quat start = Quat::Identity();
        Quat solved = Quat::Identity();
        bool valid = false;
    };
    // Puts the bone back to its start pose (see above) and returns it.
    static Quat StartPose(Transform& bone, PoseMemory& memory);
    static void Remember(Transform& bone, PoseMemory& memory) {
        memory.solved = bone.LocalRotation();
        memory.valid = true;
    }

    virtual void Solve(float weight) = 0;

private:
    bool reportedTarget_ = false;
};

struct AimBone {
    ENGINE_TYPE(AimBone, NoBase, "Engine.Animation.AimBone");
    Ref<Transform> transform;
    float weight = 1;
};

class AimSolver : public IkSolver {
    ENGINE_TYPE(AimSolver, IkSolver, "Engine.Animation.AimSolver");

public:
    AimSolver() = default;
    AimSolver(const AimSolver&) = default;

    Ref<Transform> aimTransform;
    Vec3 axis{0, 0, 1};
    int32_t iterations = 2;
    std::vector<AimBone> bones;

protected:
    void Solve(float weight) override;

private:
    std::vector<PoseMemory> memory_;
};

// Limits how far a chain joint turns from its rest rotation: the angle between `axis` (local)
// now and at rest stays within `limit` degrees.
class AngleLimit : public Component {
    ENGINE_TYPE(AngleLimit, Component, "Engine.Animation.AngleLimit");

public:
    AngleLimit() = default;
    AngleLimit(const AngleLimit&) = default;

    Vec3 axis{0, 0, 1};
    float limit = 45;
};

class ChainSolver : public IkSolver {
    ENGINE_TYPE(ChainSolver, IkSolver, "Engine.Animation.ChainSolver");

public:
    ChainSolver() = default;
    ChainSolver(const ChainSolver& other) : IkSolver(other), iterations(other.iterations), tolerance(other.tolerance) {
        SetChain(other.root_, other.joints_);
    }

    int32_t iterations = 10;
    float tolerance = 0.001f;

    // The joints from the root of the chain to its tip, under `root`; captures the rest pose.
    void SetChain(Ref<Transform> root, std::vector<Ref<Transform>> joints);
    const std::vector<Ref<Transform>>& Joints() const noexcept { return joints_; }
    const Ref<Transform>& Root() const noexcept { return root_; }

protected:
    void Solve(float weight) override;

private:
    Ref<Transform> root_;
    std::vector<Ref<Transform>> joints_;
    std::vector<Quat> rest_;
    std::vector<PoseMemory> memory_;
    std::vector<Vec3> points_;
    std::vector<float> lengths_;
};

}  // namespace engine
