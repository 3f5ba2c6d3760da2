#pragma once
// MathUtils: the framework's static numeric and geometric helpers, split by family.
#include "framework/math/MathUtilsScalar.h"
