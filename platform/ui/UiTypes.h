#pragma once
// Registers the UI toolkit's components, assets and records.
namespace engine {
void RegisterUiTypes();
}  // namespace engine
