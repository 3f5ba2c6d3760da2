#include "frontend/ui/UiTypes.h"

#include "platform/reflect/Reflect.h"

namespace Frontend {

void RegisterUiTypes() {}

}  // namespace Frontend
