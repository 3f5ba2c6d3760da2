/*
 * Names the player's types to the engine in a single function, so that code running later can
 * count on them being known. The TypeOf calls are made for their effect, as nothing they give back
 * is kept. Between them, Damage, Player, KeyboardInputProvider and Grenade also connect the slots
 * they serve. The function takes no branches and reports nothing to its caller. Types without a
 * header under their own name, such as LowGravityAbility, arrive through one of the other headers
 * included here.
 */
#include "game/player/PlayerTypes.h"

#include "game/player/Ability.h"
#include "game/player/AmmoStorage.h"
#include "game/player/AnimationEvent.h"
#include "game/player/Beverage.h"
#include "game/player/BloodCamera.h"
#include "game/player/BulletTimeAbility.h"
#include "game/player/CameraForceDepth.h"
#include "game/player/CameraRumble.h"
#include "game/player/CameraShake.h"
#include "game/player/ChargeKickAbility.h"
#include "game/player/Damage.h"
#include "game/player/DamageVolume.h"
#include "game/player/DepthOfFieldController.h"
#include "game/player/EffectsManager.h"
#include "game/player/EjectedShell.h"
#include "game/player/ExplodingDoorAbility.h"
#include "game/player/Explosion.h"
#include "game/player/FirstPersonBottleRig.h"
#include "game/player/FirstPersonGunRig.h"
#include "game/player/FirstPersonPlungerRig.h"
#include "game/player/FirstPersonWalletRig.h"
#include "game/player/FirstPersonRig.h"
#include "game/player/FootRig.h"
#include "game/player/HandRig.h"
#include "game/player/HandRigAnimation.h"
#include "game/player/Health.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/IDamagable.h"
#include "game/player/IPlayer.h"
#include "game/player/Influence.h"
#include "game/player/Interactable.h"
#include "game/player/KeyboardInputProvider.h"
#include "game/player/MeleeWeapon.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCameraEffect.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerSounds.h"
#include "game/player/PostProcess.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileTrail.h"
#include "game/player/SmokeLineRenderer.h"
#include "game/player/ProjectileWeapon.h"
#include "game/player/SecondWindAbility.h"
#include "game/player/StealthAbility.h"
#include "game/player/Grenade.h"
#include "game/player/Hook.h"
#include "game/player/HookWeapon.h"
#include "game/player/TripMine.h"
#include "game/player/TripMineKickAbility.h"
#include "game/player/Weapon.h"

namespace Game {

// Call this before anything that relies on these types or slots. It has no once-only guard, so a
// second call repeats every TypeOf and ConnectSlots call. A type added to the player needs its
// header included above and a TypeOf line here.
void RegisterPlayerTypes() {
    // The shared interfaces lead the list, but not all of them: IAnimationEventListener sits with
    // the animation types further down.
    engine::TypeOf<IDamagable>();
    engine::TypeOf<IDeathListener>();
    engine::TypeOf<IResurrectListener>();
    engine::TypeOf<IKickListener>();
    engine::TypeOf<IExplosionListener>();
    engine::TypeOf<IInteractable>();
    engine::TypeOf<IAimableWeapon>();
    engine::TypeOf<IInterruptable>();
    engine::TypeOf<IPlayer>();
    engine::TypeOf<DamageType>();
    engine::TypeOf<DamageType::BarrelEffect>();
    engine::TypeOf<DamageTypeMask>();
    engine::TypeOf<Damage>();
    // Slots are connected straight after the type that owns them, as with Player and Grenade
    // below; keep each pair together when moving lines.
    Damage::ConnectSlots();
    engine::TypeOf<DamageVolume>();
    engine::TypeOf<DamageManager>();
    engine::TypeOf<Explosion>();
    engine::TypeOf<EffectsManager>();
    engine::TypeOf<Health>();
    engine::TypeOf<CreateEffectOnDamage>();
    engine::TypeOf<CreateEffectOnDeath>();
    engine::TypeOf<DestroyObjectOnDeath>();
    engine::TypeOf<InfluenceType>();
    engine::TypeOf<Influence>();
    engine::TypeOf<Influence::State>();
    // A mask is a distinct type to the TypeOf template, so it has a line of its own beside the
    // type it goes with.
    engine::TypeOf<InfluenceMask>();
    engine::TypeOf<AmmoStorage>();
    engine::TypeOf<Interactable>();
    engine::TypeOf<Ability>();
    engine::TypeOf<ShortAbility>();
    engine::TypeOf<LowGravityAbility>();
    engine::TypeOf<SecondWindAbility>();
    engine::TypeOf<ExplodingDoorAbility>();
    engine::TypeOf<Handedness>();
    engine::TypeOf<HoldableObjectType>();
    engine::TypeOf<HoldableObjectTypeMask>();
    engine::TypeOf<Weapon>();
    engine::TypeOf<MeleeWeapon>();
    // Here the nested type comes before its owner, while Influence::State and
    // PlayerCamera::PostProcessingState come after theirs; both orders are in use.
    engine::TypeOf<ProjectileWeapon::MuzzleFlashData>();
    engine::TypeOf<ProjectileWeapon>();
    engine::TypeOf<Projectile>();
    engine::TypeOf<HitscanProjectile::KnockbackData>();
    engine::TypeOf<HitscanProjectile::PenetrationMode>();
    engine::TypeOf<HitscanProjectile>();
    engine::TypeOf<KineticProjectile>();
    engine::TypeOf<ObjectProjectile>();
    engine::TypeOf<ProjectileTrail>();
    engine::TypeOf<CameraShake::ShakeData>();
    engine::TypeOf<CameraShake::SpringLoadData>();
    engine::TypeOf<CameraShake>();
    engine::TypeOf<PlayerCamera>();
    engine::TypeOf<PlayerCamera::PostProcessingState>();
    engine::TypeOf<BloodCamera>();
    engine::TypeOf<CameraRumble>();
    engine::TypeOf<CameraForceDepth>();
    engine::TypeOf<SetCameraDepthTextureMode>();
    // Declared with ENGINE_TYPE_NO_MEMBERS, so its material is not a described field. Code that
    // adds the component must set the material before OnCreate runs, or the component switches
    // itself off.
    engine::TypeOf<PostProcess>();
    engine::TypeOf<DepthOfFieldController>();
    engine::TypeOf<ChargeKickAbility>();
    engine::TypeOf<PowerKickAbility>();
    engine::TypeOf<AmmoRegenAbility>();
    engine::TypeOf<BulletTimeAbility>();
    engine::TypeOf<StealthAbility>();
    engine::TypeOf<BeerBottle>();
    engine::TypeOf<EnergyDrink>();
    // PlayerSounds looks for PlayerMovement, which is registered further down. That search happens
    // in its OnCreate and not during registration, so the order of the two lines does not matter
    // to it.
    engine::TypeOf<PlayerSounds>();
    engine::TypeOf<PlayerCameraEffect>();
    engine::TypeOf<PlayerCameraEffectMask>();
    engine::TypeOf<PlayerCameraPostprocessVolume>();
    engine::TypeOf<PlayerMeleeAttack>();
    engine::TypeOf<PlayerMeleeAttack::CameraMovement>();
    engine::TypeOf<PlayerMeleeAttackMask>();
    engine::TypeOf<AnimationEvent>();
    engine::TypeOf<IAnimationEventListener>();
    engine::TypeOf<SendAnimationEvent>();
    engine::TypeOf<FirstPersonRig>();
    engine::TypeOf<FirstPersonGunRig>();
    engine::TypeOf<EjectedShell>();
    engine::TypeOf<HandAnimatorState>();
    engine::TypeOf<HandRigAnimation>();
    engine::TypeOf<HandRigAnimationMask>();
    engine::TypeOf<HandRig>();
    engine::TypeOf<FootRig>();
    engine::TypeOf<PlayerControlMode>();
    engine::TypeOf<Player>();
    Player::ConnectSlots();
    engine::TypeOf<PlayerMovement>();
    engine::TypeOf<PlayerInputMode>();
    engine::TypeOf<PlayerInput>();
    // KeyboardInputProvider has no TypeOf line in this list; connecting its slots is all that is
    // done for it here.
    KeyboardInputProvider::ConnectSlots();
    engine::TypeOf<SmokeLineRenderer>();
    engine::TypeOf<SmokeLineRenderer::NoiseType>();
    engine::TypeOf<FirstPersonBottleRig>();
    engine::TypeOf<FirstPersonCanRig>();
    engine::TypeOf<FirstPersonPlungerRig>();
    engine::TypeOf<FirstPersonWalletRig>();
    engine::TypeOf<Grenade>();
    // The last slots to be connected; the trip mine and hook types that follow need only their
    // TypeOf lines.
    Grenade::ConnectSlots();
    engine::TypeOf<TripMine>();
    engine::TypeOf<TripMineKickAbility>();
    engine::TypeOf<Hook>();
    engine::TypeOf<HookWeapon>();
}

}  // namespace Game
