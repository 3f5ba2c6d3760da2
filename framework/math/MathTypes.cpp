/*
 * Touches the type descriptor of each listed math type through a single function. The list is kept
 * by hand, so a new stored type needs both its header included above and a line in the function
 * below.
 */
#include "framework/math/MathTypes.h"

#include "framework/math/BlendMode.h"
#include "framework/math/Box3.h"
#include "framework/math/Capsule3.h"
#include "framework/math/Cardinal.h"
#include "framework/math/ColourPair.h"
#include "framework/math/Cylinder3.h"
#include "framework/math/Easing.h"
#include "framework/math/FloatModifier.h"
#include "framework/math/FloatRange.h"
#include "framework/math/HCLColour.h"
#include "framework/math/HSVColour.h"
#include "framework/math/LABColour.h"
#include "framework/math/Line.h"
#include "framework/math/Sphere3.h"
#include "framework/math/ValuePairs.h"
#include "framework/math/XYZColour.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

// The descriptors themselves are not needed here; the calls are made for their effect, and the
// casts to void mark the results as deliberately dropped. Types nested in FloatModifier have their
// own lines beside the enclosing class.
void RegisterMathTypes() {
    using engine::TypeOf;
    (void)TypeOf<BlendMode>();
    (void)TypeOf<Box3>();
    (void)TypeOf<Capsule3>();
    (void)TypeOf<Cardinal4>();
    (void)TypeOf<Cardinal8>();
    (void)TypeOf<ColourPair>();
    (void)TypeOf<Cylinder3>();
    (void)TypeOf<EasingType>();
    (void)TypeOf<FloatModifier>();
    (void)TypeOf<FloatModifier::OperationType>();
    (void)TypeOf<FloatModifier::OperandType>();
    (void)TypeOf<FloatModifier::VariationType>();
    (void)TypeOf<FloatRange>();
    (void)TypeOf<IntRange>();
    (void)TypeOf<HCLColour>();
    (void)TypeOf<HSVColour>();
    (void)TypeOf<LABColour>();
    (void)TypeOf<Line2>();
    (void)TypeOf<Line3>();
    (void)TypeOf<Sphere3>();
    (void)TypeOf<BoolFloatPair>();
    (void)TypeOf<FloatTimeScalePair>();
    (void)TypeOf<SceneObjectFloatPair>();
    (void)TypeOf<SceneObjectIntPair>();
    (void)TypeOf<XYZColour>();
}

}  // namespace Framework
