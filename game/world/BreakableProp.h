#pragma once
// A prop that can shatter: its pieces fly loose with the break force and the prop goes, or,
// without pieces, it turns into a free body. Gang planks are built from such props: the first
// one that breaks opens the navigation obstacle and removes the planks' walkable collider.
// Nothing in play breaks them yet: hits and contacts leave a breakable prop as it is.
#include <vector>

#include "game/player/IDamagable.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/Signal.h"
#include "sound/SoundBank.h"

namespace engine {
class NavObstacle;
}

namespace Game {

class BreakableProp final : public engine::Behaviour, public IDamagable {
    ENGINE_TYPE(BreakableProp, engine::Behaviour, "Game.BreakableProp");

public:
    static constexpr float COLLISION_DAMAGE = 100.0f;
    static constexpr float MIN_DAMAGE_VELOCITY = 8.0f;
    static constexpr float MIN_DAMAGE_VELOCITY_SQR = 64.0f;

    BreakableProp() = default;
    BreakableProp(const BreakableProp& other)
        : engine::Behaviour(other), _brokenObjects(other._brokenObjects), _breakSound(other._breakSound) {}

    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    // Once: the break sound; the pieces shown loose, pushed by the force, and the prop gone;
    // or, without pieces, its own body set free. Then OnBreak.
    void Break(const engine::Vec3& breakForce);

    bool IsBroken() const noexcept { return _isBroken; }

    std::vector<engine::Ref<engine::SceneObject>> _brokenObjects;
    engine::Ref<SoundManager::EffectSoundBank> _breakSound;
    engine::Signal<> OnBreak;

private:
    bool _isBroken = false;
};

class GangPlanks final : public engine::Behaviour {
    ENGINE_TYPE(GangPlanks, engine::Behaviour, "Game.GangPlanks");

public:
    GangPlanks() = default;
    GangPlanks(const GangPlanks& other) : engine::Behaviour(other), _navMeshCollider(other._navMeshCollider) {}

    // Once: the obstacle blocks the way and the walkable collider's object goes.
    void Break();

    bool IsBroken() const noexcept { return _isBroken; }
    const std::vector<engine::Ref<BreakableProp>>& Breakables() const noexcept { return _breakables; }

    engine::Ref<engine::Collider> _navMeshCollider;

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<BreakableProp>> _breakables;
    engine::Ref<engine::NavObstacle> _obstacle;
    bool _isBroken = false;
};

}  // namespace Game
