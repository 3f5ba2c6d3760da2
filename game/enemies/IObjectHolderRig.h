#pragma once
// A rig that holds objects in its hands.
#include "game/player/HoldableObjectType.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace engine {
class SceneObject;
}

namespace Game {

class IObjectHolderRig {
    ENGINE_INTERFACE(IObjectHolderRig, "Game.IObjectHolderRig");

public:
    virtual ~IObjectHolderRig() = default;
    // Parents the object to the hand at the local offsets, with local scale one.
    virtual void HoldObject(engine::SceneObject& obj, Handedness hand, const engine::Vec3& positionOffset,
                            const engine::Quat& rotationOffset) = 0;
};

}  // namespace Game
