#pragma once
// With this ability each kick may place a trip mine where its sweep meets a surface.
#include "game/player/Ability.h"
#include "platform/assets/SceneFile.h"
#include "platform/math/Vec.h"

namespace engine {
class Collider;
}

namespace Game {

class TripMine;

class TripMineKickAbility final : public Ability {
    ENGINE_TYPE(TripMineKickAbility, Ability, "Game.TripMineKickAbility");

public:
    // Makes a mine at the position facing along the normal, attached to the collider's object
    // keeping its world pose; null (with an error line) when the template holds no mine.
    TripMine* PlaceMine(engine::Collider& collider, const engine::Vec3& position, const engine::Vec3& surfaceNormal);

    engine::Ref<engine::Template> _tripMineTemplate;
};

}  // namespace Game
