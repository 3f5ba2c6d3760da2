/*
 * Checks the physics layers in three ways: the mask constants against lists of layer names, the
 * collision matrix against a written table, and a trigger in a running scene. The lists are turned
 * into numbers by LayersNamed, which needs the layers to have their names already. So a test first
 * applies the collision settings, either directly or through the harness start-up. The engine's
 * physics state holds both the names and the matrix that the tests read back.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/testing.h"

namespace layers_test {

using namespace Game;

// Records the owner's name for each collider that enters, so a test can see who set the trigger
// off, in what order and how often.
class TriggerLog : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(TriggerLog, engine::Behaviour, "LayersTest.TriggerLog");

public:
    std::vector<std::string> entered;

protected:
    void OnTriggerBegin(engine::Collider& other) override { entered.push_back(other.Owner().Name()); }
};

// Splits at commas, strips the spaces in front of each name and looks up its number: "Wall, Door"
// gives 8 and 24. The order of the list is kept. A misspelt name is reported here by name, which
// is easier to trace than a wrong mask later on.
std::vector<int32_t> LayersNamed(const std::string& list) {
    std::vector<int32_t> out;
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        const int layer = engine::Physics::NameToLayer(name);
        EXPECT_GE(layer, 0) << name;
        out.push_back(layer);
    }
    return out;
}

// Each mask is checked twice: against the layers it should contain and against its literal value.
// The names show what is meant, and the value catches a layer that was renumbered, since the mask
// and the name lookup would then move together and still agree.
TEST(LayerMasksTest, CompositesAreTheUnionOfTheirLayersAndHaveTheirValues) {
    engine::testing::Harness h;
    Layer::ApplyCollisionSettings();  // names the layers for the lookups below
    struct Case {
        LayerMasks::Mask mask;
        const char* layers;
        uint32_t value;
    };
    // Worked example: Wall is layer 8, Door 24 and InvisibleWall 27, so the mask of what doors
    // break against is 0x100 + 0x01000000 + 0x08000000 = 0x09000100. Some rows share a value, such
    // as those that block interaction, kicks and pickups, but each constant is still checked by
    // itself.
    const Case cases[] = {
        {LayerMasks::ThingsEnemiesCanCollideWith, "Wall, Floor, FloorFeature, Door, Roof, Prop, InvisibleWall",
         0x19810300},
        {LayerMasks::ThingsPlayerCanCollideWith, "Wall, Floor, Door, Roof, Prop, InvisibleWall, Projectile",
         0x09814300},
        {LayerMasks::ThingsThatAreKnockedByProjectiles, "Enemy, Prop, PropNonColliding", 0x00008A00},
        {LayerMasks::ThingsThatDoorsCanBreakAgainst, "Wall, Door, InvisibleWall", 0x09000100},
        {LayerMasks::ThingsThatCanBeDamagedByPhysicsObjects, "Prop, PropNonColliding, Critter, Enemy, Projectile",
         0x0008CA00},
        {LayerMasks::ThingsThatCanBeInteractable, "Enemy, Prop, Door, PropNonColliding, Critter, Projectile, Trigger",
         0x0148CA00},
        {LayerMasks::ThingsThatBlockInteractionLOS, "Wall, Floor, Door, Roof, InvisibleWall", 0x09810100},
        {LayerMasks::ThingsAffectedContinuouslyByDamageVolumes, "Player, Enemy, Critter", 0x00080C00},
        {LayerMasks::ThingsAffectedOnceByDamageVolumes, "Prop, PropNonColliding", 0x00008200},
        {LayerMasks::ThingsPlayerCanKick,
         "Enemy, EnemyHitbox, Prop, Door, PropNonColliding, Critter, Projectile, Trigger", 0x4148CA00},
        {LayerMasks::ThingsThatBlockKickLOS, "Wall, Floor, Door, Roof, InvisibleWall", 0x09810100},
        {LayerMasks::ThingsEnemyProjectilesCanHit,
         "Enemy, Prop, Wall, Floor, Door, Roof, Water, PropNonColliding, Critter, PlayerHitbox", 0x01899B10},
        {LayerMasks::ThingsPlayerProjectilesCanHit,
         "Enemy, EnemyHitbox, Prop, Wall, Floor, Door, Roof, Water, PropNonColliding, Critter, Projectile", 0x4189CB10},
        {LayerMasks::ThingsMeleeWeaponsCanHit, "PlayerHitbox, Prop, PropNonColliding, Critter, Projectile", 0x0008D200},
        {LayerMasks::ThingsThatBlockPickupLOS, "Wall, Floor, Door, Roof, InvisibleWall", 0x09810100},
        {LayerMasks::ThingsThatTripMinesCanBePlacedOn, "Wall, Floor, FloorFeature, Roof, Prop, Enemy, Critter",
         0x10890B00},
        {LayerMasks::ThingsThatTriggerTripMines, "Player, PlayerHitbox, Enemy, Critter, Door, Prop, Projectile",
         0x01085E00},
        {LayerMasks::ThingsThatSnakesCanHit, "PlayerHitbox, Enemy, Prop, PropNonColliding, Projectile", 0x0000DA00},
        {LayerMasks::ThingsPlayerCanHook, "Enemy, EnemyHitbox, Prop, PropNonColliding, Projectile", 0x4000CA00},
        {LayerMasks::ThingsEnemiesCanHook, "Prop, PropNonColliding, Projectile, PlayerHitbox", 0x0000D200},
        {LayerMasks::ThingsHooksCanBounceOff, "Wall, Floor, FloorFeature, Door, Roof, Prop, InvisibleWall", 0x19810300},
        {LayerMasks::ThingsThatBlockHookLOS, "Wall, Floor, FloorFeature, Door, Roof, InvisibleWall", 0x19810100},
        {LayerMasks::ThingsThatAreAffectedByExplosions,
         "Prop, Door, PropNonColliding, PlayerHitbox, Enemy, Critter, Projectile", 0x0108DA00},
        {LayerMasks::ThingsThatBlockExplosionLOS, "Wall, Floor, Door, Roof", 0x01810100},
        {LayerMasks::ThingsThatSuicideBombersExplodeAgainst, "Wall, Floor, Door, Roof, Prop, Enemy, EnemyHitbox",
         0x41810B00},
        {LayerMasks::ThingsBloodSplatterCanHit, "Wall, Floor, Roof, Decal", 0x04810100},
        {LayerMasks::ThingsThatCanSpawnABulletHole, "Wall, Floor, FloorFeature, Roof, Decal", 0x14810100},
        {LayerMasks::ThingsThatSpawnBloodWhenHit, "Enemy, PlayerHitbox", 0x00001800},
        {LayerMasks::ThingsThatSpawnDustWhenHit, "Wall, Floor, FloorFeature, Door, Roof, Prop, PropNonColliding",
         0x11818300},
        {LayerMasks::ThingsThatBlockLensFlareLOS,
         "Wall, Floor, Door, Roof, Prop, PropNonColliding, Enemy, Decal, Critter", 0x05898B00},
        {LayerMasks::ThingsThatBlockEnemyLOS, "Wall, Floor, Door, Prop, Roof", 0x01810300},
        {LayerMasks::ThingsThatCastStealthShadows, "Wall, Floor, Door, Prop, Roof", 0x01810300},
        {LayerMasks::ThingsThatRoachesCanWalkOn, "Floor, FloorFeature", 0x10800000},
        {LayerMasks::ThingsTheLevelEditorConsidersAWall, "Wall", 0x00000100},
        {LayerMasks::ThingsTheLevelEditorConsidersAProp, "Prop, FloorFeature, PropNonColliding, Critter", 0x10088200},
        {LayerMasks::ThingsTheLevelEditorCanPlacePropsOn, "Prop, FloorFeature, PropNonColliding", 0x10008200},
        {LayerMasks::ThingsTheLevelEditorUsesToDetectConnectors, "Prop, FloorFeature, PropNonColliding, Floor, Wall",
         0x10808300},
    };
    // Pins the number of rows, so a row cannot be dropped unnoticed. A new composite mask needs a
    // new row and a higher number here.
    EXPECT_EQ(std::size(cases), 37u);
    for (const Case& c : cases) {
        uint32_t expected = 0;
        // The shifted 1 is unsigned because layers go up to 31, and that bit does not fit a
        // positive signed int.
        for (int32_t layer : LayersNamed(c.layers)) expected |= 1u << layer;
        EXPECT_EQ(c.mask, expected) << c.layers;
        EXPECT_EQ(c.mask, c.value) << c.layers;
    }
    // The single-layer masks hold their own layer's bit alone.
    EXPECT_EQ(LayerMasks::Floor, 0x00800000u);
    // Layer 30 lies far from the others, so a mask that contains it starts with the hex digit 4,
    // as in 0x4148CA00.
    EXPECT_EQ(LayerMasks::EnemyHitbox, 1u << 30);
    EXPECT_EQ(LayerMasks::ALL_LAYERS, 0xFFFFFFFFu);
    EXPECT_EQ(LayerMasks::NO_LAYERS, 0u);
    // Checked at compile time, which also requires the masks to stay constant expressions. Kicks
    // must be able to reach the Trigger layer.
    static_assert(LayerMasks::ThingsPlayerCanKick & LayerMasks::Trigger);
}

// Compares the whole matrix with the table in both directions: a listed pair must collide, and a
// pair that is not listed must be ignored.
TEST(LayerMatrixTest, ExactlyTheTablePairsCollideAndTheLayersAreNamed) {
    engine::testing::Harness h;
    // Until the settings are applied every pair meets.
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(Layer::Trigger, Layer::Enemy));
    // Goes through start-up and does not call ApplyCollisionSettings itself, so it also shows that
    // start-up applies the settings. The Trigger and Enemy pair checked above is one that the
    // table leaves out.
    h.RunStartup();
    // Each row names the layers that its first layer collides with, itself included where it
    // appears in its own list. Most pairs are written in both rows, for example Water with Prop
    // and Prop with Water. EnemyHitbox occurs in no row, so it must collide with nothing, although
    // masks can still select it.
    const std::pair<const char*, const char*> table[] = {
        {"Water", "Prop, Player, Enemy, PropNonColliding, Critter"},
        {"Wall", "Wall, Prop, Player, Enemy, Projectile, PropNonColliding, Roof, Effect, Critter, EnemyNavigation"},
        {"Prop",
         "Water, Wall, Prop, Player, Enemy, Projectile, PropNonColliding, Roof, Effect, Critter, Floor, Door, "
         "InvisibleWall, FloorFeature"},
        {"Player", "Water, Wall, Prop, Projectile, Roof, Trigger, Floor, Door, InvisibleWall"},
        {"Enemy", "Water, Wall, Prop, Enemy, Projectile, PropNonColliding, Roof, Effect, Floor, Door, FloorFeature"},
        {"PlayerHitbox", "Projectile"},
        {"Projectile",
         "Wall, Prop, Player, Enemy, PlayerHitbox, Projectile, PropNonColliding, Roof, Critter, Floor, Door, "
         "FloorFeature"},
        {"PropNonColliding",
         "Water, Wall, Prop, Enemy, Projectile, PropNonColliding, Roof, Critter, Floor, Door, InvisibleWall, "
         "FloorFeature"},
        {"Roof", "Wall, Prop, Player, Enemy, Projectile, PropNonColliding, Roof, Effect, EnemyNavigation"},
        {"Effect", "Wall, Prop, Enemy, Roof"},
        {"Critter", "Water, Wall, Prop, Projectile, PropNonColliding, Critter, Floor, InvisibleWall, FloorFeature"},
        {"Trigger", "Player"},
        {"Floor", "Prop, Player, Enemy, Projectile, PropNonColliding, Critter, EnemyNavigation"},
        {"Door", "Prop, Player, Enemy, Projectile, PropNonColliding, InvisibleWall, EnemyNavigation"},
        {"InvisibleWall", "Prop, Player, PropNonColliding, Critter, Door, EnemyNavigation"},
        {"FloorFeature", "Prop, Enemy, Projectile, PropNonColliding, Critter"},
        {"EnemyNavigation", "Wall, Roof, Floor, Door, InvisibleWall"},
    };
    // Holds ordered pairs. Each table entry is put in both ways round, so the order of the two
    // layers does not matter, and a set absorbs the pairs that the table names twice.
    std::set<std::pair<int, int>> colliding;
    for (const auto& [layer, others] : table) {
        const int a = engine::Physics::NameToLayer(layer);
        for (int b : LayersNamed(others)) {
            colliding.insert({a, b});
            colliding.insert({b, a});
        }
    }
    // Goes through all 32 by 32 ordered pairs, 1024 checks, so the unnamed layers are covered as
    // well and a matrix that is not symmetric would fail.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            EXPECT_EQ(!engine::Physics::GetIgnoreLayerCollision(a, b), colliding.count({a, b}) == 1) << a << " " << b;

    EXPECT_EQ(engine::Physics::LayerToName(Layer::EnemyHitbox), "EnemyHitbox");
    EXPECT_EQ(engine::Physics::LayerToName(Layer::TransparentFX), "TransparentFX");
    // These numbers have no name, and looking one up must give an empty string.
    for (int unnamed : {2, 3, 6, 7, 31}) EXPECT_EQ(engine::Physics::LayerToName(unnamed), "") << unnamed;
    // The lookup in the other direction, from a name to its number.
    EXPECT_EQ(engine::Physics::NameToLayer("DiegeticUI"), 20);
}

// Repeats one rule of the matrix with real colliders, to show that the settings also decide which
// trigger events arrive.
TEST(LayerMatrixTest, ATriggerMeetsOnlyThePlayer) {
    engine::testing::Harness h;
    Layer::ApplyCollisionSettings();
    // Without gravity the visitors stay where they are created, inside the zone, and do not fall
    // out before the overlap is reported.
    engine::Physics::SetGravity({});
    engine::SceneObject& zone = engine::SceneObject::Create("Zone");
    zone.SetLayer(Layer::Trigger);
    zone.Add<engine::BoxCollider>().SetSize({4, 4, 4});
    // As a trigger the box reports overlaps to TriggerLog and does not push the visitors out.
    zone.Get<engine::BoxCollider>()->SetTrigger(true);
    TriggerLog& log = zone.Add<TriggerLog>();
    // PlayerHitbox is the close case here: it is a layer of its own, so it must not set off the
    // trigger in the player's place.
    const std::pair<const char*, int32_t> visitors[] = {{"Player", Layer::Player},
                                                        {"Enemy", Layer::Enemy},
                                                        {"Prop", Layer::Prop},
                                                        {"Projectile", Layer::Projectile},
                                                        {"PlayerHitbox", Layer::PlayerHitbox},
                                                        {"Critter", Layer::Critter}};
    for (const auto& [name, layer] : visitors) {
        // No position is set, so each visitor is created in the same place as the zone and
        // overlaps it from the start. The object takes its name from the table, and this is the
        // name the log records.
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.SetLayer(layer);
        o.Add<engine::SphereCollider>();
        o.Add<engine::Rigidbody>();
    }
    // Four short frames, a sixteenth of a second in all, give the physics time to report the
    // overlaps.
    h.Run(4, {.unscaled = 1.0 / 64});
    // Compares the whole list, so a second entry for the player would fail just as an entry for
    // another visitor would.
    EXPECT_EQ(log.entered, std::vector<std::string>{"Player"});
}

}  // namespace layers_test
