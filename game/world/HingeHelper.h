#pragma once
// A level-editor tool that sets up a hinge joint on its object: axis, anchor, connected body,
// a weak closing motor, limits and breaking.
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

enum class HingeDirection : int32_t { X = 0, Y = 1, Z = 2, NegativeX = 3, NegativeY = 4, NegativeZ = 5 };
ENGINE_ENUM(HingeDirection, "Game.HingeDirection", X, Y, Z, NegativeX, NegativeY, NegativeZ)

class HingeHelper final : public engine::Behaviour {
    ENGINE_TYPE(HingeHelper, engine::Behaviour, "Game.HingeHelper");

public:
    void Setup();
    // The direction as a world vector: the object's right, up or forward axis, negated for
    // the negative values.
    engine::Vec3 DirectionVector() const;

    engine::Ref<engine::Rigidbody> _connectedBody;
    engine::Vec3 _anchor;
    HingeDirection _direction = HingeDirection::X;
    float _forwardAngle = 180.0f;
    float _backwardAngle = 0.0f;
    float _bounciness = 0.1f;
    float _minBounceVelocity = 0.2f;
    float _breakForce = 0.0f;
    float _breakTorque = 0.0f;
};

}  // namespace Game
