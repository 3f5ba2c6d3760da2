#include "framework/math/Line.h"
