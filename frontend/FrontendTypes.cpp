/*
 * Registers the UI, input and port types, in that order, through one call.
 */
#include "frontend/FrontendTypes.h"

#include "frontend/input/InputTypes.h"
#include "frontend/port/PortTypes.h"
#include "frontend/ui/UiTypes.h"

namespace Frontend {

void RegisterTypes() {
    RegisterUiTypes();
    RegisterInputTypes();
    RegisterPortTypes();
}

}  // namespace Frontend
