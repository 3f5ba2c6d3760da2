/*
 * Requests the type description of the button, look area, heart slot and root; the results are
 * dropped because only the request matters.
 */
#include "frontend/input/InputTypes.h"

#include "frontend/input/TouchActionButton.h"
#include "frontend/input/TouchControlsRoot.h"
#include "frontend/input/TouchLookArea.h"
#include "platform/reflect/Reflect.h"

namespace Frontend {

void RegisterInputTypes() {
    (void)engine::TypeOf<TouchActionButton>();
    (void)engine::TypeOf<TouchLookArea>();
    (void)engine::TypeOf<HeartSlot>();
    (void)engine::TypeOf<TouchControlsRoot>();
}

}  // namespace Frontend
