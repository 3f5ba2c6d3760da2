#pragma once
// Registration of the add-on components and records.

namespace engine {

void RegisterAddonTypes();

}  // namespace engine
