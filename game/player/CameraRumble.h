#pragma once
// A noise rumble of an object's local pose around where it started.
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class CameraRumble final : public engine::Behaviour {
    ENGINE_TYPE(CameraRumble, engine::Behaviour, "Game.CameraRumble");

public:
    engine::Vec3 _positionStrength;
    // Degrees per axis.
    engine::Vec3 _rotationStrength;
    float _rumbleSpeed = 0.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Vec3 _defaultLocalPosition;
    engine::Quat _defaultLocalRotation;
    float _perlinX = 0.0f;
    float _perlinY = 0.0f;
};

}  // namespace Game
