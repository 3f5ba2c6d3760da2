/*
 * Holds one shared material: built only when none is held, released on disabling.
 */
#include "game/world/GradientFog.h"

namespace Game {

void GradientFog::OnEnabled() {
    SetEnabled(false);
    if (!_material) _material = std::make_shared<engine::Material>(kShader);
}

void GradientFog::OnDisabled() { _material.reset(); }

}  // namespace Game
