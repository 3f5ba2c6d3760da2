#include "frontend/ui/UiTypes.h"

#include "frontend/ui/ButtonBehaviour.h"
#include "frontend/ui/TutorialManager.h"
#include "frontend/ui/UIColorChanger.h"
#include "frontend/ui/UIImageAnimator.h"
#include "platform/reflect/Reflect.h"

namespace Frontend {

void RegisterUiTypes() {
    engine::TypeOf<ButtonBehaviour>();
    engine::TypeOf<ButtonBehaviour::EventListener>();
    engine::TypeOf<ButtonBehaviour::PointerEventType>();
    engine::TypeOf<TutorialManager>();
    engine::TypeOf<TutorialText>();
    engine::TypeOf<TutorialTrigger>();
    engine::TypeOf<UIColorChanger>();
    engine::TypeOf<UIImageAnimator>();
    TutorialManager::ConnectSlots();
}

}  // namespace Frontend
