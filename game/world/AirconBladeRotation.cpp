/*
 * Takes its own transform as the blade on the first frame, then turns it every frame.
 */
#include "game/world/AirconBladeRotation.h"

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace Game {

void AirconBladeRotation::OnFirstFrame() { Blade = &GetTransform(); }

void AirconBladeRotation::OnFrame() {
    // Scaled by the frame's time: 90 degrees per second over 0.02 s turns 1.8 degrees.
    if (engine::Transform* blade = Blade.TryGet()) blade->Rotate(rotationSpeed * engine::Time::Step(), engine::Space::Self);
}

ENGINE_DESCRIBE(AirconBladeRotation) {
    ENGINE_FIELD(rotationSpeed);
    ENGINE_FIELD(Blade);
}

}  // namespace Game
