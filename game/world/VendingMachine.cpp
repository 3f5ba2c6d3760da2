/*
 * A kick starts a timed run of drinks. OnKicked sets the size of the run from the kick counter and
 * stores the handle of the SpawnDrinks routine; while that handle is running, further kicks return
 * before the counter moves. SpawnDrinks does the waiting and calls SpawnDrink for each drink.
 */
#include "game/world/VendingMachine.h"

#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

// The kick counter and routine handle are left out, so a copy starts counting at zero with no run
// in progress.
VendingMachine::VendingMachine(const VendingMachine& other)
    : engine::Behaviour(other),
      _drinkTemplate(other._drinkTemplate),
      _drinkSpawnPoint(other._drinkSpawnPoint),
      _drinkSpawnForce(other._drinkSpawnForce),
      _drinkSpawnTorque(other._drinkSpawnTorque),
      _drinkSpawnSound(other._drinkSpawnSound) {}

void VendingMachine::OnKicked(const PlayerMeleeAttack&, const engine::Vec3&, const engine::Vec3&, engine::Collider*) {
    if (_drinkRoutine.IsRunning()) return;
    // Tested before the increment: counter values 0 and 1 give one drink, 2 gives seven, 3 gives
    // one again.
    const int32_t count = _kickCounter % 3 == 2 ? kBurstDrinks : 1;
    ++_kickCounter;
    _drinkRoutine = StartRoutine(SpawnDrinks(this, count));
}

void VendingMachine::SpawnDrink() {
    const engine::Template* drink = _drinkTemplate.TryGet();
    const engine::Transform* point = _drinkSpawnPoint.TryGet();
    if (!drink || !point) return;
    const engine::Ref<engine::SceneObject> made = drink->Instantiate(point->Position(), point->Rotation());
    if (engine::SceneObject* o = made.TryGet()) {
        o->GetTransform().Rotate(engine::Vec3::Up(), engine::Random::Range(0.0f, 360.0f), engine::Space::Self);
        if (engine::Rigidbody* body = o->FindInChildren<engine::Rigidbody>(engine::Inactive::Include)) {
            // The push follows the spawn point's forward axis, so the drink's random turn does not
            // change where it flies.
            body->AddForce(point->Forward() * _drinkSpawnForce.ChooseRandom(), engine::ForceMode::Impulse);
            body->AddRelativeTorque(engine::Random::PointOnUnitSphere() * _drinkSpawnTorque.ChooseRandom(),
                                    engine::ForceMode::Impulse);
        }
    }
    SoundManager::EffectSoundBankExtenstions::Play(_drinkSpawnSound, point->Position());
}

// Static, holding a reference instead of `this`, because the machine may be gone after a wait. A
// burst takes about 0.5 + 7 * 0.2 = 1.9 seconds, since a wait follows the last drink too.
engine::Routine VendingMachine::SpawnDrinks(engine::Ref<VendingMachine> self, int32_t count) {
    co_yield engine::WaitSeconds{kFirstDrinkDelay};
    for (int32_t i = 0; i < count; ++i) {
        if (!self) co_return;
        self->SpawnDrink();
        co_yield engine::WaitSeconds{kDrinkInterval};
    }
    if (VendingMachine* machine = self.TryGet()) machine->_drinkRoutine = {};
}

ENGINE_DESCRIBE(VendingMachine) {
    ENGINE_FIELD(_drinkTemplate);
    ENGINE_FIELD(_drinkSpawnPoint);
    ENGINE_FIELD(_drinkSpawnForce);
    ENGINE_FIELD(_drinkSpawnTorque);
    ENGINE_FIELD(_drinkSpawnSound);
    type.Implements<IKickListener>();
}

}  // namespace Game
