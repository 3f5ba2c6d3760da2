#pragma once
// Liquid that sloshes: while its renderer is seen, the object's motion feeds a decaying sine
// wobble that its own material copy gets as "_WobbleX" and "_WobbleZ".
#include "platform/math/Vec.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class WorbleEffect final : public engine::Behaviour {
    ENGINE_TYPE(WorbleEffect, engine::Behaviour, "Game.WorbleEffect");

public:
    float WobbleAmountX() const noexcept { return wobbleAmountX; }
    float WobbleAmountZ() const noexcept { return wobbleAmountZ; }

    float MaxWobble = 0.03f;
    float WobbleSpeed = 1.0f;
    float Recovery = 1.0f;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Renderer> rend;
    engine::Vec3 lastPos;
    engine::Vec3 velocity;
    engine::Vec3 lastRot;
    engine::Vec3 angularVelocity;
    float wobbleAmountX = 0.0f;
    float wobbleAmountZ = 0.0f;
    float wobbleAmountToAddX = 0.0f;
    float wobbleAmountToAddZ = 0.0f;
    float pulse = 0.0f;
    float time = 0.5f;
};

}  // namespace Game
