#pragma once
// Layer masks for physics queries: one per named layer and the composites named by purpose.
// Bit n stands for layer n.
#include <cstdint>
#include <initializer_list>

#include "game/state/Layer.h"

namespace Game {

namespace detail {
// The union of the layers' bits, added to an empty mask.
constexpr uint32_t MaskOf(std::initializer_list<int32_t> layers) {
    uint32_t mask = 0;
    for (int32_t layer : layers) mask |= uint32_t{1} << (static_cast<uint32_t>(layer) & 31u);
    return mask;
}
}  // namespace detail

class LayerMasks {
public:
    using Mask = uint32_t;
    LayerMasks() = delete;

    static constexpr Mask ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr Mask NO_LAYERS = 0u;

    static constexpr Mask Default = detail::MaskOf({Layer::Default});
    static constexpr Mask TransparentFX = detail::MaskOf({Layer::TransparentFX});
    static constexpr Mask Water = detail::MaskOf({Layer::Water});
    static constexpr Mask UI = detail::MaskOf({Layer::UI});
    static constexpr Mask Wall = detail::MaskOf({Layer::Wall});
    static constexpr Mask Prop = detail::MaskOf({Layer::Prop});
    static constexpr Mask Player = detail::MaskOf({Layer::Player});
    static constexpr Mask Enemy = detail::MaskOf({Layer::Enemy});
    static constexpr Mask PlayerHitbox = detail::MaskOf({Layer::PlayerHitbox});
    static constexpr Mask PlayerWeapon = detail::MaskOf({Layer::PlayerWeapon});
    static constexpr Mask Projectile = detail::MaskOf({Layer::Projectile});
    static constexpr Mask PropNonColliding = detail::MaskOf({Layer::PropNonColliding});
    static constexpr Mask Roof = detail::MaskOf({Layer::Roof});
    static constexpr Mask Blood = detail::MaskOf({Layer::Blood});
    static constexpr Mask Effect = detail::MaskOf({Layer::Effect});
    static constexpr Mask Critter = detail::MaskOf({Layer::Critter});
    static constexpr Mask DiegeticUI = detail::MaskOf({Layer::DiegeticUI});
    static constexpr Mask PostProcess = detail::MaskOf({Layer::PostProcess});
    static constexpr Mask Trigger = detail::MaskOf({Layer::Trigger});
    static constexpr Mask Floor = detail::MaskOf({Layer::Floor});
    static constexpr Mask Door = detail::MaskOf({Layer::Door});
    static constexpr Mask Background = detail::MaskOf({Layer::Background});
    static constexpr Mask Decal = detail::MaskOf({Layer::Decal});
    static constexpr Mask InvisibleWall = detail::MaskOf({Layer::InvisibleWall});
    static constexpr Mask FloorFeature = detail::MaskOf({Layer::FloorFeature});
    static constexpr Mask EnemyNavigation = detail::MaskOf({Layer::EnemyNavigation});
    static constexpr Mask EnemyHitbox = detail::MaskOf({Layer::EnemyHitbox});

    static constexpr Mask ThingsEnemiesCanCollideWith = detail::MaskOf({Layer::Wall, Layer::Floor, Layer::FloorFeature, Layer::Door,
                                                            Layer::Roof, Layer::Prop, Layer::InvisibleWall});
    static constexpr Mask ThingsPlayerCanCollideWith = detail::MaskOf({Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof,
                                                           Layer::Prop, Layer::InvisibleWall, Layer::Projectile});
    static constexpr Mask ThingsThatAreKnockedByProjectiles = detail::MaskOf({Layer::Enemy, Layer::Prop, Layer::PropNonColliding});
    static constexpr Mask ThingsThatDoorsCanBreakAgainst = detail::MaskOf({Layer::Wall, Layer::Door, Layer::InvisibleWall});
    static constexpr Mask ThingsThatCanBeDamagedByPhysicsObjects =
        detail::MaskOf({Layer::Prop, Layer::PropNonColliding, Layer::Critter, Layer::Enemy, Layer::Projectile});
    static constexpr Mask ThingsThatCanBeInteractable = detail::MaskOf({Layer::Enemy, Layer::Prop, Layer::Door,
                                                            Layer::PropNonColliding, Layer::Critter, Layer::Projectile,
                                                            Layer::Trigger});
    static constexpr Mask ThingsThatBlockInteractionLOS =
        detail::MaskOf({Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof, Layer::InvisibleWall});
    static constexpr Mask ThingsAffectedContinuouslyByDamageVolumes = detail::MaskOf({Layer::Player, Layer::Enemy, Layer::Critter});
    static constexpr Mask ThingsAffectedOnceByDamageVolumes = detail::MaskOf({Layer::Prop, Layer::PropNonColliding});
    static constexpr Mask ThingsPlayerCanKick = detail::MaskOf({Layer::Enemy, Layer::EnemyHitbox, Layer::Prop, Layer::Door,
                                                    Layer::PropNonColliding, Layer::Critter, Layer::Projectile,
                                                    Layer::Trigger});
    static constexpr Mask ThingsThatBlockKickLOS =
        detail::MaskOf({Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof, Layer::InvisibleWall});
    static constexpr Mask ThingsEnemyProjectilesCanHit =
        detail::MaskOf({Layer::Enemy, Layer::Prop, Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof, Layer::Water,
            Layer::PropNonColliding, Layer::Critter, Layer::PlayerHitbox});
    static constexpr Mask ThingsPlayerProjectilesCanHit =
        detail::MaskOf({Layer::Enemy, Layer::EnemyHitbox, Layer::Prop, Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof,
            Layer::Water, Layer::PropNonColliding, Layer::Critter, Layer::Projectile});
    static constexpr Mask ThingsMeleeWeaponsCanHit =
        detail::MaskOf({Layer::PlayerHitbox, Layer::Prop, Layer::PropNonColliding, Layer::Critter, Layer::Projectile});
    static constexpr Mask ThingsThatBlockPickupLOS =
        detail::MaskOf({Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof, Layer::InvisibleWall});
    static constexpr Mask ThingsThatTripMinesCanBePlacedOn = detail::MaskOf({Layer::Wall, Layer::Floor, Layer::FloorFeature,
                                                                 Layer::Roof, Layer::Prop, Layer::Enemy,
                                                                 Layer::Critter});
    static constexpr Mask ThingsThatTriggerTripMines = detail::MaskOf({Layer::Player, Layer::PlayerHitbox, Layer::Enemy,
                                                           Layer::Critter, Layer::Door, Layer::Prop,
                                                           Layer::Projectile});
    static constexpr Mask ThingsThatSnakesCanHit =
        detail::MaskOf({Layer::PlayerHitbox, Layer::Enemy, Layer::Prop, Layer::PropNonColliding, Layer::Projectile});
    static constexpr Mask ThingsPlayerCanHook =
        detail::MaskOf({Layer::Enemy, Layer::EnemyHitbox, Layer::Prop, Layer::PropNonColliding, Layer::Projectile});
    static constexpr Mask ThingsEnemiesCanHook =
        detail::MaskOf({Layer::Prop, Layer::PropNonColliding, Layer::Projectile, Layer::PlayerHitbox});
    static constexpr Mask ThingsHooksCanBounceOff = detail::MaskOf({Layer::Wall, Layer::Floor, Layer::FloorFeature, Layer::Door,
                                                        Layer::Roof, Layer::Prop, Layer::InvisibleWall});
    static constexpr Mask ThingsThatBlockHookLOS =
        detail::MaskOf({Layer::Wall, Layer::Floor, Layer::FloorFeature, Layer::Door, Layer::Roof, Layer::InvisibleWall});
    static constexpr Mask ThingsThatAreAffectedByExplosions =
        detail::MaskOf({Layer::Prop, Layer::Door, Layer::PropNonColliding, Layer::PlayerHitbox, Layer::Enemy, Layer::Critter,
            Layer::Projectile});
    static constexpr Mask ThingsThatBlockExplosionLOS = detail::MaskOf({Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof});
    static constexpr Mask ThingsThatSuicideBombersExplodeAgainst = detail::MaskOf({Layer::Wall, Layer::Floor, Layer::Door,
                                                                       Layer::Roof, Layer::Prop, Layer::Enemy,
                                                                       Layer::EnemyHitbox});
    static constexpr Mask ThingsBloodSplatterCanHit = detail::MaskOf({Layer::Wall, Layer::Floor, Layer::Roof, Layer::Decal});
    static constexpr Mask ThingsThatCanSpawnABulletHole =
        detail::MaskOf({Layer::Wall, Layer::Floor, Layer::FloorFeature, Layer::Roof, Layer::Decal});
    static constexpr Mask ThingsThatSpawnBloodWhenHit = detail::MaskOf({Layer::Enemy, Layer::PlayerHitbox});
    static constexpr Mask ThingsThatSpawnDustWhenHit = detail::MaskOf({Layer::Wall, Layer::Floor, Layer::FloorFeature, Layer::Door,
                                                           Layer::Roof, Layer::Prop, Layer::PropNonColliding});
    static constexpr Mask ThingsThatBlockLensFlareLOS =
        detail::MaskOf({Layer::Wall, Layer::Floor, Layer::Door, Layer::Roof, Layer::Prop, Layer::PropNonColliding, Layer::Enemy,
            Layer::Decal, Layer::Critter});
    static constexpr Mask ThingsThatBlockEnemyLOS =
        detail::MaskOf({Layer::Wall, Layer::Floor, Layer::Door, Layer::Prop, Layer::Roof});
    static constexpr Mask ThingsThatCastStealthShadows =
        detail::MaskOf({Layer::Wall, Layer::Floor, Layer::Door, Layer::Prop, Layer::Roof});
    static constexpr Mask ThingsThatRoachesCanWalkOn = detail::MaskOf({Layer::Floor, Layer::FloorFeature});
    static constexpr Mask ThingsTheLevelEditorConsidersAWall = detail::MaskOf({Layer::Wall});
    static constexpr Mask ThingsTheLevelEditorConsidersAProp =
        detail::MaskOf({Layer::Prop, Layer::FloorFeature, Layer::PropNonColliding, Layer::Critter});
    static constexpr Mask ThingsTheLevelEditorCanPlacePropsOn =
        detail::MaskOf({Layer::Prop, Layer::FloorFeature, Layer::PropNonColliding});
    static constexpr Mask ThingsTheLevelEditorUsesToDetectConnectors =
        detail::MaskOf({Layer::Prop, Layer::FloorFeature, Layer::PropNonColliding, Layer::Floor, Layer::Wall});
};

}  // namespace Game
