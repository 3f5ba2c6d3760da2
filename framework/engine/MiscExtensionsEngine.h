#pragma once
// MiscExtensions on engine objects: animator states, clips and parameters, boxes through
// cameras and camera rays, particle emission, navigation arrival, rigid-body constraints and steering, material swaps, light reach, text-mesh
// size, hierarchy paths and destruction.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/Dictionary.h"
#include "framework/math/Frustum.h"
#include "platform/anim/Animator.h"
#include "platform/math/Bounds.h"
#include "platform/math/Plane.h"
#include "platform/math/Quat.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavAgent.h"
#include "platform/reflect/Value.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace Framework::MiscExtensions {

// Animators.
bool IsCurrentStateName(const engine::Animator& animator, std::string_view stateName, int32_t layer = 0);
// The same for the state the layer is moving to in a transition.
bool IsNextStateName(const engine::Animator& animator, std::string_view stateName, int32_t layer = 0);
// The first of the controller's clips with exactly that name; null when none.
engine::AnimationClipPtr GetClip(const engine::Animator& animator, std::string_view clipName);
// Every clip of the controller by name, in controller order. Two clips of one name (or one
// clip listed twice) throw the dictionary's duplicate-key ArgumentError.
Dictionary<std::string, engine::AnimationClipPtr> GetClipDictionary(const engine::Animator& animator);
// The parameter at the index boxed as bool, int32_t or float. An index outside the list
// throws IndexOutOfRange, a trigger ArgumentOutOfRange.
engine::Value GetParameterValue(const engine::Animator& animator, int32_t parameterIndex);
// The same errors, and InvalidCast when the value is not exactly of the parameter's type.
void SetParameterValue(engine::Animator& animator, int32_t parameterIndex, const engine::Value& value);

// Boxes, cameras and rays.
engine::BoundSphere GetBoundingSphere(const engine::Aabb& box);
float GetVolume(const engine::Aabb& box);
// (min x, min y, min z), (min x, min y, max z), (max x, min y, max z), (max x, min y, min z),
// then the same four at max y.
std::array<engine::Vec3, 8> GetCorners(const engine::Aabb& box);
// The screen rectangle around the eight projected corners (bottom-left origin).
engine::Rect GetScreenSpaceRect(const engine::Aabb& box, const engine::Camera& camera);
// A top-down rectangle (y measured from the top of the screen) between two projected points.
engine::Rect GetScreenspaceRect(const engine::Camera& camera, const engine::Vec3& cornerA, const engine::Vec3& cornerB);
engine::Vec2 WorldspaceDimensions(const engine::Camera& camera);
Frustum GetFrustum(const engine::Camera& camera);
engine::Ray NormalizedScreenPointToRay(const engine::Camera& camera, engine::Vec2 normalizedScreenPoint);
engine::Ray GetForwardRay(const engine::Camera& camera);
engine::Ray GetMouseRay(const engine::Camera& camera);

// Particles.
void Emit(engine::ParticleSystem& particleSystem, const engine::Vec3& position, const engine::Quat& rotation,
          int32_t count = 1);
void EnableEmission(engine::ParticleSystem& particleSystem);
void DisableEmission(engine::ParticleSystem& particleSystem);

// Navigation: not while a path is pending or farther than the stopping distance (an unknown
// or NaN distance is not arrived); then arrived without a path, or with one when standing
// exactly still.
bool HasArrivedAtDestination(const engine::NavAgent& agent);

// Rigid bodies. Constraints are BodyConstraints flags.
void SetConstraint(engine::Rigidbody& body, uint32_t constraint, bool enabled);
bool GetConstraint(const engine::Rigidbody& body, uint32_t constraint);
// The body of the outermost ancestor that has one; the body itself when none has.
engine::Rigidbody& GetRootBody(engine::Rigidbody& body);
// Turns the forward axis toward the direction; nothing is applied when the torque is NaN.
void AddAlignmentTorque(engine::Rigidbody& body, const engine::Vec3& targetDirection, float alignmentTorque,
                        engine::ForceMode forceMode);
// The same plus a roll back upright; NaN parts count as zero and the sum is always applied.
void AddAlignmentTorque(engine::Rigidbody& body, const engine::Vec3& targetDirection, float alignmentTorque,
                        float uprightingTorque, engine::ForceMode forceMode);
// Moves the velocity toward (target - centre of mass) * speed by at most maxDistance; true
// when the new speed covers the whole distance.
bool LerpTowards(engine::Rigidbody& body, const engine::Vec3& target, float speed,
                 float maxDistance = engine::math::kInfinity);
bool LerpTowards(engine::Rigidbody& body, const engine::Vec3& target, const engine::Vec3& worldPosition, float speed,
                 float maxDistance = engine::math::kInfinity);

// Renderers, lights and text. An index outside the array replaces nothing.
void SetMaterial(engine::Renderer& renderer, std::shared_ptr<engine::Material> material, int32_t index);
void SetSharedMaterial(engine::Renderer& renderer, std::shared_ptr<engine::Material> material, int32_t index);
// Throws ArgumentOutOfRange for an unknown light type.
bool IsPointInInfluenceArea(const engine::Light& light, const engine::Vec3& point);
// Width and height of the text in world units, measured over its UTF-16 units.
engine::Vec2 GetDimensions(const engine::TextMesh& textMesh);

// Hierarchy and objects.
std::vector<engine::Transform*> GetChildren(const engine::Transform& transform);
// From the component's own object to the root, the first component that is a T; objects
// not active in the hierarchy are passed over unless includeInactive.
template <class T>
T* GetComponentInParent(const engine::Component& component, bool includeInactive) {
    for (const engine::Transform* t = &component.GetTransform(); t; t = t->Parent()) {
        const engine::SceneObject& o = t->Owner();
        if (!includeInactive && !o.IsActiveInTree()) continue;
        if (T* found = o.Get<T>()) return found;
    }
    return nullptr;
}
// The scene name, then the names from the root down, joined by "/"; "NULL" when absent.
std::string GetPath(const engine::SceneObject* sceneObject);
std::string GetPath(const engine::Ref<engine::SceneObject>& sceneObject);
std::string GetPath(const engine::RaycastHit& hit);
std::string GetPath(const engine::Component& component);
// The engine's deferred destroy.
void SmartDestroy(const engine::Ref<engine::Object>& object);

}  // namespace Framework::MiscExtensions
