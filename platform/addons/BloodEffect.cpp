/*
 * Times the removal of a blood effect and lists the settings fields that are described to the
 * engine.
 */
#include "platform/addons/BloodEffect.h"

namespace engine {

// The owner is passed, not this component, so the whole effect object goes.
void BloodEffectSettings::OnFirstFrame() { DestroyAfter(Ref<Object>(&Owner()), kLifetime); }

// kLifetime is a class constant, so it is not listed and cannot differ between effects.
ENGINE_DESCRIBE(BloodEffectSettings) {
    ENGINE_FIELD(colour);
    ENGINE_FIELD(lightIntensityMultiplier);
    ENGINE_FIELD(animationSpeed);
    ENGINE_FIELD(groundHeight);
    ENGINE_FIELD(decalPlacement);
    ENGINE_FIELD(freezeDecalDisappearance);
}

}  // namespace engine
