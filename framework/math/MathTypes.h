#pragma once
// Names every stored type of framework/math to the type registry, so that none is left out
// of a program that finds them by name.
namespace Framework {

void RegisterMathTypes();

}  // namespace Framework
