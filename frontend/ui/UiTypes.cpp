#include "frontend/ui/UiTypes.h"

#include "frontend/ui/HUD.h"

#include "platform/reflect/Reflect.h"

namespace Frontend {

void RegisterUiTypes() { engine::TypeOf<HUD>(); }

}  // namespace Frontend
