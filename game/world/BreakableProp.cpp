/*
 * Breaks props and passes the news on. A prop's Break settles what becomes of its pieces or its
 * body and raises OnBreak last; GangPlanks connects to that signal on its child props and so
 * breaks with the first of them. The broken flag in each class turns later calls into no-ops.
 */
#include "game/world/BreakableProp.h"

#include "platform/nav/NavObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {

// Compared with a squared length, so a force shorter than about 0.00001 counts as none.
constexpr float kNoForceSqr = 1e-10f;

}  // namespace

void BreakableProp::OnDamageTaken(const Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*,
                                  engine::Collider*) {}

void BreakableProp::Break(const engine::Vec3& breakForce) {
    if (_isBroken) return;
    // Set before any other work, so a call that comes back in during the break ends at the test
    // above.
    _isBroken = true;
    SoundManager::EffectSoundBankExtenstions::Play(_breakSound, GetTransform().Position());
    if (!_brokenObjects.empty()) {
        const bool push = breakForce.SqrLength() >= kNoForceSqr;
        for (const engine::Ref<engine::SceneObject>& piece : _brokenObjects) {
            engine::SceneObject* o = piece.TryGet();
            if (!o) continue;
            o->SetActive(true);
            // The owner is destroyed below, so a piece parented to it has to be detached first;
            // keeping the world pose leaves it where it stood.
            o->GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
            // Each body gets the whole force, not a share of it: a piece with two bodies takes it
            // twice.
            if (push)
                for (engine::Rigidbody* body : o->FindAllInChildren<engine::Rigidbody>(engine::Inactive::Include))
                    body->AddForce(breakForce, engine::ForceMode::Impulse);
        }
        engine::Destroy(engine::Ref<engine::Object>(&Owner()));
    } else if (engine::Rigidbody* body = Owner().Get<engine::Rigidbody>()) {
        body->SetKinematic(false);
        body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousDynamic);
    }
    OnBreak.Raise();
}

void GangPlanks::OnCreate() {
    for (BreakableProp* prop : Owner().FindAllInChildren<BreakableProp>(engine::Inactive::Include))
        _breakables.emplace_back(prop);
    if (engine::NavObstacle* obstacle = Owner().FindInChildren<engine::NavObstacle>(engine::Inactive::Include)) {
        _obstacle = obstacle;
        // Off while the planks hold; Break switches it on.
        obstacle->SetEnabled(false);
    }
    for (const engine::Ref<BreakableProp>& prop : _breakables) prop->OnBreak.Connect(engine::Ref<GangPlanks>(this), &GangPlanks::Break);
}

void GangPlanks::Break() {
    if (_isBroken) return;
    _isBroken = true;
    if (engine::NavObstacle* obstacle = _obstacle.TryGet()) obstacle->SetEnabled(true);
    if (engine::Collider* collider = _navMeshCollider.TryGet())
        engine::Destroy(engine::Ref<engine::Object>(&collider->Owner()));
}

ENGINE_DESCRIBE(BreakableProp) {
    ENGINE_FIELD(_brokenObjects);
    ENGINE_FIELD(_breakSound);
    ENGINE_METHOD(Break);
    type.Implements<IDamagable>();
}

ENGINE_DESCRIBE(GangPlanks) {
    ENGINE_FIELD(_navMeshCollider);
    ENGINE_METHOD(Break);
}

}  // namespace Game
