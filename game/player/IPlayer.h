#pragma once
// What the player's own pieces (its health, the weapons it holds, its camera rig) ask of the
// player they belong to. The player component implements it; the pieces find it on their
// object or among their ancestors, or take the level's player.
#include "platform/reflect/Reflect.h"

namespace engine {
class Component;
}

namespace Game {

class Health;
class Weapon;

class IPlayer {
    ENGINE_INTERFACE(IPlayer, "Game.IPlayer");

public:
    virtual ~IPlayer() = default;

    // Within the grace period after the last lost life.
    virtual bool ShouldIgnoreDamageThisFrame() const = 0;
    // Takes one life for a hit from `source`; true when none is left.
    virtual bool ConsumeLife(engine::Component* source) = 0;
    // Picks the weapon up when the hands, the weapon and the line of sight allow it.
    virtual void TryPickupWeapon(Weapon& weapon) = 0;
    // The player's health; null while it has none.
    virtual Health* PlayerHealth() const = 0;

    // The level's player: the first active one; null without one.
    static IPlayer* LevelPlayer();
    // The component that implements it (the player sits on the root of its tree).
    static engine::Component& AsComponent(IPlayer& player);
};

}  // namespace Game
