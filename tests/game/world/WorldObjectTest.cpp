/*
 * Runs kicks, collisions and surface lookups in a test world and checks the hits, sounds and
 * material names that come out. WorldObjectsFixture supplies the world; on top of it one fixture
 * launches a crate at a target that records its damage, and another ties render materials to world
 * materials before each test. Loops that need a clean world call ResetWorld first and only then
 * look up materials or create objects. Collision tests set a velocity, step a fixed number of
 * frames and read the recorded hits, while surface tests call the lookup directly and step no
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/state/Layer.h"
#include "game/world/PhysicsObject.h"
#include "game/world/Wall.h"
#include "game/world/WorldObject.h"
#include "game/world/WorldSurface.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/game/world/WorldObjectsFixture.h"

namespace world_test {
namespace {

using engine::Vec3;

class WorldObjectTest : public WorldObjectsFixture {};

// The pass without a material shows that the event does not depend on one: the listener still
// hears the kick, while the bank, attached to nothing, stays silent.
TEST_F(WorldObjectTest, AKickRaisesTheEventWithItsArgumentsThenSoundsTheMaterialWhenThereIsOne) {
    for (const bool withMaterial : {false, true}) {
        SCOPED_TRACE(withMaterial);
        ResetWorld();
        engine::SceneObject& o = engine::SceneObject::Create("Crate");
        auto& collider = o.Add<engine::BoxCollider>();
        auto& object = o.Add<Game::WorldObject>();
        engine::Ref<SoundManager::EffectSoundBank> kickSound = player_test::SoundBank("Wood Kick");
        // Both assignments are needed, because OnKicked reaches the sound through the object's
        // material and not through the object itself.
        if (withMaterial) {
            Material("Wood")->KickImpactSound = kickSound;
            object.SetMaterial(Material("Wood"));
        }
        std::vector<std::string> heard;
        object.OnObjectKicked.Connect([&](const Game::PlayerMeleeAttack& attack, const Vec3& position,
                                          const Vec3& direction, engine::Collider* struck) {
            heard.push_back(attack.Name());
            EXPECT_EQ(position, Vec3(1.0f, 2.0f, 3.0f));
            EXPECT_EQ(direction, Vec3(0.0f, 0.0f, 1.0f));
            EXPECT_EQ(struck, &collider);
            // The listeners hear of it before the sound starts.
            EXPECT_FALSE(kickSound->LastPlayedSound());
        });
        object.OnKicked(Attack("Normal Kick"), {1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.0f}, &collider);
        EXPECT_EQ(heard, std::vector<std::string>{"Normal Kick"});
        // LastPlayedSound is empty until the bank has played, so its conversion to bool tells
        // whether this kick sounded.
        EXPECT_EQ(static_cast<bool>(kickSound->LastPlayedSound()), withMaterial);
        if (withMaterial) {
            // The sound starts at the contact point given to OnKicked, not at the crate, which the
            // test never moves.
            EXPECT_EQ(kickSound->LastPlayedSound()->GetTransform().Position(), Vec3(1.0f, 2.0f, 3.0f));
        }
    }
}

// Cloning carries over the material but no subscriptions, so a copy never calls back into code
// that only knows the original.
TEST_F(WorldObjectTest, ACopiedObjectKeepsItsMaterialButNotTheListeners) {
    engine::SceneObject& o = engine::SceneObject::Create("Crate");
    auto& object = o.Add<Game::WorldObject>();
    object.SetMaterial(Material("Wood"));
    int calls = 0;
    object.OnObjectKicked.Connect([&](const Game::PlayerMeleeAttack&, const Vec3&, const Vec3&, engine::Collider*) {
        ++calls;
    });
    auto& copy = *engine::Clone(o, {}, engine::Quat::Identity()).Get<Game::WorldObject>();
    EXPECT_EQ(copy.WorldMaterial(), Material("Wood"));
    // Only the copy is kicked. The listener holds calls by reference, so a subscription carried
    // along by the clone would raise it to 1.
    copy.OnKicked(Attack("Normal Kick"), {}, {}, nullptr);
    EXPECT_EQ(calls, 0);
}

// A physics object flying at a target with its own velocity; the target stands still.
class PhysicsObjectTest : public WorldObjectsFixture {
protected:
    // Non-owning pointers into a crate that belongs to the scene, so a Shot is of no use after the
    // next ResetWorld.
    struct Shot {
        Game::PhysicsObject* object = nullptr;
        engine::Rigidbody* body = nullptr;
    };
    // The crate's front face starts at z = -1 + 0.25 = -0.75 and the target's at 0.5 - 0.25 =
    // 0.25, so there is 1 m to cover. Being 2 m wide, the crate meets both target colliders at the
    // same time.
    Shot Fire(float speed, int layer = Game::Layer::Prop, bool canCauseDamage = true) {
        engine::SceneObject& o = engine::SceneObject::Create("Crate");
        // Kept inactive while it is put together, so that layer, collider and damage flag are all
        // set before the object goes live; the velocity follows once it is active.
        o.SetActive(false);
        Shot s;
        s.body = &Body(o, {0.0f, 1.0f, -1.0f}, {2.0f, 0.5f, 0.5f}, layer);
        s.object = &o.Add<Game::PhysicsObject>();
        s.object->_canCauseDamage = canCauseDamage;
        o.SetActive(true);
        s.body->SetVelocity({0.0f, 0.0f, speed});
        return s;
    }
    // An enemy-layer target with a recording damageable and two colliders side by side, both
    // in the way.
    HitLog& Target(int layer = Game::Layer::Enemy) {
        // The HitLog sits on the root and the colliders on its children, so a hit is recorded only
        // if the damageable is found upwards from the collider that was struck.
        engine::SceneObject& root = engine::SceneObject::Create("Target");
        root.SetLayer(layer);
        root.GetTransform().SetPosition({0.0f, 1.0f, 0.5f});
        // At 0.9 m wide, the parts span -0.95 to -0.05 and 0.05 to 0.95, leaving a gap between
        // them, so they stay two separate contacts.
        for (const float x : {-0.5f, 0.5f}) {
            engine::SceneObject& part = Child(root, "Part");
            part.SetLayer(layer);
            part.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
            part.Add<engine::BoxCollider>().SetSize({0.9f, 0.5f, 0.5f});
        }
        return root.Add<HitLog>();
    }
};

// The speed limit is inclusive: 8.0 hurts and 7.9 does not. Each of the last three rows is well
// above it and changes one other condition, so its zero can only come from that condition.
TEST_F(PhysicsObjectTest, ItHurtsWhatItSlamsIntoOncePerStepFromEightMetresPerSecond) {
    struct Case {
        const char* name;
        float speed;
        int objectLayer;
        int targetLayer;
        bool canCauseDamage;
        size_t hits;
    };
    const Case cases[] = {
        {"just too slow", 7.9f, Game::Layer::Prop, Game::Layer::Enemy, true, 0},
        {"fast enough: once for two colliders", 8.0f, Game::Layer::Prop, Game::Layer::Enemy, true, 1},
        {"harmless object", 12.0f, Game::Layer::Prop, Game::Layer::Enemy, false, 0},
        {"an object on the enemy layer does nothing", 12.0f, Game::Layer::Enemy, Game::Layer::Enemy, true, 0},
        {"a target outside the damageable layers", 12.0f, Game::Layer::Prop, Game::Layer::Wall, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        HitLog& target = Target(c.targetLayer);
        const Shot shot = Fire(c.speed, c.objectLayer, c.canCauseDamage);
        // At 7.9 m/s a frame of 1/64 s covers about 0.123 m, so the 1 m gap takes just over 8
        // frames. Twelve frames thus include the impact for the slowest row too, and its zero does
        // not mean that the crate fell short.
        Frames(12);
        ASSERT_EQ(target.hits.size(), c.hits);
        for (const HitLog::Hit& hit : target.hits) {
            EXPECT_EQ(hit.type, "Collision");
            EXPECT_EQ(hit.amount, Game::PhysicsObject::COLLISION_DAMAGE);
            // The source is the PhysicsObject component itself, not its body or scene object.
            EXPECT_EQ(hit.source, shot.object);
            ASSERT_NE(hit.target, nullptr);
            // The target is the collider that was struck, which lives on a child, although the
            // damage arrives at the root.
            EXPECT_EQ(hit.target->Owner().Name(), "Part");
        }
    }
}

TEST_F(PhysicsObjectTest, ItDealsItsOwnDamageTypeAndATargetMayHitAgainInALaterStep) {
    HitLog& target = Target();
    const Shot shot = Fire(10.0f);
    shot.object->SetDamageType(Type("Throw"));
    // At 10 m/s the crate moves about 0.156 m a frame and touches after 6.4 frames, so eight are
    // enough for one impact.
    Frames(8);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].type, "Throw");
    // Bounced back: fire it again at the same target.
    shot.body->GetTransform().SetPosition({0.0f, 1.0f, -1.0f});
    // The first impact changed the velocity, so it has to be set again along with the position.
    // The second hit then shows that the once-per-step limit does not block a target for good.
    shot.body->SetVelocity({0.0f, 0.0f, 10.0f});
    Frames(8);
    EXPECT_EQ(target.hits.size(), 2u);
}

// Sound and damage have separate conditions: the 7.9 pass must play the impact sound yet leave the
// crate's own part unhurt, and the 8.0 pass must do both.
TEST_F(PhysicsObjectTest, AHardImpactHurtsItsOwnPartsAndEveryContactPlaysTheImpactSound) {
    for (const float speed : {7.9f, 8.0f}) {
        SCOPED_TRACE(speed);
        ResetWorld();
        // A plain wall with no damageable, its front face at z = 0.25, so the hit recorded below
        // can only come from the crate damaging its own child.
        Box({0.0f, 1.0f, 0.5f}, {2.0f, 2.0f, 0.5f}, Game::Layer::Wall);
        Material("Metal")->ImpactSound = ImpactBank("Metal Impact");
        engine::SceneObject& o = engine::SceneObject::Create("Crate");
        o.SetActive(false);
        engine::Rigidbody& body = Body(o, {0.0f, 1.0f, -1.0f}, {0.5f, 0.5f, 0.5f});
        // The log hangs on a child without a collider, so self damage has to be handed down to it
        // from the crate.
        HitLog& self = Child(o, "Glass").Add<HitLog>();
        auto& object = o.Add<Game::PhysicsObject>();
        object._canDamageSelf = true;
        object.SetMaterial(Material("Metal"));
        o.SetActive(true);
        body.SetVelocity({0.0f, 0.0f, speed});
        Frames(12);
        EXPECT_TRUE(Material("Metal")->ImpactSound->LastPlayedSound());
        if (speed < 8.0f) {
            EXPECT_TRUE(self.hits.empty());
            continue;
        }
        ASSERT_EQ(self.hits.size(), 1u);
        EXPECT_EQ(self.hits[0].type, "Collision");
        EXPECT_EQ(self.hits[0].source, &object);
        // For self damage the reported target is the crate's own collider, not the wall it ran
        // into.
        EXPECT_EQ(self.hits[0].target, o.Get<engine::BoxCollider>());
    }
}

// Static surfaces: a renderer with render materials, some of them listed by "Wood" or "Metal".
class SurfaceTest : public WorldObjectsFixture {
protected:
    // The base SetUp has to run first because it registers the values that Material looks up.
    // ResetWorld does not come through here, so a test that calls it has to assign these lists
    // again.
    void SetUp() override {
        WorldObjectsFixture::SetUp();
        Material("Wood")->Materials = {wood};
        Material("Metal")->Materials = {metal};
    }
    // The renderer goes on a child, so a surface component added to the returned object has to
    // search below itself to find the materials.
    static engine::SceneObject& Surface(int layer, std::vector<std::shared_ptr<engine::Material>> materials) {
        engine::SceneObject& o = engine::SceneObject::Create("Surface");
        o.SetLayer(layer);
        engine::SceneObject& mesh = Child(o, "Mesh");
        mesh.Add<engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
        return o;
    }
    // The world material map is keyed by pointer, so these otherwise identical materials stay
    // distinct. Paint is listed by no world material unless a test adds it.
    std::shared_ptr<engine::Material> wood = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> metal = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> paint = std::make_shared<engine::Material>();
};

// A listed render material wins on any layer; the layer matters only for the fallback. RoofTile is
// used in every row, even on the floor, which shows that the layer decides and not the class.
TEST_F(SurfaceTest, ASurfaceAnswersItsRenderMaterialElseCarpetOnTheFloorAndPlasterElsewhere) {
    struct Case {
        const char* name;
        int layer;
        bool listed;
        const char* expected;
    };
    const Case cases[] = {{"listed floor", Game::Layer::Floor, true, "Wood"},
                          {"unlisted floor", Game::Layer::Floor, false, "Carpet"},
                          {"unlisted roof", Game::Layer::Roof, false, "Plaster"},
                          {"listed wall layer", Game::Layer::Wall, true, "Wood"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& surface = Surface(c.layer, {c.listed ? wood : paint}).Add<Game::RoofTile>();
        EXPECT_EQ(surface.GetImpactMaterial({}, {})->Name(), c.expected);
    }
    // No renderer at all: the same fallbacks.
    engine::SceneObject& bare = engine::SceneObject::Create("Bare");
    bare.SetLayer(Game::Layer::Floor);
    EXPECT_EQ(bare.Add<Game::WorldSurface>().GetImpactMaterial({}, {})->Name(), "Carpet");
}

// With three materials, slot 1 is the front and slot 2 the back. The side is chosen first and the
// fallback comes after: in the "unlisted faces" row slot 0 holds wood, yet the answer is Plaster.
// The fallback is Plaster although the object is on the floor layer, where a plain surface would
// answer Carpet.
TEST_F(SurfaceTest, AWallWithThreeMaterialsAnswersByTheSideHitAndWithFewerAlwaysTheFirst) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<engine::Material>> materials;
        const char* front;
        const char* back;
    };
    const Case cases[] = {{"two faces", {paint, wood, metal}, "Wood", "Metal"},
                          {"two materials", {wood, metal}, "Wood", "Wood"},
                          {"unlisted faces", {wood, paint, paint}, "Plaster", "Plaster"},
                          {"none", {}, "Plaster", "Plaster"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turned to face along world x: its local z is world x.
        engine::SceneObject& o = Surface(Game::Layer::Floor, c.materials);
        o.GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
        o.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        auto& wall = o.Add<Game::Wall>();
        // The wall stands at x = 5, so these hits have a local z of 0, 0.2 and -0.1. Zero counts
        // as the front, and the differing world z only moves the hit along the wall.
        EXPECT_EQ(wall.GetImpactMaterial({5.0f, 1.0f, 5.0f}, {})->Name(), c.front);
        EXPECT_EQ(wall.GetImpactMaterial({5.2f, 1.0f, 4.0f}, {})->Name(), c.front);
        EXPECT_EQ(wall.GetImpactMaterial({4.9f, 1.0f, 6.0f}, {})->Name(), c.back);
    }
}

TEST_F(SurfaceTest, WallsMeasureTheirLengthAndCellsAlongTheirRightAxis) {
    struct Case {
        const char* name;
        float yaw;
        int32_t segments;
        float length;
    };
    // A diagonal segment crosses a grid cell from corner to corner and is √2 long, so two of them
    // give 2.8284271 and not 2.
    const Case cases[] = {{"straight", 0.0f, 3, 3.0f}, {"turned", 90.0f, 2, 2.0f}, {"diagonal", 45.0f, 2, 2.8284271f},
                          {"empty", 0.0f, 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& o = engine::SceneObject::Create("Wall");
        o.GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
        o.GetTransform().SetEulerAngles({0.0f, c.yaw, 0.0f});
        auto& wall = o.Add<Game::Wall>();
        wall._segmentLength = c.segments;
        const Vec3 right = o.GetTransform().Right();
        EXPECT_NEAR(wall.TotalLength(), c.length, 1e-5f);
        EXPECT_NEAR((wall.EndPosition() - Vec3(1.0f, 0.0f, 2.0f)).Length(), c.length, 1e-5f);
        EXPECT_NEAR((wall.CenterPosition() - Vec3(1.0f, 0.0f, 2.0f)).Length(), c.length / 2.0f, 1e-5f);
        const std::vector<Vec3> cells = wall.GetCellPositions();
        ASSERT_EQ(cells.size(), static_cast<size_t>(c.segments));
        // The guard keeps the empty wall from dividing by zero; that row then expects no cells and
        // both ends at the origin.
        const float step = c.segments > 0 ? c.length / static_cast<float>(c.segments) : 0.0f;
        for (size_t i = 0; i < cells.size(); ++i)
            EXPECT_NEAR((cells[i] - (Vec3(1.0f, 0.0f, 2.0f) + right * (step * static_cast<float>(i)))).Length(), 0.0f,
                        1e-5f);
        EXPECT_EQ(wall.GetNearestEnd(wall.EndPosition() + Vec3(0.0f, 1.0f, 0.0f)), wall.EndPosition());
        EXPECT_EQ(wall.GetNearestEnd(Vec3(1.0f, 0.0f, 2.0f) + right * 0.4f), Vec3(1.0f, 0.0f, 2.0f));
    }
    // The far end only when strictly nearer: halfway, the origin wins.
    auto& straight = engine::SceneObject::Create("Wall").Add<Game::Wall>();
    straight._segmentLength = 3;
    // On the 3 m wall x = 1.5 is a tie and yields the origin. At x = 1.51 the far end is 1.49 away
    // along the wall against 1.51, so it wins.
    EXPECT_EQ(straight.GetNearestEnd({1.5f, 0.0f, 0.0f}), Vec3());
    EXPECT_EQ(straight.GetNearestEnd({1.51f, 0.0f, 0.1f}), Vec3(3.0f, 0.0f, 0.0f));
    // Snapping rounds x and z down, also below zero (-3.5 becomes -4), and sets the height to 0
    // rather than rounding it.
    EXPECT_EQ(Game::Wall::SnapToGrid({2.5f, 1.7f, -3.5f}), Vec3(2.0f, 0.0f, -4.0f));
}

TEST_F(SurfaceTest, TheRenderMaterialMapIsBuiltOnceSkipsEmptySlotsAndKeepsTheFirstOfTwoOwners) {
    // The lists must be filled before the first GetMaterial call, which builds the map. Paint
    // stands in both on purpose, and the null slots must neither break the build nor make a null
    // lookup succeed.
    Material("Wood")->Materials = {nullptr, wood, paint};
    Material("Metal")->Materials = {paint, nullptr, metal};
    EXPECT_EQ(Game::WorldMaterial::GetMaterial(wood.get()), Material("Wood"));
    EXPECT_EQ(Game::WorldMaterial::GetMaterial(metal.get()), Material("Metal"));
    EXPECT_FALSE(Game::WorldMaterial::GetMaterial(nullptr));
    // Listed by two values: the first in index order keeps it, with a warning.
    const Game::WorldMaterial* first = Game::WorldMaterial::GetMaterial(paint.get()).TryGet();
    ASSERT_NE(first, nullptr);
    const Game::WorldMaterial* firstListed = nullptr;
    // Finds whichever of the two comes first in the list of all values, so the test does not
    // depend on the order in which Wood and Metal are kept.
    for (const auto& value : Game::WorldMaterial::AllWorldMaterials())
        if (!firstListed && (value == Material("Wood") || value == Material("Metal"))) firstListed = value.TryGet();
    EXPECT_EQ(first, firstListed);
    EXPECT_TRUE(log.Contains("Render material listed by two world materials"));
    // Built once: a render material listed later is not found.
    auto late = std::make_shared<engine::Material>();
    Material("Wood")->Materials.push_back(late);
    // A second call must leave the finished map alone; a rebuild would pick up the late material
    // and the lookup below would succeed.
    Game::WorldMaterial::InitializeDictionary();
    EXPECT_FALSE(Game::WorldMaterial::GetMaterial(late.get()));
}

TEST_F(SurfaceTest, AWellKnownMaterialTheDataLacksFailsItsFirstUse) {
    // Prepare registers Carpet but not Water, so the accessor for a missing value throws when it
    // is called, and the ones that exist keep working.
    EXPECT_EQ(Game::WorldMaterial::Carpet(), Material("Carpet"));
    EXPECT_THROW(Game::WorldMaterial::Water(), engine::Error);
}

}  // namespace
}  // namespace world_test
