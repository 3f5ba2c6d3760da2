#pragma once
// MiscExtensions: the framework's assorted extension operations, one namespace told across
// several headers. Include this for all of them.
#include "framework/engine/MiscExtensionsInvoke.h"
#include "framework/engine/MiscExtensionsReflection.h"
