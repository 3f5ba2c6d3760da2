/*
 * Defines the named hand animations, the list of them all, and the fields that describe each one.
 */
#include "game/player/HandRigAnimation.h"

#include "game/player/HoldableObjectType.h"
#include "game/state/NamedValue.h"

namespace Game {

// Each line pairs an accessor declared in the header with its quoted name, so a new animation
// needs both.
GAME_NAMED_VALUE(HandRigAnimation, LookAtWallet, "Look At Wallet")
GAME_NAMED_VALUE(HandRigAnimation, DrinkBeer, "Drink Beer")
GAME_NAMED_VALUE(HandRigAnimation, DrinkEnergyDrink, "Drink Energy Drink")

GAME_ALL_VALUES(HandRigAnimation, AllHandRigAnimations)

ENGINE_DESCRIBE(HandRigAnimation) {
    ENGINE_FIELD(PropRig);
    ENGINE_FIELD(HandRigAnimationTrigger);
    ENGINE_FIELD(BlendShapeCurve);
}
ENGINE_DESCRIBE(HandRigAnimationMask) { HandRigAnimationMask::DescribeMaskFields(type); }

}  // namespace Game
