#pragma once
// A rig that plays a surprise.
#include "platform/reflect/Reflect.h"

namespace Game {

class ISurprisableRig {
    ENGINE_INTERFACE(ISurprisableRig, "Game.ISurprisableRig");

public:
    virtual ~ISurprisableRig() = default;
    virtual void Surprise() = 0;
    // The enemy-state type the enemy changes to when surprised.
    virtual const engine::TypeInfo* GetSurpriseState() const = 0;
};

}  // namespace Game
