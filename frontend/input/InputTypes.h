#pragma once

namespace Frontend {

// Registers the types of the front end's input providers and the touch controls.
void RegisterInputTypes();

}  // namespace Frontend
