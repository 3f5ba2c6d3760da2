#pragma once
// A telephone answering machine whose button is kicked to play a message: the first kick
// tries to fire the trigger and turns the button off; once fired, kicks knock the machine
// away like a loose prop. Until then its flare pulses; after, the flare is off.
#include <memory>

#include "game/player/IDamagable.h"
#include "game/world/Trigger.h"

namespace engine {
class LensFlare;
class Material;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace Game {

class PhysicsObject;

class AnsweringMachine final : public Trigger, public IKickListener, public IDrawTriggerGizmos {
    ENGINE_TYPE(AnsweringMachine, Trigger, "Game.AnsweringMachine");

public:
    AnsweringMachine() = default;
    AnsweringMachine(const AnsweringMachine& other)
        : Trigger(other), _buttonRenderer(other._buttonRenderer), _buttonOffMaterial(other._buttonOffMaterial) {}

    std::string GetDescription() const override { return "Answering Machine"; }
    void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                  engine::Collider* collider) override;
    // A dotted line at the machine.
    std::vector<TriggerGizmo> GetTriggerGizmos() const override;

    // The button; its material at index 1 becomes the off material at the first kick.
    engine::Ref<engine::Renderer> _buttonRenderer;
    std::shared_ptr<engine::Material> _buttonOffMaterial;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::LensFlare> _flare;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<PhysicsObject> _physicsObject;
};

}  // namespace Game
