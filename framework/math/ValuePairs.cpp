/*
 * Lists the private fields of each pair type for reflection; a field added to a pair needs its own
 * line here to be described.
 */
#include "framework/math/ValuePairs.h"

namespace Framework {

ENGINE_DESCRIBE(BoolFloatPair) {
    ENGINE_FIELD(_enabled);
    ENGINE_FIELD(_value);
}

ENGINE_DESCRIBE(FloatTimeScalePair) {
    ENGINE_FIELD(_floatValue);
    ENGINE_FIELD(_isUnscaled);
}

ENGINE_DESCRIBE(SceneObjectFloatPair) {
    ENGINE_FIELD(_sceneObject);
    ENGINE_FIELD(_number);
}

ENGINE_DESCRIBE(SceneObjectIntPair) {
    ENGINE_FIELD(_sceneObject);
    ENGINE_FIELD(_number);
}

}  // namespace Framework
