#pragma once
// The test scene the game window shows until the game's own scenes load: a lit, spinning box
// on a floor in fog, a few lights, a particle fountain and a GUI overlay. Arrow keys or WASD
// move the camera, the mouse with the right button held turns it, Escape quits.
namespace demo {

void Build();

}  // namespace demo
