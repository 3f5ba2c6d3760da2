#pragma once

namespace Frontend {

// Registers every front-end type, so that data files find them by name.
void RegisterTypes();

}  // namespace Frontend
