#pragma once
// Names every stored type of framework/engine to the type registry, and keeps the runtime's
// start-up hook linked into programs that find types by name.
namespace Framework {

void RegisterEngineTypes();

}  // namespace Framework
