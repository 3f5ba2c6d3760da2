/*
 * Asks the engine for the type descriptor of the enemy family's components, states, interfaces and
 * enumerations in one pass, and connects the enemy manager's slots partway through. The
 * descriptors are not kept here, so the calls matter for their effect on the type system and not
 * for their results.
 */
#include "game/enemies/EnemyTypes.h"

#include "game/enemies/AlertLevel.h"
#include "game/enemies/AntiJitterBone.h"
#include "game/enemies/BetterAnimatorStateBehaviour.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/EnemyCoverPoints.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/IEnemyPart.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemyAnimatorState.h"
#include "game/enemies/HumanoidPart.h"
#include "game/enemies/HumanoidRig.h"
#include "game/enemies/IObjectHolderRig.h"
#include "game/enemies/IStunnableRig.h"
#include "game/enemies/ISurprisableRig.h"
#include "game/enemies/PhysicsRigBone.h"
#include "game/enemies/VATAnimation.h"
#include "game/enemies/IWeaponHolderRig.h"
#include "game/enemies/EnemyRig.h"
#include "game/enemies/GrenadeAttackState.h"
#include "game/enemies/GrenadeThrower.h"
#include "game/enemies/MeleeAttackState.h"
#include "game/enemies/PistolAttackState.h"
#include "game/enemies/RiotShield.h"
#include "game/enemies/Roach.h"
#include "game/enemies/SecurityCamera.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/Snake.h"
#include "game/enemies/SuicideBomber.h"
#include "game/enemies/TentacleRig.h"

namespace Game {

// The list is not sorted by dependency: EnemyMovement comes before BodyStatus and
// NavigationStatus, the types of two of its fields. A new entry also needs its header included
// above, because TypeOf names the type itself.
void RegisterEnemyTypes() {
    engine::TypeOf<BetterAnimatorStateBehaviour>();
    engine::TypeOf<Enemy>();
    engine::TypeOf<EnemyAim>();
    engine::TypeOf<IWeaponHolderRig>();
    engine::TypeOf<IEnemyPart>();
    // EnemyRig has pure virtual methods, so this entry describes a base that cannot be created on
    // its own.
    engine::TypeOf<EnemyRig>();
    engine::TypeOf<TentacleRig>();
    engine::TypeOf<TentaclePart>();
    engine::TypeOf<TentacleHiddenState>();
    engine::TypeOf<TentacleLurkState>();
    engine::TypeOf<TentacleStabState>();
    engine::TypeOf<TentacleShootState>();
    engine::TypeOf<HumanoidRig>();
    engine::TypeOf<EnemyMovement>();
    engine::TypeOf<RiotShield>();
    engine::TypeOf<AlertLevel>();
    engine::TypeOf<IObjectHolderRig>();
    engine::TypeOf<IStunnableRig>();
    // SurprisedState reaches this interface with a dynamic_cast on the rig and does not go through
    // the descriptor.
    engine::TypeOf<ISurprisableRig>();
    engine::TypeOf<PhysicsRigBoneType>();
    engine::TypeOf<PhysicsRigBoneColliderAxis>();
    engine::TypeOf<PhysicsRigBoneData>();
    engine::TypeOf<PhysicsRigBone>();
    engine::TypeOf<HumanoidPart>();
    engine::TypeOf<AntiJitterBone>();
    engine::TypeOf<EnemyAnimatorState>();
    engine::TypeOf<ChangeLayerWeight>();
    engine::TypeOf<ChooseRandomAnimationClip>();
    engine::TypeOf<ChooseRandomAnimationTime>();
    engine::TypeOf<DoAimIK>();
    engine::TypeOf<VATAnimation>();
    engine::TypeOf<EnemyCoverPoints>();
    // The plain names mean the enumerations here. Inside EnemyMovement the accessors of the same
    // names hide them, which is why that class writes Game:: before them.
    engine::TypeOf<BodyStatus>();
    engine::TypeOf<NavigationStatus>();
    engine::TypeOf<GrenadeThrower>();
    engine::TypeOf<PistolAttackState>();
    engine::TypeOf<ShotgunAttackState>();
    engine::TypeOf<UzziAttackState>();
    engine::TypeOf<ShieldAttackState>();
    engine::TypeOf<HookAttackState>();
    engine::TypeOf<MeleeAttackState>();
    engine::TypeOf<GrenadeAttackSubstate>();
    engine::TypeOf<GrenadeAttackState>();
    engine::TypeOf<EnemyManager>();
    // The common base of the simple states that follow. Its constructors are protected, so it
    // serves as a base and not as a state to add. The EnemyFsmState template has no descriptor of
    // its own, and states built on it name EnemyState as their base.
    engine::TypeOf<EnemyState>();
    engine::TypeOf<IdleState>();
    engine::TypeOf<DeadState>();
    engine::TypeOf<WanderState>();
    engine::TypeOf<InvestigateState>();
    engine::TypeOf<SurprisedState>();
    engine::TypeOf<StunnedState>();
    engine::TypeOf<TauntingState>();
    engine::TypeOf<DancingState>();
    engine::TypeOf<DrowningState>();
    // The one call in this function that is not a type request. It runs after EnemyManager and the
    // states above are described and before the types below, so keep that order in mind when
    // moving entries across it.
    EnemyManager::ConnectSlots();
    engine::TypeOf<Snake>();
    engine::TypeOf<SnakeHead>();
    engine::TypeOf<SnakeBucket>();
    engine::TypeOf<SnakeBucketAttackState>();
    engine::TypeOf<Roach>();
    engine::TypeOf<SecurityCamera>();
    engine::TypeOf<Skeleton>();
    engine::TypeOf<SkeletonProp>();
    engine::TypeOf<BombEnemyHead>();
    engine::TypeOf<SuicideBomber>();
    engine::TypeOf<SuicideAttackSubstate>();
    engine::TypeOf<SuicideAttackState>();
}

}  // namespace Game
