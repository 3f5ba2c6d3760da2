#pragma once
// A vending machine that drops drinks when kicked: one drink per kick, a burst of seven on
// every third counted kick. Kicks while drinks are still coming out are ignored.
#include "framework/math/FloatRange.h"
#include "game/player/IDamagable.h"
#include "platform/assets/SceneFile.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace Game {

class VendingMachine final : public engine::Behaviour, public IKickListener {
    ENGINE_TYPE(VendingMachine, engine::Behaviour, "Game.VendingMachine");

public:
    static constexpr int32_t kBurstDrinks = 7;
    static constexpr float kFirstDrinkDelay = 0.5f;
    static constexpr float kDrinkInterval = 0.2f;

    VendingMachine() = default;
    VendingMachine(const VendingMachine& other);

    void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                  engine::Collider* collider) override;

    int32_t KickCounter() const noexcept { return _kickCounter; }
    bool IsDispensing() const noexcept { return _drinkRoutine.IsRunning(); }

    engine::Ref<engine::Template> _drinkTemplate;
    engine::Ref<engine::Transform> _drinkSpawnPoint;
    Framework::FloatRange _drinkSpawnForce{1.0f, 2.0f};
    Framework::FloatRange _drinkSpawnTorque{1.0f, 2.0f};
    engine::Ref<SoundManager::EffectSoundBank> _drinkSpawnSound;

private:
    static engine::Routine SpawnDrinks(engine::Ref<VendingMachine> self, int32_t count);
    void SpawnDrink();

    int32_t _kickCounter = 0;
    engine::RoutineHandle _drinkRoutine;
};

}  // namespace Game
