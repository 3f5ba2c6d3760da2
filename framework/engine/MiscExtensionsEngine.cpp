/*
 * Answers questions about engine objects handed in by the caller and makes small changes to them,
 * keeping no state between calls. Several operations share one inner step: parameter access goes
 * through ParameterAt, the box's screen rectangle through GetCorners, both alignment torques
 * through AlignmentTorque and both material setters through Replaced. The path overloads all end
 * in the one that takes an object pointer. Vector results that may turn out NaN are tested before
 * they reach a rigid body.
 */
#include "framework/engine/MiscExtensionsEngine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Screen.h"

namespace Framework::MiscExtensions {

using engine::Vec2;
using engine::Vec3;

namespace {
// One NaN component is enough; infinities are not caught.
bool HasNaN(const Vec3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
// The parameter at the index; IndexOutOfRange outside the list.
const engine::AnimatorParameter& ParameterAt(const engine::Animator& animator, int32_t index) {
    if (index < 0 || index >= animator.ParameterCount()) throw engine::IndexOutOfRange();
    return animator.Parameter(index);
}

// Returned rather than thrown here, so that the `throw` stands in each caller's default branch and
// the compiler can see that the branch never falls through.
engine::ArgumentOutOfRange TriggerParameter(const engine::AnimatorParameter& p) {
    return engine::ArgumentOutOfRange("type", std::to_string(static_cast<int32_t>(p.type)));
}
}  // namespace

// Names are matched by hash, so the text must be exactly the state's short name for the hashes to
// agree.
bool IsCurrentStateName(const engine::Animator& animator, std::string_view stateName, int32_t layer) {
    return animator.CurrentStateInfo(layer).shortNameHash == engine::AnimatorHash(stateName);
}

bool IsNextStateName(const engine::Animator& animator, std::string_view stateName, int32_t layer) {
    return animator.NextStateInfo(layer).shortNameHash == engine::AnimatorHash(stateName);
}

engine::AnimationClipPtr GetClip(const engine::Animator& animator, std::string_view clipName) {
    for (engine::AnimationClipPtr& clip : animator.Controller().AnimationClips())
        if (clip->Name() == clipName) return std::move(clip);
    return nullptr;
}

Dictionary<std::string, engine::AnimationClipPtr> GetClipDictionary(const engine::Animator& animator) {
    const std::vector<engine::AnimationClipPtr> clips = animator.Controller().AnimationClips();
    std::unordered_set<std::string_view> names;
    // This pass looks for repeated names before anything is added, so the second pass never meets
    // a key twice.
    for (const engine::AnimationClipPtr& clip : clips)
        if (!names.insert(clip->Name()).second)
            throw engine::ArgumentError("An item with the same key has already been added.", "key");
    Dictionary<std::string, engine::AnimationClipPtr> out;
    for (const engine::AnimationClipPtr& clip : clips) out.Add(clip->Name(), clip);
    return out;
}

engine::Value GetParameterValue(const engine::Animator& animator, int32_t parameterIndex) {
    // The index only finds the parameter's description; the value itself is then read by the hash
    // stored there, in the type the description names.
    const engine::AnimatorParameter& p = ParameterAt(animator, parameterIndex);
    switch (p.type) {
        case engine::AnimatorParameterType::Bool: return engine::Value(animator.GetParam<bool>(p.hash));
        case engine::AnimatorParameterType::Int: return engine::Value(animator.GetParam<int32_t>(p.hash));
        case engine::AnimatorParameterType::Float: return engine::Value(animator.GetParam<float>(p.hash));
        default: throw TriggerParameter(p);
    }
}

void SetParameterValue(engine::Animator& animator, int32_t parameterIndex, const engine::Value& value) {
    const engine::AnimatorParameter& p = ParameterAt(animator, parameterIndex);
    // The value is unboxed before SetParam runs, so a wrong type throws and leaves the animator
    // unchanged. Nothing is converted: a boxed int32_t 1 is refused for a Float parameter.
    switch (p.type) {
        case engine::AnimatorParameterType::Float: animator.SetParam(p.hash, value.As<float>()); break;
        case engine::AnimatorParameterType::Int: animator.SetParam(p.hash, value.As<int32_t>()); break;
        case engine::AnimatorParameterType::Bool: animator.SetParam(p.hash, value.As<bool>()); break;
        default: throw TriggerParameter(p);
    }
}

// The extents are half the size, so their length is the distance from the centre to a corner.
// Extents (1, 2, 2) give a radius of 3.
engine::BoundSphere GetBoundingSphere(const engine::Aabb& box) { return {box.center, box.extents.Length()}; }

float GetVolume(const engine::Aabb& box) {
    const Vec3 size = box.Size();
    return size.x * size.y * size.z;
}

std::array<Vec3, 8> GetCorners(const engine::Aabb& box) {
    const Vec3 mn = box.Min(), mx = box.Max();
    return {Vec3(mn.x, mn.y, mn.z), Vec3(mn.x, mn.y, mx.z), Vec3(mx.x, mn.y, mx.z), Vec3(mx.x, mn.y, mn.z),
            Vec3(mn.x, mx.y, mn.z), Vec3(mn.x, mx.y, mx.z), Vec3(mx.x, mx.y, mx.z), Vec3(mx.x, mx.y, mn.z)};
}

engine::Rect GetScreenSpaceRect(const engine::Aabb& box, const engine::Camera& camera) {
    // Starting with the edges inside out at infinity lets the first corner set all four, whatever
    // its coordinates, negative ones included.
    float xMin = engine::math::kInfinity, yMin = engine::math::kInfinity;
    float xMax = -engine::math::kInfinity, yMax = -engine::math::kInfinity;
    for (const Vec3& corner : GetCorners(box)) {
        const Vec3 s = camera.WorldToScreenPoint(corner);
        xMin = engine::math::Min(xMin, s.x);
        yMin = engine::math::Min(yMin, s.y);
        xMax = engine::math::Max(xMax, s.x);
        yMax = engine::math::Max(yMax, s.y);
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

engine::Rect GetScreenspaceRect(const engine::Camera& camera, const Vec3& cornerA, const Vec3& cornerB) {
    const Vec3 a = camera.WorldToScreenPoint(cornerA);
    const Vec3 b = camera.WorldToScreenPoint(cornerB);
    // Screen points count y from the bottom, so the higher point gives the top edge after the
    // flip. On a screen 1080 high, points at y 200 and 500 give a top of 580 and a height of 300.
    return {engine::math::Min(a.x, b.x), static_cast<float>(engine::Screen::Height()) - engine::math::Max(a.y, b.y),
            std::fabs(a.x - b.x), std::fabs(a.y - b.y)};
}

Vec2 WorldspaceDimensions(const engine::Camera& camera) {
    // The orthographic size is half the visible height: size 5 at aspect 1.6 shows an area 16 wide
    // and 10 high.
    const float size = camera.OrthographicSize();
    return {2.0f * size * camera.Aspect(), 2.0f * size};
}

Frustum GetFrustum(const engine::Camera& camera) { return Frustum(camera); }

engine::Ray NormalizedScreenPointToRay(const engine::Camera& camera, Vec2 normalizedScreenPoint) {
    // Fractions of the view become pixels: (0.5, 0.5) on a 1920 by 1080 camera is pixel (960,
    // 540), the same point GetForwardRay uses.
    return camera.ScreenPointToRay(Vec3(normalizedScreenPoint.x * static_cast<float>(camera.PixelWidth()),
                                        normalizedScreenPoint.y * static_cast<float>(camera.PixelHeight()), 0.0f));
}

engine::Ray GetForwardRay(const engine::Camera& camera) {
    return camera.ScreenPointToRay(Vec3(static_cast<float>(camera.PixelWidth()) * 0.5f,
                                        static_cast<float>(camera.PixelHeight()) * 0.5f, 0.0f));
}

engine::Ray GetMouseRay(const engine::Camera& camera) {
    const Vec3 mouse = engine::Input::MousePosition();
    return camera.ScreenPointToRay(Vec3(mouse.x, mouse.y, 0.0f));
}

void Emit(engine::ParticleSystem& particleSystem, const Vec3& position, const engine::Quat& rotation, int32_t count) {
    // Only the position, the rotation as Euler angles and the shape flag are set; the other
    // parameters keep their defaults.
    engine::EmitParams params;
    params.position = position;
    params.rotation3D = rotation.ToEuler();
    params.applyShapeToPosition = true;
    particleSystem.Emit(params, count);
}

void EnableEmission(engine::ParticleSystem& particleSystem) { particleSystem.emissionEnabled = true; }
void DisableEmission(engine::ParticleSystem& particleSystem) { particleSystem.emissionEnabled = false; }

bool HasArrivedAtDestination(const engine::NavAgent& agent) {
    if (agent.PathPending()) return false;
    // The test is a negated <= because comparisons with NaN are false; a plain > would let a NaN
    // distance pass as near enough.
    if (!(agent.RemainingDistance() <= agent.StoppingDistance())) return false;
    return !agent.HasPath() || agent.Velocity() == Vec3::Zero();
}

void SetConstraint(engine::Rigidbody& body, uint32_t constraint, bool enabled) {
    // The current flags are read first so that the other constraints survive. Clearing 2 from
    // flags 6 leaves 4.
    const uint32_t flags = body.Constraints();
    body.SetConstraints(enabled ? (flags | constraint) : (flags & ~constraint));
}

// When `constraint` combines several flags, one of them being set is enough for true.
bool GetConstraint(const engine::Rigidbody& body, uint32_t constraint) { return (body.Constraints() & constraint) != 0; }

engine::Rigidbody& GetRootBody(engine::Rigidbody& body) {
    engine::Rigidbody* root = &body;
    // The walk does not stop at the first body it finds. Each later hit replaces the earlier one,
    // so the outermost wins even when ancestors without a body lie between.
    for (const engine::Transform* t = body.GetTransform().Parent(); t; t = t->Parent())
        if (engine::Rigidbody* found = t->Owner().Get<engine::Rigidbody>()) root = found;
    return *root;
}

namespace {
// The torque that turns the body's forward axis onto the direction, scaled by its inertia.
Vec3 AlignmentTorque(const engine::Rigidbody& body, const Vec3& targetDirection) {
    const Vec3 forward = body.Rotation() * Vec3::Forward();
    const Vec3 target = targetDirection.Normalized();
    // For two unit vectors the cross product points along the turning axis, and its length is the
    // sine of the angle between them.
    const Vec3 axis = Vec3::Cross(forward, target);
    const float length = axis.Length();
    // Nearly parallel vectors have no usable axis; zero is used instead of dividing by a length
    // close to 0.
    const Vec3 unit = length > 1e-5f ? axis / length : Vec3::Zero();
    // The arcsine turns the length back into an angle: 0.5 gives about 0.524 radians, or 30
    // degrees. Rounding can push the length just above 1, where the arcsine is NaN, which is why
    // both callers test the result.
    const Vec3 omega = unit * static_cast<float>(std::asin(static_cast<double>(length)));
    // The inertia tensor is given per axis of its own frame, and q leads from that frame to the
    // world. The rotation vector is therefore taken into that frame, scaled axis by axis and
    // turned back.
    const engine::Quat q = body.Rotation() * body.InertiaTensorRotation();
    return q * Vec3::Scale(body.InertiaTensor(), q.Inverse() * omega);
}
}  // namespace

void AddAlignmentTorque(engine::Rigidbody& body, const Vec3& targetDirection, float alignmentTorque,
                        engine::ForceMode forceMode) {
    const Vec3 torque = AlignmentTorque(body, targetDirection);
    if (HasNaN(torque)) return;
    body.AddTorque(torque * alignmentTorque, forceMode);
}

void AddAlignmentTorque(engine::Rigidbody& body, const Vec3& targetDirection, float alignmentTorque,
                        float uprightingTorque, engine::ForceMode forceMode) {
    Vec3 torque = AlignmentTorque(body, targetDirection);
    if (HasNaN(torque)) torque = Vec3::Zero();
    float roll = body.Rotation().ToEuler().z;
    // Roll is brought to the signed short way round, so 350 degrees becomes -10. The correction is
    // then 10/90 of the forward axis, about 0.11, and it grows to a full unit at 90 degrees.
    if (roll > 180.0f) roll -= 360.0f;
    Vec3 upright = -(roll / 90.0f) * (body.Rotation() * Vec3::Forward());
    if (HasNaN(upright)) upright = Vec3::Zero();
    body.AddTorque(torque * alignmentTorque + upright * uprightingTorque, forceMode);
}

bool LerpTowards(engine::Rigidbody& body, const Vec3& target, float speed, float maxDistance) {
    return LerpTowards(body, target, body.WorldCenterOfMass(), speed, maxDistance);
}

bool LerpTowards(engine::Rigidbody& body, const Vec3& target, const Vec3& worldPosition, float speed,
                 float maxDistance) {
    const Vec3 distance = target - worldPosition;
    const Vec3 desired = distance * speed;
    const Vec3 velocity = body.Velocity();
    const Vec3 change = desired - velocity;
    const float sqr = change.SqrLength();
    // The zero test comes first because a negative maxDistance fails the second test, and a zero
    // change would then be divided by its own zero length. The limit is compared squared, so no
    // root is needed when the goal is within reach.
    const bool reach = change == Vec3::Zero() || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance);
    // From rest, with the target 10 away and speed 2, the desired velocity is 20. A maxDistance of
    // 5 allows only 5, and the result is false as 5 is below 10; without a limit it is 20 and the
    // result is true.
    body.SetVelocity(reach ? desired : velocity + change / std::sqrt(sqr) * maxDistance);
    return body.Velocity().SqrLength() >= distance.SqrLength();
}

namespace {
// Takes the list by value and edits that copy, so a change reaches the renderer only when the
// caller writes the whole list back.
std::vector<std::shared_ptr<engine::Material>> Replaced(std::vector<std::shared_ptr<engine::Material>> materials,
                                                        std::shared_ptr<engine::Material> material, int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < materials.size())
        materials[static_cast<size_t>(index)] = std::move(material);
    return materials;
}
}  // namespace

void SetMaterial(engine::Renderer& renderer, std::shared_ptr<engine::Material> material, int32_t index) {
    renderer.SetMaterials(Replaced(renderer.Materials(), std::move(material), index));
}

void SetSharedMaterial(engine::Renderer& renderer, std::shared_ptr<engine::Material> material, int32_t index) {
    renderer.SetSharedMaterials(Replaced(renderer.SharedMaterials(), std::move(material), index));
}

bool IsPointInInfluenceArea(const engine::Light& light, const Vec3& point) {
    switch (light.type) {
        case engine::LightType::Point:
            // Squares are compared to save a root; a point exactly at the range counts as reached.
            return (light.GetTransform().Position() - point).SqrLength() <= light.range * light.range;
        case engine::LightType::Directional:
            return true;
        case engine::LightType::Spot: {
            // In the light's own space the beam runs along z, so z divided by the length is the
            // cosine of the angle off the beam. The clamp keeps rounding from leaving the
            // arccosine's domain.
            const Vec3 p = light.GetTransform().WorldToLocalPoint(point);
            const float length = p.Length();
            const float cosine = engine::math::Clamp(p.z / length, -1.0f, 1.0f);
            const float angle =
                length < 1e-15f ? 0.0f : static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
            // spotAngle spans the whole cone, so 60 admits up to 30 degrees to each side. The
            // range limits depth along the beam, not distance, which gives the cone a flat end.
            return angle <= light.spotAngle * 0.5f && p.z <= light.range;
        }
    }
    throw engine::ArgumentOutOfRange("type", engine::text::IntToText(static_cast<int32_t>(light.type)));
}

Vec2 GetDimensions(const engine::TextMesh& textMesh) {
    int lines = 1;
    float width = 0.0f, widest = 0.0f, height = 0.0f, finished = 0.0f;
    for (char16_t unit : engine::text::Utf8ToUtf16(textMesh.text)) {
        // A line break moves the tallest glyph of the line into `finished` and restarts the width,
        // while `widest` keeps its maximum. An empty line adds to the line count but no glyph
        // height.
        if (unit == u'\n') {
            ++lines;
            width = 0.0f;
            finished += height;
            height = 0.0f;
            continue;
        }
        // Units without character info add neither width nor height. A character outside the basic
        // plane is looked up as two separate surrogates.
        if (const auto info = textMesh.GetCharacterInfo(unit)) {
            width += info->advance;
            widest = engine::math::Max(widest, width);
            height = engine::math::Max(height, info->glyphHeight);
        }
    }
    const float spacing = textMesh.lineSpacing;
    // Below 1, the height is one full line plus `spacing` of a line for each further one: 3 lines
    // at 0.5 make 2 font line heights. From 1 upward it follows the measured glyph heights
    // instead.
    const float factor = spacing < 1.0f
                             ? (spacing * static_cast<float>(lines) + 1.0f - spacing) * textMesh.FontLineHeight()
                             : (finished + height) * spacing * 1.5f;
    return {widest * textMesh.characterSize * 0.1f, textMesh.characterSize * factor * 0.1f};
}

std::vector<engine::Transform*> GetChildren(const engine::Transform& transform) { return transform.Children(); }

std::string GetPath(const engine::SceneObject* sceneObject) {
    if (!sceneObject || !sceneObject->IsAlive()) return "NULL";
    std::vector<const engine::Transform*> chain;
    // Parents are reached from the object upward, so the chain is collected first and then read
    // backwards to put the root first.
    for (const engine::Transform* t = &sceneObject->GetTransform(); t; t = t->Parent()) chain.push_back(t);
    std::string path = sceneObject->GetScene().Name();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += '/';
        path += (*it)->Owner().Name();
    }
    return path;
}

std::string GetPath(const engine::Ref<engine::SceneObject>& sceneObject) { return GetPath(sceneObject.TryGet()); }

std::string GetPath(const engine::RaycastHit& hit) { return GetPath(&engine::Ref<engine::Collider>(hit.collider).Get().Owner()); }

std::string GetPath(const engine::Component& component) { return GetPath(&component.Owner()); }

void SmartDestroy(const engine::Ref<engine::Object>& object) { engine::Destroy(object); }

}  // namespace Framework::MiscExtensions
