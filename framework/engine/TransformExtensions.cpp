/*
 * Reads and changes engine transforms: walks up the parent chain, writes poses or single
 * components, builds matrices, and searches or destroys children. Nothing is cached here, so
 * results reflect the transform at the time of the call. The single-axis functions share one
 * template that reads a vector, changes one component and writes it back. AddX and SetX with their
 * Y and Z forms work on the world position, while SetLocalX and the scale setters work relative to
 * the parent.
 */
#include "framework/engine/TransformExtensions.h"

#include <cmath>

#include "framework/engine/MiscExtensionsEngine.h"
#include "framework/math/MatrixExtensions.h"
#include "platform/scene/SceneObject.h"

namespace Framework {

using engine::Quat;
using engine::Transform;
using engine::Vec3;

int TransformExtensions::GetDepth(const Transform& transform) {
    int depth = 0;
    // Counts the ancestors, so a root gives 0 and its grandchild 2.
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) ++depth;
    return depth;
}

bool TransformExtensions::IsUniformlyScaled(const Transform& transform, float tolerance) {
    const Vec3 s = transform.WorldScale();
    // Compares y and z with x only, and strictly, so a tolerance of 0 is never met. Signs count:
    // (-1, 1, 1) is not uniform at a tolerance of 0.01.
    return std::fabs(s.x - s.y) < tolerance && std::fabs(s.x - s.z) < tolerance;
}

Transform* TransformExtensions::GetFirstUniformlyScaledParent(Transform& transform, float tolerance) {
    // Starts at the transform itself, so the result can be the argument and not an ancestor.
    for (Transform* t = &transform; t; t = t->Parent())
        if (IsUniformlyScaled(*t, tolerance)) return t;
    return nullptr;
}

void TransformExtensions::SetTRS(Transform& transform, const engine::Mat4& matrix) {
    transform.SetPosition(MatrixExtensions::GetTranslation(matrix));
    transform.SetRotation(MatrixExtensions::GetRotation(matrix));
    transform.SetLocalScale(MatrixExtensions::GetScale(matrix));
}

void TransformExtensions::SetPositionAndRotation(Transform& transform, const Vec3& position, const Quat& rotation,
                                                 bool dontChangeChildren) {
    if (dontChangeChildren) {
        const Vec3 shift = position - transform.Position();
        const Quat turnBack = (rotation * transform.Rotation().Inverse()).Inverse();
        for (Transform* child : transform.Children())
            child->SetWorldPose(child->Position() - shift, turnBack * child->Rotation());
    }
    transform.SetWorldPose(position, rotation);
}

void TransformExtensions::DestroyChildren(const Transform& transform) {
    for (Transform* child : MiscExtensions::GetChildren(transform)) MiscExtensions::SmartDestroy(&child->Owner());
}

namespace {

// Writes one component of a position or scale, leaving the other two as they are.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(const Vec3&)>
void SetComponent(Transform& t, int axis, float value, bool add) {
    // The setters take a whole vector, so the current one is read first. AddY with 2 at (1, 5, 3)
    // writes (1, 7, 3); SetY with 2 writes (1, 2, 3).
    Vec3 v = (t.*Get)();
    v[axis] = add ? v[axis] + value : value;
    (t.*Set)(v);
}

// Getter and setter must belong to the same space, or the two untouched components would change
// when written back.
constexpr auto World = SetComponent<&Transform::Position, &Transform::SetPosition>;
constexpr auto Local = SetComponent<&Transform::LocalPosition, &Transform::SetLocalPosition>;
constexpr auto Scale = SetComponent<&Transform::LocalScale, &Transform::SetLocalScale>;

}  // namespace

void TransformExtensions::AddX(Transform& t, float amount) { World(t, 0, amount, true); }
void TransformExtensions::AddY(Transform& t, float amount) { World(t, 1, amount, true); }
void TransformExtensions::AddZ(Transform& t, float amount) { World(t, 2, amount, true); }
void TransformExtensions::SetX(Transform& t, float value) { World(t, 0, value, false); }
void TransformExtensions::SetY(Transform& t, float value) { World(t, 1, value, false); }
void TransformExtensions::SetZ(Transform& t, float value) { World(t, 2, value, false); }
void TransformExtensions::SetLocalX(Transform& t, float value) { Local(t, 0, value, false); }
void TransformExtensions::SetLocalY(Transform& t, float value) { Local(t, 1, value, false); }
void TransformExtensions::SetLocalZ(Transform& t, float value) { Local(t, 2, value, false); }
void TransformExtensions::SetScaleX(Transform& t, float value) { Scale(t, 0, value, false); }
void TransformExtensions::SetScaleY(Transform& t, float value) { Scale(t, 1, value, false); }
void TransformExtensions::SetScaleZ(Transform& t, float value) { Scale(t, 2, value, false); }
void TransformExtensions::SetScale(Transform& t, float value) { t.SetLocalScale(Vec3(value, value, value)); }

void TransformExtensions::Reset(Transform& t) {
    // These values are relative to the parent, so a child lands on its parent's origin, not the
    // world's.
    t.SetLocalPosition(Vec3::Zero());
    t.SetLocalRotation(Quat::Identity());
    t.SetLocalScale(Vec3::One());
}

engine::Mat4 TransformExtensions::GetTRSMatrix(const Transform& t) {
    // A matrix made from translation, rotation and scale holds no shear, so under a rotated,
    // unevenly scaled parent it can differ from the product of the parents' matrices.
    return engine::Mat4::TRS(t.Position(), t.Rotation(), t.WorldScale());
}

engine::Mat4 TransformExtensions::GetLocalTRSMatrix(const Transform& t) {
    return engine::Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
}

Transform* TransformExtensions::FindInChildren(Transform& transform, std::string_view name) {
    if (transform.Owner().Name() == name) return &transform;
    for (Transform* child : transform.Children())
        if (child->Owner().Name() == name) return child;
    // Descends only after no direct child matched, so a direct child wins over a deeper one. Below
    // that, branches are searched in order: with A/X/Gun and B/Gun, where A comes first, the
    // deeper A/X/Gun is returned.
    for (Transform* child : transform.Children())
        if (Transform* found = FindInChildren(*child, name)) return found;
    return nullptr;
}

}  // namespace Framework
