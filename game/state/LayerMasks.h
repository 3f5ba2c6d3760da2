/*
 * Gives compile-time bit masks that tell a physics query which layers to consider. The
 * single-layer masks and the composites are all built the same way, by adding Layer indices to
 * NO_LAYERS. They stand apart from the collision table in Layer: editing a mask changes what a
 * query finds, not which bodies collide, and the reverse holds as well. Several composites hold
 * equal sets under different names, so a change to one does not carry over to its twins.
 */
#pragma once
// Layer masks for physics queries: one per named layer and the composites named by purpose.
// Bit n stands for layer n.
#include <cstdint>

#include "framework/engine/LayerMaskExtensions.h"
#include "game/state/Layer.h"

namespace Game {

class LayerMasks {
    using Bits = Framework::LayerMaskExtensions;

public:
    using Mask = uint32_t;
    LayerMasks() = delete;

    // Sets all 32 bits, including those of the unnamed layers 2, 3, 6, 7 and 31.
    static constexpr Mask ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr Mask NO_LAYERS = 0u;

    // Each mask adds its layers' bits to an empty mask.
    static constexpr Mask Default = Bits::With(NO_LAYERS, {Layer::Default});
    static constexpr Mask TransparentFX = Bits::With(NO_LAYERS, {Layer::TransparentFX});
    static constexpr Mask Water = Bits::With(NO_LAYERS, {Layer::Water});
    static constexpr Mask UI = Bits::With(NO_LAYERS, {Layer::UI});
    // Layer 8 becomes 1 << 8 = 0x100. Do not mix this up with Layer::Wall, which is the index 8:
    // both are integers, and 8 read as a mask selects the unnamed layer 3.
    static constexpr Mask Wall = Bits::With(NO_LAYERS, {Layer::Wall});
    static constexpr Mask Prop = Bits::With(NO_LAYERS, {Layer::Prop});
    static constexpr Mask Player = Bits::With(NO_LAYERS, {Layer::Player});
    static constexpr Mask Enemy = Bits::With(NO_LAYERS, {Layer::Enemy});
    static constexpr Mask PlayerHitbox = Bits::With(NO_LAYERS, {Layer::PlayerHitbox});
    static constexpr Mask PlayerWeapon = Bits::With(NO_LAYERS, {Layer::PlayerWeapon});
    static constexpr Mask Projectile = Bits::With(NO_LAYERS, {Layer::Projectile});
    static constexpr Mask PropNonColliding = Bits::With(NO_LAYERS, {Layer::PropNonColliding});
    static constexpr Mask Roof = Bits::With(NO_LAYERS, {Layer::Roof});
    static constexpr Mask Blood = Bits::With(NO_LAYERS, {Layer::Blood});
    static constexpr Mask Effect = Bits::With(NO_LAYERS, {Layer::Effect});
    static constexpr Mask Critter = Bits::With(NO_LAYERS, {Layer::Critter});
    static constexpr Mask DiegeticUI = Bits::With(NO_LAYERS, {Layer::DiegeticUI});
    static constexpr Mask PostProcess = Bits::With(NO_LAYERS, {Layer::PostProcess});
    static constexpr Mask Trigger = Bits::With(NO_LAYERS, {Layer::Trigger});
    static constexpr Mask Floor = Bits::With(NO_LAYERS, {Layer::Floor});
    static constexpr Mask Door = Bits::With(NO_LAYERS, {Layer::Door});
    static constexpr Mask Background = Bits::With(NO_LAYERS, {Layer::Background});
    static constexpr Mask Decal = Bits::With(NO_LAYERS, {Layer::Decal});
    static constexpr Mask InvisibleWall = Bits::With(NO_LAYERS, {Layer::InvisibleWall});
    static constexpr Mask FloorFeature = Bits::With(NO_LAYERS, {Layer::FloorFeature});
    static constexpr Mask EnemyNavigation = Bits::With(NO_LAYERS, {Layer::EnemyNavigation});
    static constexpr Mask EnemyHitbox = Bits::With(NO_LAYERS, {Layer::EnemyHitbox});

    // Bits 8, 9, 16, 23, 24, 27 and 28, giving 0x19810300. InvisibleWall is here although the
    // collision table does not pair it with Enemy, so a query finds it where body contact would
    // not.
    static constexpr Mask ThingsEnemiesCanCollideWith = Bits::With(
        NO_LAYERS,
        {Layer::Wall, Layer::Floor, Layer::FloorFeature, Layer::Door, Layer::Roof, Layer::Prop, Layer::InvisibleWall});
    // The Player row of the collision table without Water and Trigger. Unlike the enemy mask it
    // has Projectile and lacks FloorFeature.
    static constexpr Mask ThingsPlayerCanCollideWith = Bits::With(
        NO_LAYERS,
        {Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof, Layer::Prop, Layer::InvisibleWall, Layer::Projectile});
    static constexpr Mask ThingsThatAreKnockedByProjectiles =
        Bits::With(NO_LAYERS, {Layer::Enemy, Layer::Prop, Layer::PropNonColliding});
    static constexpr Mask ThingsThatDoorsCanBreakAgainst =
        Bits::With(NO_LAYERS, {Layer::Wall, Layer::Door, Layer::InvisibleWall});
    static constexpr Mask ThingsThatCanBeDamagedByPhysicsObjects =
        Bits::With(NO_LAYERS, {Layer::Prop, Layer::PropNonColliding, Layer::Critter, Layer::Enemy, Layer::Projectile});
    // Door is also in ThingsThatBlockInteractionLOS, so a sight test toward a door can be stopped
    // by that same door.
    static constexpr Mask ThingsThatCanBeInteractable =
        Bits::With(NO_LAYERS, {Layer::Enemy, Layer::Prop, Layer::Door, Layer::PropNonColliding, Layer::Critter,
                               Layer::Projectile, Layer::Trigger});
    static constexpr Mask ThingsThatBlockInteractionLOS =
        Bits::With(NO_LAYERS, {Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof, Layer::InvisibleWall});
    // Shares no layer with the once-only mask below. A layer put in both would be selected by
    // both.
    static constexpr Mask ThingsAffectedContinuouslyByDamageVolumes =
        Bits::With(NO_LAYERS, {Layer::Player, Layer::Enemy, Layer::Critter});
    static constexpr Mask ThingsAffectedOnceByDamageVolumes =
        Bits::With(NO_LAYERS, {Layer::Prop, Layer::PropNonColliding});
    // The interactable set plus EnemyHitbox.
    static constexpr Mask ThingsPlayerCanKick =
        Bits::With(NO_LAYERS, {Layer::Enemy, Layer::EnemyHitbox, Layer::Prop, Layer::Door, Layer::PropNonColliding,
                               Layer::Critter, Layer::Projectile, Layer::Trigger});
    // Same layers as the interaction and pickup sight masks. Props are absent, so they do not
    // block a kick.
    static constexpr Mask ThingsThatBlockKickLOS =
        Bits::With(NO_LAYERS, {Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof, Layer::InvisibleWall});
    // Finds the player through PlayerHitbox, not Player, and includes Enemy, so other enemies can
    // be hit.
    static constexpr Mask ThingsEnemyProjectilesCanHit =
        Bits::With(NO_LAYERS, {Layer::Enemy, Layer::Prop, Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof,
                               Layer::Water, Layer::PropNonColliding, Layer::Critter, Layer::PlayerHitbox});
    // Against the enemy version this adds EnemyHitbox and Projectile and drops PlayerHitbox.
    // EnemyHitbox collides with nothing in the collision table, so it takes a query with a mask
    // like this to find it.
    static constexpr Mask ThingsPlayerProjectilesCanHit =
        Bits::With(NO_LAYERS, {Layer::Enemy, Layer::EnemyHitbox, Layer::Prop, Layer::Wall, Layer::Floor, Layer::Door,
                               Layer::Roof, Layer::Water, Layer::PropNonColliding, Layer::Critter, Layer::Projectile});
    // Has neither Enemy nor any wall, floor, roof or door layer, so this mask alone does not tell
    // whether something solid stands in the way.
    static constexpr Mask ThingsMeleeWeaponsCanHit = Bits::With(
        NO_LAYERS, {Layer::PlayerHitbox, Layer::Prop, Layer::PropNonColliding, Layer::Critter, Layer::Projectile});
    static constexpr Mask ThingsThatBlockPickupLOS =
        Bits::With(NO_LAYERS, {Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof, Layer::InvisibleWall});
    // Door is left out here but is in the trigger mask below: a mine cannot be placed on a door,
    // yet a door can set one off.
    static constexpr Mask ThingsThatTripMinesCanBePlacedOn = Bits::With(
        NO_LAYERS,
        {Layer::Wall, Layer::Floor, Layer::FloorFeature, Layer::Roof, Layer::Prop, Layer::Enemy, Layer::Critter});
    static constexpr Mask ThingsThatTriggerTripMines =
        Bits::With(NO_LAYERS, {Layer::Player, Layer::PlayerHitbox, Layer::Enemy, Layer::Critter, Layer::Door,
                               Layer::Prop, Layer::Projectile});
    static constexpr Mask ThingsThatSnakesCanHit = Bits::With(
        NO_LAYERS, {Layer::PlayerHitbox, Layer::Enemy, Layer::Prop, Layer::PropNonColliding, Layer::Projectile});
    // Shares Prop, PropNonColliding and Projectile with the enemy hook mask; the two differ in
    // whose body layers they add.
    static constexpr Mask ThingsPlayerCanHook = Bits::With(
        NO_LAYERS, {Layer::Enemy, Layer::EnemyHitbox, Layer::Prop, Layer::PropNonColliding, Layer::Projectile});
    static constexpr Mask ThingsEnemiesCanHook =
        Bits::With(NO_LAYERS, {Layer::Prop, Layer::PropNonColliding, Layer::Projectile, Layer::PlayerHitbox});
    // ThingsThatBlockHookLOS plus Prop. Props can also be hooked, so a prop hit matches both this
    // mask and the hook masks.
    static constexpr Mask ThingsHooksCanBounceOff = Bits::With(
        NO_LAYERS,
        {Layer::Wall, Layer::Floor, Layer::FloorFeature, Layer::Door, Layer::Roof, Layer::Prop, Layer::InvisibleWall});
    static constexpr Mask ThingsThatBlockHookLOS = Bits::With(
        NO_LAYERS, {Layer::Wall, Layer::Floor, Layer::FloorFeature, Layer::Door, Layer::Roof, Layer::InvisibleWall});
    static constexpr Mask ThingsThatAreAffectedByExplosions =
        Bits::With(NO_LAYERS, {Layer::Prop, Layer::Door, Layer::PropNonColliding, Layer::PlayerHitbox, Layer::Enemy,
                               Layer::Critter, Layer::Projectile});
    // InvisibleWall and Prop are missing, so blasts reach through invisible walls and props give
    // no cover. Door blocks and is also affected.
    static constexpr Mask ThingsThatBlockExplosionLOS =
        Bits::With(NO_LAYERS, {Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof});
    static constexpr Mask ThingsThatSuicideBombersExplodeAgainst = Bits::With(
        NO_LAYERS,
        {Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof, Layer::Prop, Layer::Enemy, Layer::EnemyHitbox});
    // The bullet hole mask below is this set plus FloorFeature; neither has Door.
    static constexpr Mask ThingsBloodSplatterCanHit =
        Bits::With(NO_LAYERS, {Layer::Wall, Layer::Floor, Layer::Roof, Layer::Decal});
    static constexpr Mask ThingsThatCanSpawnABulletHole =
        Bits::With(NO_LAYERS, {Layer::Wall, Layer::Floor, Layer::FloorFeature, Layer::Roof, Layer::Decal});
    // Shares no layer with the dust mask below, so one hit layer cannot select both effects.
    // Critter is in neither.
    static constexpr Mask ThingsThatSpawnBloodWhenHit = Bits::With(NO_LAYERS, {Layer::Enemy, Layer::PlayerHitbox});
    static constexpr Mask ThingsThatSpawnDustWhenHit =
        Bits::With(NO_LAYERS, {Layer::Wall, Layer::Floor, Layer::FloorFeature, Layer::Door, Layer::Roof, Layer::Prop,
                               Layer::PropNonColliding});
    static constexpr Mask ThingsThatBlockLensFlareLOS =
        Bits::With(NO_LAYERS, {Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof, Layer::Prop,
                               Layer::PropNonColliding, Layer::Enemy, Layer::Decal, Layer::Critter});
    // Same layers as the stealth shadow mask below. InvisibleWall and PropNonColliding are absent,
    // so enemies see past both.
    static constexpr Mask ThingsThatBlockEnemyLOS =
        Bits::With(NO_LAYERS, {Layer::Wall, Layer::Floor, Layer::Door, Layer::Prop, Layer::Roof});
    static constexpr Mask ThingsThatCastStealthShadows =
        Bits::With(NO_LAYERS, {Layer::Wall, Layer::Floor, Layer::Door, Layer::Prop, Layer::Roof});
    static constexpr Mask ThingsThatRoachesCanWalkOn = Bits::With(NO_LAYERS, {Layer::Floor, Layer::FloorFeature});
    static constexpr Mask ThingsTheLevelEditorConsidersAWall = Bits::With(NO_LAYERS, {Layer::Wall});
    // The placement mask below plus Critter, so a critter counts as a prop but nothing can be
    // placed on it.
    static constexpr Mask ThingsTheLevelEditorConsidersAProp =
        Bits::With(NO_LAYERS, {Layer::Prop, Layer::FloorFeature, Layer::PropNonColliding, Layer::Critter});
    static constexpr Mask ThingsTheLevelEditorCanPlacePropsOn =
        Bits::With(NO_LAYERS, {Layer::Prop, Layer::FloorFeature, Layer::PropNonColliding});
    // The placement mask plus Floor and Wall.
    static constexpr Mask ThingsTheLevelEditorUsesToDetectConnectors =
        Bits::With(NO_LAYERS, {Layer::Prop, Layer::FloorFeature, Layer::PropNonColliding, Layer::Floor, Layer::Wall});
};

}  // namespace Game
