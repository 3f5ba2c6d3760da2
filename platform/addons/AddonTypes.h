#pragma once
// The add-on types in the type registry.

namespace engine {

// Registers the add-ons' types (tweens).
void RegisterAddonTypes();

}  // namespace engine
