#pragma once
// Opens the occlusion portal on its object while the player stands in its trigger.
#include "platform/render/OcclusionPortal.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class DoorOcclusion final : public engine::Behaviour {
    ENGINE_TYPE(DoorOcclusion, engine::Behaviour, "Game.DoorOcclusion");

public:
    static constexpr const char* kPlayerTag = "Player";

    engine::Ref<engine::OcclusionPortal> portal;
    bool isTrigger = false;

protected:
    void OnCreate() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;
};

// Turns the arm to face the target each frame, world up as its up.
class DoorMechanism_behavior final : public engine::Behaviour {
    ENGINE_TYPE(DoorMechanism_behavior, engine::Behaviour, "Game.DoorMechanism_behavior");

public:
    engine::Ref<engine::Transform> arm;
    engine::Ref<engine::Transform> target;
    float Damping = 0.0f;

protected:
    void OnFrame() override;
};

}  // namespace Game
