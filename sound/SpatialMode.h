#pragma once
// Where around an ambience its effects are placed.
#include <cstdint>

#include "platform/reflect/Reflect.h"

namespace SoundManager {

enum class SpatialMode : int32_t {
    XZHemisphere = 0,  // inside the upper half of a ball, flat side on the XZ plane, dome along +Y
    XZCircle = 1,      // inside a disc on the XZ plane
    XYCircle = 2,      // inside a disc on the XY plane
    Sphere = 3,        // inside a ball
};
ENGINE_ENUM(SpatialMode, "SoundManager.SpatialMode", XZHemisphere, XZCircle, XYCircle, Sphere)

}  // namespace SoundManager
