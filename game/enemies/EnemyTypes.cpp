#include "game/enemies/EnemyTypes.h"

#include "game/enemies/AlertLevel.h"
#include "game/enemies/BetterAnimatorStateBehaviour.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/IEnemyPart.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/IWeaponHolderRig.h"
#include "game/enemies/EnemyRig.h"
#include "game/enemies/RiotShield.h"
#include "game/enemies/Snake.h"
#include "game/enemies/TentacleRig.h"

namespace Game {

void RegisterEnemyTypes() {
    engine::TypeOf<BetterAnimatorStateBehaviour>();
    engine::TypeOf<Enemy>();
    engine::TypeOf<EnemyAim>();
    engine::TypeOf<IWeaponHolderRig>();
    engine::TypeOf<IEnemyPart>();
    engine::TypeOf<EnemyRig>();
    engine::TypeOf<TentacleRig>();
    engine::TypeOf<HumanoidRig>();
    engine::TypeOf<EnemyMovement>();
    engine::TypeOf<RiotShield>();
    engine::TypeOf<AlertLevel>();
    engine::TypeOf<Snake>();
}

}  // namespace Game
