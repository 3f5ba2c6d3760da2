#pragma once
// Skeleton props: they hang together (every body kinematic) until something but toxic waste
// hits them or a ceiling pipe drops them, then collapse into loose bones. Props carried by a
// skeleton fall with it.
#include "game/player/IDamagable.h"
#include "game/world/ICullable.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/Signal.h"

namespace engine {
class Rigidbody;
}

namespace Game {

class Skeleton final : public engine::Behaviour, public IDamagable, public ICullable {
    ENGINE_TYPE(Skeleton, engine::Behaviour, "Game.Skeleton");

public:
    Skeleton() = default;
    Skeleton(const Skeleton& other) : engine::Behaviour(other), _chestBody(other._chestBody) {}

    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    engine::Vec3 GetCullingPosition() override;
    float GetCullingRadius() override { return 3.0f; }
    void OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) override;

    // Frees every body on and below it, drops its own object's body and raises OnDisrupt.
    void Disrupt();

    engine::Ref<engine::Rigidbody> _chestBody;
    engine::Signal<> OnDisrupt;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

// An object a skeleton carries: a child of it that falls loose when it collapses.
class SkeletonProp final : public engine::Behaviour {
    ENGINE_TYPE(SkeletonProp, engine::Behaviour, "Game.SkeletonProp");

public:
    SkeletonProp() = default;
    SkeletonProp(const SkeletonProp& other) : engine::Behaviour(other), _skeleton(other._skeleton) {}

    engine::Ref<Skeleton> _skeleton;

protected:
    void OnCreate() override;

private:
    void OnSkeletonDisrupted();

    engine::Ref<engine::Rigidbody> _body;
};

}  // namespace Game
