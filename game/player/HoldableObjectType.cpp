/*
 * Defines the named kinds of holdable object, the list of them all, and the per-kind fields for
 * animation, throwing and enemy hands.
 */
#include "game/player/HoldableObjectType.h"

#include "game/state/NamedValue.h"

namespace Game {

// The accessor and the quoted name can differ, as in BeerBottle and "Beer Bottle".
GAME_NAMED_VALUE(HoldableObjectType, Bat, "Bat")
GAME_NAMED_VALUE(HoldableObjectType, BeerBottle, "Beer Bottle")
GAME_NAMED_VALUE(HoldableObjectType, EnergyDrink, "Energy Drink")
GAME_NAMED_VALUE(HoldableObjectType, Glock, "Glock")
GAME_NAMED_VALUE(HoldableObjectType, Grenade, "Grenade")
GAME_NAMED_VALUE(HoldableObjectType, Plunger, "Plunger")
GAME_NAMED_VALUE(HoldableObjectType, Shield, "Shield")
GAME_NAMED_VALUE(HoldableObjectType, Shotgun, "Shotgun")
GAME_NAMED_VALUE(HoldableObjectType, SnakeBucket, "Snake Bucket")
GAME_NAMED_VALUE(HoldableObjectType, Uzzi, "Uzzi")
GAME_NAMED_VALUE(HoldableObjectType, Wallet, "Wallet")
GAME_ALL_VALUES(HoldableObjectType, AllHoldableObjectTypes)

ENGINE_DESCRIBE(HoldableObjectType) {
    // The quoted alias differs from the member's name, so renaming the member must leave the
    // string alone.
    ENGINE_FIELD_ALIAS(AnimatorWeaponType, "AnimatorTypeIndex");
    ENGINE_FIELD(ThrowOffset);
    ENGINE_FIELD(ThrowRecoil);
    ENGINE_FIELD(EnemyHoldHand);
    // The aliases say right hand, but EnemyHoldHand can also choose the left.
    ENGINE_FIELD_ALIAS(EnemyHandPosition, "EnemyRightHandPosition");
    ENGINE_FIELD_ALIAS(EnemyHandRotation, "EnemyRightHandRotation");
}
ENGINE_DESCRIBE(HoldableObjectTypeMask) { HoldableObjectTypeMask::DescribeMaskFields(type); }

}  // namespace Game
