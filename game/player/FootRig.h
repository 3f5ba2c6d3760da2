#pragma once
// The player's legs: the kick rig. For now it takes the kick input: a held kick charges the
// charge kick (with the charge-kick ability) or stamps the input on every held frame, and a
// release stamps it; the kick itself picks the stamps up.
#include "platform/reflect/Reflect.h"
#include "platform/scene/Component.h"

namespace Game {

class Player;

class FootRig final : public engine::Behaviour {
    ENGINE_TYPE(FootRig, engine::Behaviour, "Game.FootRig");

public:
    static constexpr float MIN_CHARGE_TIME = 0.35f;

    FootRig() = default;
    FootRig(const FootRig& other) : engine::Behaviour(other) {}

    // Every frame the kick input is held.
    void HoldAttack();
    // When the kick input is released.
    void ReleaseAttack();
    // The kick has been held past the minimum charge time.
    bool IsChargingKick() const noexcept { return _chargeTimer > MIN_CHARGE_TIME; }

    // Real time of the last kick input stamp.
    float LastAttackInputTime() const noexcept { return _lastAttackInputTime; }
    float ChargeTimer() const noexcept { return _chargeTimer; }
    float CooldownTimer() const noexcept { return _cooldownTimer; }

protected:
    void OnCreate() override;

private:
    engine::Ref<Player> _player;
    float _cooldownTimer = 0.0f;
    float _lastAttackInputTime = -1000.0f;
    float _chargeTimer = 0.0f;
};

}  // namespace Game
