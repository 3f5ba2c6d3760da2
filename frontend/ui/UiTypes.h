#pragma once

namespace Frontend {

// Registers the types of the front end's menus, screens, the HUD and their widgets.
void RegisterUiTypes();

}  // namespace Frontend
