#pragma once
// MathUtils: the framework's static numeric and geometric helpers, split by family. Include
// this header for all of them.
#include "framework/math/MathUtilsBallistics.h"
#include "framework/math/MathUtilsGeometry.h"
#include "framework/math/MathUtilsScalar.h"
#include "framework/math/MathUtilsSmoothing.h"
