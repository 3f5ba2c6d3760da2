#pragma once
// The settings of one hanging wire between two points given in the object's own space; the
// level tools read them to build the wire's tube.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class HangingWire final : public engine::Behaviour {
    ENGINE_TYPE(HangingWire, engine::Behaviour, "Game.HangingWire");

public:
    engine::Vec3 StartPoint() const;
    engine::Vec3 EndPoint() const;

    float _length = 5.0f;
    float _radius = 0.05f;
    int _radialSegments = 6;
    int _tubularSegments = 12;
    engine::Vec3 _startOffset;
    engine::Vec3 _endOffset;
};

}  // namespace Game
