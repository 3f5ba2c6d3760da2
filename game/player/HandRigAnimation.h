#pragma once
// The custom hand animations: each names the item rig that plays along and the animator
// trigger that starts it.
#include <string>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"
#include "platform/math/Curve.h"

namespace Game {

class HoldableObjectType;

class HandRigAnimation final : public Framework::ScriptableEnum {
    ENGINE_TYPE(HandRigAnimation, Framework::ScriptableEnum, "Game.HandRigAnimation");

public:
    // The item rig shown while the animation plays.
    engine::Ref<HoldableObjectType> PropRig;
    // The hands' animator trigger that starts it.
    std::string HandRigAnimationTrigger;
    engine::Curve BlendShapeCurve;

    static engine::Ref<HandRigAnimation> LookAtWallet();
    static engine::Ref<HandRigAnimation> DrinkBeer();
    static engine::Ref<HandRigAnimation> DrinkEnergyDrink();
    static const std::vector<engine::Ref<HandRigAnimation>>& AllHandRigAnimations();
};

class HandRigAnimationMask final : public Framework::ScriptableEnumMask<HandRigAnimation> {
    ENGINE_TYPE(HandRigAnimationMask, engine::NoBase, "Game.HandRigAnimationMask");
};

}  // namespace Game
