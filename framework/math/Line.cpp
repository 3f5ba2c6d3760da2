/*
 * Lists both end points of each segment type for reflection.
 */
#include "framework/math/Line.h"

namespace Framework {

ENGINE_DESCRIBE(Line2) {
    ENGINE_FIELD(_start);
    ENGINE_FIELD(_end);
}

ENGINE_DESCRIBE(Line3) {
    ENGINE_FIELD(_start);
    ENGINE_FIELD(_end);
}

}  // namespace Framework
