/*
 * Turns the wire's two local offsets into world points through the object's transform at each
 * call, so the ends follow the object; both are also published as properties beside the stored
 * settings.
 */
#include "game/world/HangingWire.h"

#include "platform/scene/Transform.h"

namespace Game {

engine::Vec3 HangingWire::StartPoint() const { return GetTransform().LocalToWorldPoint(_startOffset); }

engine::Vec3 HangingWire::EndPoint() const { return GetTransform().LocalToWorldPoint(_endOffset); }

ENGINE_DESCRIBE(HangingWire) {
    ENGINE_FIELD(_length);
    ENGINE_FIELD(_radius);
    ENGINE_FIELD(_radialSegments);
    ENGINE_FIELD(_tubularSegments);
    ENGINE_FIELD(_startOffset);
    ENGINE_FIELD(_endOffset);
    type.Property("StartPoint", &HangingWire::StartPoint);
    type.Property("EndPoint", &HangingWire::EndPoint);
}

}  // namespace Game
