#pragma once
// Operations on a transform: depth, uniform-scale tests, poses from matrices or with the
// children held, single-component setters, reset, pose matrices, a name search and
// destroying the children.
#include <string_view>

#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/math/Vec.h"
#include "platform/scene/Transform.h"

namespace Framework {

class TransformExtensions {
public:
    // The number of ancestors.
    static int GetDepth(const engine::Transform& transform);
    // |s.x - s.y| and |s.x - s.z| strictly below the tolerance for the world scale s; the
    // default tolerance (the smallest denormal) makes it a test of equality.
    static bool IsUniformlyScaled(const engine::Transform& transform, float tolerance = engine::math::kEpsilon);
    // The transform itself or its nearest uniformly scaled ancestor; null when none is.
    static engine::Transform* GetFirstUniformlyScaledParent(engine::Transform& transform,
                                                            float tolerance = engine::math::kEpsilon);
    // World position, then world rotation, then local scale from the matrix.
    static void SetTRS(engine::Transform& transform, const engine::Mat4& matrix);
    // With dontChangeChildren the immediate children keep their world rotation, and their
    // world position when the rotation does not change (a turn swings them about the new
    // position).
    static void SetPositionAndRotation(engine::Transform& transform, const engine::Vec3& position,
                                       const engine::Quat& rotation, bool dontChangeChildren);
    static void DestroyChildren(const engine::Transform& transform);

    static void AddX(engine::Transform& transform, float amount);
    static void AddY(engine::Transform& transform, float amount);
    static void AddZ(engine::Transform& transform, float amount);
    static void SetX(engine::Transform& transform, float value);
    static void SetY(engine::Transform& transform, float value);
    static void SetZ(engine::Transform& transform, float value);
    static void SetLocalX(engine::Transform& transform, float value);
    static void SetLocalY(engine::Transform& transform, float value);
    static void SetLocalZ(engine::Transform& transform, float value);
    static void SetScaleX(engine::Transform& transform, float value);
    static void SetScaleY(engine::Transform& transform, float value);
    static void SetScaleZ(engine::Transform& transform, float value);
    static void SetScale(engine::Transform& transform, float value);
    // Local position zero, rotation identity, scale one.
    static void Reset(engine::Transform& transform);

    static engine::Mat4 GetTRSMatrix(const engine::Transform& transform);
    static engine::Mat4 GetLocalTRSMatrix(const engine::Transform& transform);
    // The transform itself, then its immediate children, then each child's own search.
    static engine::Transform* FindInChildren(engine::Transform& transform, std::string_view name);
};

}  // namespace Framework
