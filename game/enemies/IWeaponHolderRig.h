#pragma once
// A rig that holds a weapon and plays its shot.
#include "platform/reflect/Reflect.h"

namespace Game {

class IWeaponHolderRig {
    ENGINE_INTERFACE(IWeaponHolderRig, "Game.IWeaponHolderRig");

public:
    virtual ~IWeaponHolderRig() = default;
    virtual void FireWeapon() = 0;
    // Height above the enemy's feet that it aims from.
    virtual float GetAimHeight() const = 0;
};

}  // namespace Game
