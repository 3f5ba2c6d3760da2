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

}  // namespace Framework
