/*
 * Touches the type descriptor of each ported component in one place, so that they are registered
 * by an explicit call and not by whichever code happens to use them first. A new component of this
 * group needs its own line here.
 */
#include "frontend/port/PortTypes.h"

#include "frontend/port/ButtonMgr.h"
#include "frontend/port/CTRLUI.h"
#include "frontend/port/ClickRewardPanel.h"
#include "frontend/port/Constant.h"
#include "frontend/port/DeepLinkMgr.h"
#include "frontend/port/Health.h"
#include "frontend/port/MusicManager.h"
#include "frontend/port/PerformanceOptimizer.h"
#include "frontend/port/RewardNode.h"
#include "frontend/port/isMeleeLevel.h"

#include "platform/reflect/Reflect.h"

namespace Frontend {

void RegisterPortTypes() {
    engine::TypeOf<Constant>();
    engine::TypeOf<RewardNode>();
    engine::TypeOf<My::script::Health>();
    engine::TypeOf<ButtonMgr>();
    engine::TypeOf<MusicManager>();
    engine::TypeOf<CTRLUI>();
    engine::TypeOf<isMeleeLevel>();
    engine::TypeOf<ClickRewardPanel>();
    // The nested struct has its own descriptor because DeepLinkMgr describes a field of this type.
    engine::TypeOf<DeepLinkMgr::rewardPre>();
    engine::TypeOf<DeepLinkMgr>();
    engine::TypeOf<PerformanceOptimizer>();
}

}  // namespace Frontend
