#include "platform/scene/World.h"

namespace engine::detail {

void RoutinesResume() {}
void RoutinesEndOfFrame() {}
void RoutinesStopHost(Component&) {}
void RoutinesReset() {}

}  // namespace engine::detail
