#pragma once
// Makes a bone trail its parent-relative rest pose smoothly, never more than 0.05 m behind.
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class AntiJitterBone final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(AntiJitterBone, engine::Behaviour, "Game.AntiJitterBone");

public:
    AntiJitterBone() = default;
    AntiJitterBone(const AntiJitterBone&) = default;

    static constexpr float kMaxLag = 0.05f;

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    engine::Vec3 _positionOffset;
    engine::Quat _rotationOffset = engine::Quat::Identity();
    engine::Vec3 _position;
    engine::Quat _rotation = engine::Quat::Identity();
};

}  // namespace Game
