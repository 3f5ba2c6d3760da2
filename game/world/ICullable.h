#pragma once
// What the culling manager tells an object: whether its sphere is in view, its distance band
// and its room. The object switches itself (or one of its components) off or on.
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace Game {

class Room;

// The band an object is in.
enum class CullingDistance : int32_t {
    NeverCull = 0,   // within the near distance
    MaybeCull = 1,   // between the two distances, or beyond the near one when there is no far one
    AlwaysCull = 2,  // beyond the far distance
};
ENGINE_ENUM(CullingDistance, "Game.CullingDistance", NeverCull, MaybeCull, AlwaysCull)

class ICullable {
    ENGINE_INTERFACE(ICullable, "Game.ICullable");

public:
    virtual ~ICullable() = default;
    virtual engine::Vec3 GetCullingPosition() = 0;
    virtual float GetCullingRadius() = 0;
    // The room may be null (the object stands on no tile).
    virtual void OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) = 0;
};

}  // namespace Game
