#pragma once

namespace Frontend {

// Registers the types of the front end's the bridge to the mobile host and its panels.
void RegisterPortTypes();

}  // namespace Frontend
