/*
 * Computes how strongly each camera effect applies to a player in a given post-processing state,
 * from ability values and influence levels. The effects are named shared values, and GetWeight
 * tells them apart by identity. The set of states an effect is active in is stored as a count and
 * bytes, which are turned into a mask after loading and back before writing. The volume component
 * looks up the camera rig above it on creation and the player on the first frame.
 */
#include "game/player/PlayerCameraEffect.h"

#include <utility>

#include "game/player/BulletTimeAbility.h"
#include "game/player/ChargeKickAbility.h"
#include "game/player/Influence.h"
#include "game/player/Player.h"
#include "game/state/NamedValue.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"

namespace Game {

GAME_NAMED_VALUE(PlayerCameraEffect, BulletTime, "Bullet Time")
GAME_NAMED_VALUE(PlayerCameraEffect, ChargeKick, "Charge Kick")
GAME_NAMED_VALUE(PlayerCameraEffect, Dead, "Dead")
GAME_NAMED_VALUE(PlayerCameraEffect, Drunk, "Drunk")
GAME_NAMED_VALUE(PlayerCameraEffect, Normal, "Normal")
GAME_NAMED_VALUE(PlayerCameraEffect, Paused, "Paused")
GAME_NAMED_VALUE(PlayerCameraEffect, Shellshock, "Shellshock")
GAME_NAMED_VALUE(PlayerCameraEffect, Sugar, "Sugar")
GAME_ALL_VALUES(PlayerCameraEffect, AllPlayerCameraEffects)

float PlayerCameraEffect::GetWeight(const Player& player, PlayerCamera::PostProcessingState state) const {
    // The mask comes first: an effect not enabled for this state weighs 0 whatever the player's
    // condition.
    if (!ActiveStates.GetEnumFlag(state)) return 0.0f;
    const PlayerCameraEffect* self = this;
    if (self == ChargeKick().TryGet()) {
        const ChargeKickAbility* ability = player.GetAbility<ChargeKickAbility>();
        // All or nothing: any zoom above 0.01 gives full weight.
        return ability != nullptr && ability->ZoomIntensity() > 0.01f ? 1.0f : 0.0f;
    }
    if (self == Shellshock().TryGet()) return player.GetInfluenceLevel(Influence::Shellshock());
    // Doubled and clamped, so a level of 0.3 gives 0.6 and the effect is already full at 0.5.
    if (self == Sugar().TryGet()) return engine::math::Saturate(2.0f * player.GetInfluenceLevel(Influence::Sugar()));
    if (self == Drunk().TryGet()) return player.GetInfluenceLevel(Influence::Alcohol());
    if (self == BulletTime().TryGet()) {
        const BulletTimeAbility* ability = player.GetAbility<BulletTimeAbility>();
        return ability != nullptr ? ability->PostProcessLevel() : 0.0f;
    }
    // Normal takes what the strongest replacing effect leaves: with replacing weights of 0.3 and
    // 0.6 it gets 0.4. Normal itself must not have ReplacesNormalState set, because the loop would
    // then call back into this branch without end.
    if (self == Normal().TryGet()) {
        float strongest = 0.0f;
        for (const engine::Ref<PlayerCameraEffect>& effect : AllPlayerCameraEffects())
            if (effect && effect->ReplacesNormalState)
                strongest = engine::math::Max(strongest, effect->GetWeight(player, state));
        return 1.0f - strongest;
    }
    // Effects without a rule of their own, such as Dead and Paused, apply fully whenever the mask
    // admits the state.
    return 1.0f;
}

void PlayerCameraEffect::AfterLoad() {
    std::vector<uint8_t> bytes;
    bytes.reserve(_activeStatesBytes.size());
    // The bytes are stored as 32-bit integers, and only the low eight bits of each are kept.
    for (const int32_t b : _activeStatesBytes) bytes.push_back(static_cast<uint8_t>(b & 0xFF));
    ActiveStates = Framework::BitMask::FromStored(_activeStatesCount, std::move(bytes));
}

// The reverse of AfterLoad; it must run before a write, or changes to ActiveStates would not reach
// the stored fields.
void PlayerCameraEffect::PrepareForWrite() {
    _activeStatesCount = ActiveStates.NumFlags();
    _activeStatesBytes.assign(ActiveStates.StoredBytes().begin(), ActiveStates.StoredBytes().end());
}

void PlayerCameraPostprocessVolume::OnCreate() {
    _playerCamera = Owner().FindInParents<PlayerCamera>(engine::Inactive::Include);
}

void PlayerCameraPostprocessVolume::OnFirstFrame() { _player = Player::Instance(); }

ENGINE_DESCRIBE(PlayerCameraEffect) {
    // The mask is not described itself; only its count and bytes are.
    ENGINE_FIELD_ALIAS(_activeStatesCount, "ActiveStatesCount");
    ENGINE_FIELD_ALIAS(_activeStatesBytes, "ActiveStatesBytes");
    ENGINE_FIELD(RequiresMaxQuality);
    ENGINE_FIELD(ReplacesNormalState);
    ENGINE_FIELD(TransitionSpeed);
}
ENGINE_DESCRIBE(PlayerCameraEffectMask) { PlayerCameraEffectMask::DescribeMaskFields(type); }
ENGINE_DESCRIBE(PlayerCameraPostprocessVolume) { ENGINE_FIELD(_effect); }

}  // namespace Game
