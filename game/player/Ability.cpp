/*
 * Describes the abilities' tuning fields to the engine and runs the charge kick's zoom, which
 * StartKick sets and OnFrame moves toward its target.
 */
#include "game/player/Ability.h"

#include "framework/math/MathUtilsSmoothing.h"
#include "game/player/ChargeKickAbility.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

ENGINE_DESCRIBE(ShortAbility) { ENGINE_FIELD(_height); }
ENGINE_DESCRIBE(LowGravityAbility) {
    ENGINE_FIELD(_playerGravityMultiplier);
    ENGINE_FIELD(_jumpMultiplier);
    ENGINE_FIELD(_gravityMultiplier);
}

ENGINE_DESCRIBE(PowerKickAbility) {
    ENGINE_FIELD(EnemyKnockBackMultiplier);
    ENGINE_FIELD(PropKnockBackMultiplier);
    ENGINE_FIELD(DoorKnockBackMultiplier);
}

void ChargeKickAbility::StartKick() {
    SoundManager::EffectSoundBankExtenstions::Play(_chargeKickSound);
    // Setting the current value as well as the target puts the zoom at 1 at once; with the target
    // alone, OnFrame would have to move it there.
    _zoomIntensity = 1.0f;
    _targetZoomIntensity = 1.0f;
}

void ChargeKickAbility::OnFrame() {
    _zoomIntensity = Framework::MathUtils::Approach(_zoomIntensity, _targetZoomIntensity, 20.0f);
}

ENGINE_DESCRIBE(ChargeKickAbility) { ENGINE_FIELD(_chargeKickSound); }

}  // namespace Game
