#pragma once
// Trigger zones that hurt what enters them once, or continuously at a rate per second, and the
// scene's damage manager that gathers one frame of continuous harm and applies it after the
// frame's per-frame steps: one instance per target and damage type, at the strongest rates.
#include <vector>

#include "framework/engine/Singleton.h"
#include "game/player/Damage.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Collider;
}

namespace Game {

class IDamagable;

class DamageVolume final : public engine::Behaviour {
    ENGINE_TYPE(DamageVolume, engine::Behaviour, "Game.DamageVolume");

public:
    const Game::Damage& GetDamage() const noexcept { return _damage; }
    const std::vector<engine::Ref<engine::Collider>>& CollidersInContact() const noexcept { return _collidersInContact; }

    // Amounts per second for continuous harm.
    Game::Damage _damage;

protected:
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;
    void OnFrame() override;

private:
    std::vector<engine::Ref<engine::Collider>> _collidersInContact;
    std::vector<IDamagable*> _scratch;
    bool _reportedNoManager = false;
};

class DamageManager final : public Framework::SingletonBehaviour<DamageManager> {
    ENGINE_TYPE_NO_MEMBERS(DamageManager, engine::Behaviour, "Game.DamageManager");

public:
    struct VolumeDamageInstance {
        IDamagable* Target = nullptr;
        Game::Damage Damage;
        engine::Ref<engine::Collider> Collider;
        engine::Ref<DamageVolume> Volume;
    };

    // One frame's continuous harm of the volume on everything damageable reached through the
    // collider that the volume's damage may hurt.
    void RegisterVolumeDamage(DamageVolume& volume, engine::Collider& collider);

    // The instances recorded this frame, in registration order.
    const std::vector<VolumeDamageInstance>& Instances() const noexcept { return _instances; }

protected:
    void OnLateFrame() override;

private:
    // Targets in first-registration order, and every target's instances in order; kept flat so
    // a frame in steady state allocates nothing.
    std::vector<IDamagable*> _targets;
    std::vector<VolumeDamageInstance> _instances;
    std::vector<IDamagable*> _scratch;
};

// The damageable components of the collider's object and its ancestors, nearest first,
// appended to `out` after it is emptied.
void FindDamagables(const engine::Collider& collider, std::vector<IDamagable*>& out);

}  // namespace Game
