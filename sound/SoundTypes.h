#pragma once
// Names every stored type of the sound system to the type registry, so that programs that find
// banks, instances and settings by name keep them linked.
namespace SoundManager {

void RegisterTypes();

}  // namespace SoundManager
