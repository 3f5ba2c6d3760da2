/*
 * Names the add-on types to TypeOf for the effect of the call; the casts to void mark the results
 * as deliberately dropped.
 */
#include "platform/addons/AddonTypes.h"

#include "platform/addons/BloodEffect.h"
#include "platform/addons/OnScreenJoystick.h"
#include "platform/addons/Tween.h"
#include "platform/addons/TypewriterText.h"

namespace engine {

// The BloodDecalPlacement enum goes first, ahead of BloodEffectSettings, which has a field of that
// type.
void RegisterAddonTypes() {
    (void)TypeOf<BloodDecalPlacement>();
    (void)TypeOf<BloodEffectSettings>();
    (void)TypeOf<BloodDecal>();
    (void)TypeOf<TypewriterText>();
    (void)TypeOf<OnScreenJoystick>();
    (void)TypeOf<Tween>();
}

}  // namespace engine
