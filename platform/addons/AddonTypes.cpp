#include "platform/addons/AddonTypes.h"

#include "platform/addons/BloodEffect.h"

namespace engine {

void RegisterAddonTypes() {
    (void)TypeOf<BloodDecalPlacement>();
    (void)TypeOf<BloodEffectSettings>();
    (void)TypeOf<BloodDecal>();
}

}  // namespace engine
