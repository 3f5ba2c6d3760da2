/*
 * Carries out a blast as one pass over the colliders around a point, followed by the consequences
 * for what that pass gathered. Damage is dealt during the pass, while listeners and rigid bodies
 * are collected without duplicates and handled afterwards, listeners first. The player's camera
 * shake and shell shock come last and depend on distance alone, not on line of sight. Damage
 * callbacks may set off further blasts, so all working lists come from a stack indexed by nesting
 * depth.
 */
#include "game/player/Explosion.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "framework/engine/ColliderExtensions.h"
#include "framework/math/MathUtilsScalar.h"
#include "game/player/CameraShake.h"
#include "game/player/Damage.h"
#include "game/player/IDamagable.h"
#include "game/player/Influence.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {

// One call's working state. A blast set off inside another's damage step takes the next one,
// so each call behaves as if it ran alone; each depth is made once and reused.
struct Scratch {
    std::array<engine::Collider*, Explosion::kMaxColliders> colliders{};
    std::vector<IDamagable*> damagables;
    std::vector<engine::Rigidbody*> bodies;
    std::vector<IExplosionListener*> listeners;
    std::vector<IDamagable*> found;
    std::vector<engine::Rigidbody*> foundBodies;
    std::vector<IExplosionListener*> foundListeners;
};

// The entries are held by pointer because a nested blast may grow the vector. Its elements then
// move, but the Scratch objects the outer blasts are still using stay where they are.
std::vector<std::unique_ptr<Scratch>>& ScratchStack() {
    static std::vector<std::unique_ptr<Scratch>> stack;
    return stack;
}
int g_depth = 0;

// Claims the working state of the current depth for the length of one scope. The first blast uses
// entry 0, a blast inside its damage step uses entry 1, and leaving the scope frees the entry for
// the next blast at that depth. Copying is barred because a second destructor would lower the
// depth twice.
class DepthGuard {
public:
    DepthGuard() {
        auto& stack = ScratchStack();
        if (static_cast<int>(stack.size()) <= g_depth) stack.push_back(std::make_unique<Scratch>());
        scratch_ = stack[static_cast<size_t>(g_depth)].get();
        ++g_depth;
    }
    ~DepthGuard() { --g_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    Scratch& operator*() const noexcept { return *scratch_; }

private:
    Scratch* scratch_;
};

// Ignores null and keeps the order of first insertion. The search is linear.
template <class T>
void AddUnique(std::vector<T*>& set, T* value) {
    if (value && std::find(set.begin(), set.end(), value) == set.end()) set.push_back(value);
}

template <class T>
void AppendInParents(const engine::SceneObject& object, std::vector<T*>& out) {
    out.clear();
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) t->Owner().AppendAll(out);
}

void AppendSubtree(const engine::Transform& root, std::vector<engine::Rigidbody*>& out) {
    root.Owner().AppendAll(out);
    for (size_t i = 0; i < root.ChildCount(); ++i) AppendSubtree(root.Child(i), out);
}

}  // namespace

bool Explosion::IsColliderInLOS(const engine::Vec3& position, engine::Collider& collider, engine::Vec3& toCollider) {
    toCollider = Framework::ColliderExtensions::GetCenter(collider) - position;
    const float length = toCollider.Length();
    // A centre practically at the blast point has no usable direction, and dividing by its length
    // would blow up, so the zero vector stands in.
    const engine::Vec3 direction = length > 1e-5f ? toCollider / length : engine::Vec3();
    engine::RaycastHit hit;
    // The ray stops at the centre's distance, so obstacles behind the collider do not count.
    // Meeting nothing also means clear sight, since the collider's own layer need not be in the
    // blocking mask.
    if (engine::Physics::Raycast(position, direction, hit, length, LayerMasks::ThingsThatBlockExplosionLOS))
        return hit.collider == &collider;
    return true;
}

void Explosion::Explode(const engine::Vec3& position, engine::Component* damageSource, float playerDamage,
                        float enemyDamage) const {
    // Has to live until the end of the call, because listeners too may set off a blast while the
    // lists below are still being walked.
    const DepthGuard guard;
    Scratch& s = *guard;
    s.damagables.clear();
    s.bodies.clear();
    s.listeners.clear();
    const float R = DamageRadius;
    // The search reaches two units past the damage radius. With a radius of 5, something 6 away is
    // found and pushed but not hurt. The array holds 1000 colliders, and the count returned bounds
    // the loop.
    const int n = engine::Physics::OverlapSphereNonAlloc(position, R + ADDITIONAL_PHYSICS_RADIUS, s.colliders,
                                                         LayerMasks::ThingsThatAreAffectedByExplosions);
    const Damage damage(playerDamage, enemyDamage, DamageType::Explosion());
    for (int i = 0; i < n; ++i) {
        engine::Collider* collider = s.colliders[static_cast<size_t>(i)];
        engine::Vec3 toCollider;
        if (!IsColliderInLOS(position, *collider, toCollider)) continue;
        const auto* mesh = dynamic_cast<const engine::MeshCollider*>(collider);
        // A mesh that is not convex is measured against its bounding box, as exact closest-point
        // queries need a convex shape.
        const engine::Vec3 closest = mesh && !mesh->Convex() ? collider->ClosestPointOnBounds(position)
                                                             : collider->ClosestPoint(position);
        const engine::SceneObject& object = collider->Owner();
        // When the closest point falls on the object's own origin, within about 0.00001 units, the
        // distance to the collider's centre is used instead.
        const float distance = (closest - object.GetTransform().Position()).SqrLength() < 1e-10f
                                   ? toCollider.Length()
                                   : (closest - position).Length();
        if (distance < R) {
            AppendInParents(object, s.found);
            for (IDamagable* target : s.found) {
                // One target is often reached through several colliders. The first one in sight
                // and in range decides the hit point, and later ones are skipped.
                if (std::find(s.damagables.begin(), s.damagables.end(), target) != s.damagables.end()) continue;
                if (auto* component = dynamic_cast<engine::Component*>(target)) {
                    s.foundBodies.clear();
                    // The bodies below the target are gathered before it takes damage, since its
                    // reaction may rearrange or detach them.
                    AppendSubtree(component->GetTransform(), s.foundBodies);
                    for (engine::Rigidbody* body : s.foundBodies) AddUnique(s.bodies, body);
                }
                s.damagables.push_back(target);
                target->OnDamageTaken(damage, closest, toCollider, damageSource, collider);
            }
        }
        // This runs outside the radius test, so bodies in the outer ring are pushed too. Inactive
        // ones are included because the damage may yet switch them on; whether they are active is
        // checked just before the push.
        AddUnique(s.bodies, object.FindInParents<engine::Rigidbody>(engine::Inactive::Include));
        AppendInParents(object, s.foundListeners);
        for (IExplosionListener* listener : s.foundListeners) AddUnique(s.listeners, listener);
    }
    for (IExplosionListener* listener : s.listeners) listener->OnExplosionNearby(position, *this, damageSource);
    for (engine::Rigidbody* body : s.bodies) {
        const engine::SceneObject& object = body->Owner();
        if (!object.IsActiveInTree()) continue;
        // Enemies get three quarters of the push: a force of 20 becomes 15.
        const float force = object.Layer() == Layer::Enemy ? Force * 0.75f : Force;
        body->AddExplosionForce(force, position, R + ADDITIONAL_PHYSICS_RADIUS, 0.5f, engine::ForceMode::VelocityChange);
    }
    Player* player = dynamic_cast<Player*>(IPlayer::LevelPlayer());
    if (!player) return;
    const float d = (Player::CameraPosition() - position).Length();
    // Full strength at the radius plus 5, none at the radius plus 12. For a radius of 5 that is 1
    // at 10 units, 0.5 at 13.5 and 0 at 17.
    const float k = Framework::MathUtils::Map(d, R + MIN_ADDITIONAL_SHELLSHOCK_RADIUS,
                                              R + MAX_ADDITIONAL_SHELLSHOCK_RADIUS, 1.0f, 0.0f);
    // Inside this class the plain name CameraShake means the float member, so the component type
    // needs its namespace.
    if (PlayerCamera* camera = player->Camera())
        if (Game::CameraShake* shake = camera->GetCameraShake()) shake->AddShake(k * CameraShake, 0.5f);
    player->AddInfluence(Influence::Shellshock(), k);
}

ENGINE_DESCRIBE(Explosion) {
    ENGINE_FIELD(DoorOpeningRadius);
    ENGINE_FIELD(DamageRadius);
    ENGINE_FIELD(Force);
    ENGINE_FIELD(CameraShake);
}

}  // namespace Game
