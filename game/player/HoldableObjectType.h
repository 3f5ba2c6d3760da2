#pragma once
// What the hands hold, weapon or not, with the numbers the hand rigs, the enemies' hands and
// the throw use per kind.
#include <cstdint>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"
#include "game/player/CameraShake.h"
#include "platform/math/Vec.h"

namespace Game {

// A hand of the player or of an enemy.
enum class Handedness : int32_t { Right = 0, Left = 1 };
ENGINE_ENUM(Handedness, "Game.Handedness", Right, Left)

class HoldableObjectType final : public Framework::ScriptableEnum {
    ENGINE_TYPE(HoldableObjectType, Framework::ScriptableEnum, "Game.HoldableObjectType");

public:
    int32_t AnimatorWeaponType = 0;
    // Camera-local metres: where a thrown or dropped item leaves the player's view.
    engine::Vec3 ThrowOffset{0.2f, -0.15f, 0.5f};
    CameraShake::SpringLoadData ThrowRecoil;
    Handedness EnemyHoldHand = Handedness::Right;
    engine::Vec3 EnemyHandPosition;
    // Angles in degrees.
    engine::Vec3 EnemyHandRotation;

    static engine::Ref<HoldableObjectType> Bat();
    static engine::Ref<HoldableObjectType> BeerBottle();
    static engine::Ref<HoldableObjectType> EnergyDrink();
    static engine::Ref<HoldableObjectType> Glock();
    static engine::Ref<HoldableObjectType> Grenade();
    static engine::Ref<HoldableObjectType> Plunger();
    static engine::Ref<HoldableObjectType> Shield();
    static engine::Ref<HoldableObjectType> Shotgun();
    static engine::Ref<HoldableObjectType> SnakeBucket();
    static engine::Ref<HoldableObjectType> Uzzi();
    static engine::Ref<HoldableObjectType> Wallet();
    static const std::vector<engine::Ref<HoldableObjectType>>& AllHoldableObjectTypes();
};

class HoldableObjectTypeMask final : public Framework::ScriptableEnumMask<HoldableObjectType> {
    ENGINE_TYPE(HoldableObjectTypeMask, engine::NoBase, "Game.HoldableObjectTypeMask");
};

}  // namespace Game
