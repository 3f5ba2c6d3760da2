/*
 * Lists the open flag as the portal's one described field.
 */
#include "platform/render/OcclusionPortal.h"

namespace engine {

ENGINE_DESCRIBE(OcclusionPortal) { ENGINE_FIELD(open); }

}  // namespace engine
