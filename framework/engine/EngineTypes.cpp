/*
 * Calls TypeOf for one type after another and drops the results, since the calls themselves are
 * what matters. A newly stored type of this folder needs its own line here. The last statement
 * only takes the address of Runtime::Initialize and does not run it; the pointer is volatile
 * because the compiler must keep a volatile write, even though nothing reads the variable.
 */
#include "framework/engine/EngineTypes.h"

#include "framework/engine/Keyboard.h"
#include "framework/engine/PreferenceEntry.h"
#include "framework/engine/ResolutionOption.h"
#include "framework/engine/Runtime.h"
#include "framework/engine/SceneObjectExtensions.h"
#include "framework/engine/SceneReference.h"
#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/Timer.h"
#include "framework/engine/TypeUtils.h"
#include "framework/engine/UiRectExtensions.h"

namespace Framework {

void RegisterEngineTypes() {
    engine::TypeOf<ScriptableEnum>();
    engine::TypeOf<TypeReference>();
    engine::TypeOf<Timer>();
    engine::TypeOf<ResolutionOption>();
    engine::TypeOf<PreferenceValueType>();
    engine::TypeOf<SceneReference>();
    engine::TypeOf<ModifierKey>();
    engine::TypeOf<Mouse::Button>();
    engine::TypeOf<GetBoundsMode>();
    engine::TypeOf<SceneObjectLabelIcon>();
    engine::TypeOf<SceneObjectShapeIcon>();
    engine::TypeOf<UiRectHorizontalAnchor>();
    engine::TypeOf<UiRectVerticalAnchor>();
    // Referencing the start-up operation keeps its object file, and so its hook, linked.
    [[maybe_unused]] void (*volatile initialize)() = &Runtime::Initialize;
}

}  // namespace Framework
