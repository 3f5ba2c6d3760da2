#pragma once
// Registration of the add-on components and records (tweens, blood effects, typewriter text,
// on-screen joystick).

namespace engine {

void RegisterAddonTypes();

}  // namespace engine
