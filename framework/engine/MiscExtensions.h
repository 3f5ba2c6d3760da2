#pragma once
// MiscExtensions: the framework's assorted extension operations, one namespace told across
// several headers (the plane ray cast stands with the plane operations). Include this for
// all of them.
#include "framework/engine/MiscExtensionsEngine.h"
#include "framework/engine/MiscExtensionsInvoke.h"
#include "framework/engine/MiscExtensionsReflection.h"
#include "framework/math/PlaneExtensions.h"
