/*
 * Holds the layer name table and the collision table, and applies both to the physics engine at
 * startup. ApplyCollisionSettings first names the 32 layers and turns off every pair, then turns
 * on the pairs listed in kCollisions. NameOf reads the same name table, so lookups and the engine
 * agree on names. Indices come from the constants in Layer, and the name table must stay in step
 * with them by position.
 */
#include "game/state/Layer.h"

#include <array>
#include <initializer_list>
#include <string>

#include "platform/physics/Physics.h"
#include "platform/scene/Startup.h"

namespace Game {
namespace {

// The position in the array is the layer index, so entry 8 is "Wall" just as Layer::Wall is 8. The
// empty strings hold the places of indices 2, 3, 6, 7 and 31; removing one would shift every later
// name.
constexpr std::array<std::string_view, 32> kNames = {"Default",
                                                     "TransparentFX",
                                                     "",
                                                     "",
                                                     "Water",
                                                     "UI",
                                                     "",
                                                     "",
                                                     "Wall",
                                                     "Prop",
                                                     "Player",
                                                     "Enemy",
                                                     "PlayerHitbox",
                                                     "PlayerWeapon",
                                                     "Projectile",
                                                     "PropNonColliding",
                                                     "Roof",
                                                     "Blood",
                                                     "Effect",
                                                     "Critter",
                                                     "DiegeticUI",
                                                     "PostProcess",
                                                     "Trigger",
                                                     "Floor",
                                                     "Door",
                                                     "Background",
                                                     "Decal",
                                                     "InvisibleWall",
                                                     "FloorFeature",
                                                     "EnemyNavigation",
                                                     "EnemyHitbox",
                                                     ""};

// One layer and its partners. The initializer_list only views its elements; those of the static
// table live as long as the table, but a row built from a temporary list and kept would dangle.
struct CollisionRow {
    int32_t layer;
    std::initializer_list<int32_t> collidesWith;
};

// Each row lists every layer the row's layer collides with; the relation is symmetric.
const CollisionRow kCollisions[] = {
    {Layer::Water, {Layer::Prop, Layer::Player, Layer::Enemy, Layer::PropNonColliding, Layer::Critter}},
    {Layer::Wall,
     {Layer::Wall, Layer::Prop, Layer::Player, Layer::Enemy, Layer::Projectile, Layer::PropNonColliding, Layer::Roof,
      Layer::Effect, Layer::Critter, Layer::EnemyNavigation}},
    {Layer::Prop,
     {Layer::Water, Layer::Wall, Layer::Prop, Layer::Player, Layer::Enemy, Layer::Projectile, Layer::PropNonColliding,
      Layer::Roof, Layer::Effect, Layer::Critter, Layer::Floor, Layer::Door, Layer::InvisibleWall,
      Layer::FloorFeature}},
    {Layer::Player,
     {Layer::Water, Layer::Wall, Layer::Prop, Layer::Projectile, Layer::Roof, Layer::Trigger, Layer::Floor, Layer::Door,
      Layer::InvisibleWall}},
    {Layer::Enemy,
     {Layer::Water, Layer::Wall, Layer::Prop, Layer::Enemy, Layer::Projectile, Layer::PropNonColliding, Layer::Roof,
      Layer::Effect, Layer::Floor, Layer::Door, Layer::FloorFeature}},
    {Layer::PlayerHitbox, {Layer::Projectile}},
    {Layer::Projectile,
     {Layer::Wall, Layer::Prop, Layer::Player, Layer::Enemy, Layer::PlayerHitbox, Layer::Projectile,
      Layer::PropNonColliding, Layer::Roof, Layer::Critter, Layer::Floor, Layer::Door, Layer::FloorFeature}},
    {Layer::PropNonColliding,
     {Layer::Water, Layer::Wall, Layer::Prop, Layer::Enemy, Layer::Projectile, Layer::PropNonColliding, Layer::Roof,
      Layer::Critter, Layer::Floor, Layer::Door, Layer::InvisibleWall, Layer::FloorFeature}},
    {Layer::Roof,
     {Layer::Wall, Layer::Prop, Layer::Player, Layer::Enemy, Layer::Projectile, Layer::PropNonColliding, Layer::Roof,
      Layer::Effect, Layer::EnemyNavigation}},
    {Layer::Effect, {Layer::Wall, Layer::Prop, Layer::Enemy, Layer::Roof}},
    {Layer::Critter,
     {Layer::Water, Layer::Wall, Layer::Prop, Layer::Projectile, Layer::PropNonColliding, Layer::Critter, Layer::Floor,
      Layer::InvisibleWall, Layer::FloorFeature}},
    {Layer::Trigger, {Layer::Player}},
    {Layer::Floor,
     {Layer::Prop, Layer::Player, Layer::Enemy, Layer::Projectile, Layer::PropNonColliding, Layer::Critter,
      Layer::EnemyNavigation}},
    {Layer::Door,
     {Layer::Prop, Layer::Player, Layer::Enemy, Layer::Projectile, Layer::PropNonColliding, Layer::InvisibleWall,
      Layer::EnemyNavigation}},
    {Layer::InvisibleWall,
     {Layer::Prop, Layer::Player, Layer::PropNonColliding, Layer::Critter, Layer::Door, Layer::EnemyNavigation}},
    {Layer::FloorFeature, {Layer::Prop, Layer::Enemy, Layer::Projectile, Layer::PropNonColliding, Layer::Critter}},
    {Layer::EnemyNavigation, {Layer::Wall, Layer::Roof, Layer::Floor, Layer::Door, Layer::InvisibleWall}},
};

}  // namespace

// The signed range check must come before the cast, since -1 would turn into a huge index. So 8
// gives "Wall", while 2, -1 and 32 all give an empty view. The views point at string literals and
// stay valid for the whole run.
std::string_view Layer::NameOf(int32_t layer) noexcept {
    if (layer < 0 || layer >= static_cast<int32_t>(kNames.size())) return {};
    return kNames[static_cast<size_t>(layer)];
}

// The order of the two passes matters: clearing after the table was applied would wipe out its
// pairs. Layers that appear in no row, such as Blood, Decal and EnemyHitbox, end up colliding with
// nothing, themselves included.
void Layer::ApplyCollisionSettings() {
    for (int a = 0; a < 32; ++a) {
        engine::Physics::SetLayerName(a, std::string(kNames[static_cast<size_t>(a)]));
        // Starting b at a visits each unordered pair once and includes a layer with itself: 32 +
        // 31 + ... + 1 = 528 calls.
        for (int b = a; b < 32; ++b) engine::Physics::IgnoreLayerCollision(a, b, true);
    }
    // Passing false turns the collision back on. A pair listed in both rows, such as Water and
    // Prop, is set twice to the same value. To switch a pair off, remove it from both rows, as
    // either one enables it. Self-collision must be listed too: Wall names itself, Player does
    // not.
    for (const CollisionRow& row : kCollisions)
        for (int32_t other : row.collidesWith) engine::Physics::IgnoreLayerCollision(row.layer, other, false);
}

ENGINE_STARTUP(Phase::BeforeFirstScene, Layer::ApplyCollisionSettings);

}  // namespace Game
