#include "frontend/port/PortTypes.h"

#include "platform/reflect/Reflect.h"

namespace Frontend {

void RegisterPortTypes() {}

}  // namespace Frontend
