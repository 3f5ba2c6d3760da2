#pragma once
// A toilet: every hit on it, of any kind, counts for the toilet achievement. It never changes.
#include "game/player/IDamagable.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class Toilet final : public engine::Behaviour, public IDamagable {
    ENGINE_TYPE(Toilet, engine::Behaviour, "Game.Toilet");

public:
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
};

}  // namespace Game
