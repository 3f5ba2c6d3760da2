#include "frontend/input/InputTypes.h"

#include "platform/reflect/Reflect.h"

namespace Frontend {

void RegisterInputTypes() {}

}  // namespace Frontend
