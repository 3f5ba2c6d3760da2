#include "game/player/FootRig.h"

#include "game/player/ChargeKickAbility.h"
#include "game/player/Player.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void FootRig::OnCreate() { _player = Owner().FindInParents<Player>(engine::Inactive::Include); }

void FootRig::HoldAttack() {
    const Player* player = _player.TryGet();
    if (player != nullptr && player->HasAbility<ChargeKickAbility>()) {
        if (_cooldownTimer > 0.0f) return;
        _chargeTimer += engine::Time::Step();
        if (_chargeTimer > MIN_CHARGE_TIME) _lastAttackInputTime = engine::Time::UnscaledNow();
        return;
    }
    _lastAttackInputTime = engine::Time::UnscaledNow();
}

void FootRig::ReleaseAttack() { _lastAttackInputTime = engine::Time::UnscaledNow(); }

ENGINE_DESCRIBE(FootRig) {
    ENGINE_METHOD(HoldAttack);
    ENGINE_METHOD(ReleaseAttack);
}

}  // namespace Game
