#include "platform/addons/AddonTypes.h"

#include "platform/addons/Tween.h"

namespace engine {

void RegisterAddonTypes() { (void)TypeOf<Tween>(); }

}  // namespace engine
