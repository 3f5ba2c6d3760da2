/*
 * Exercises helpers that read or drive live engine objects, from cameras, particles and nav agents
 * to rigid bodies, materials, lights, text, hierarchies and animators. Each test builds its own
 * small scene through the shared fixture, whose harness must outlive the objects. Where an engine
 * result appears only after an update, as with paths, scripted input, animator transitions and
 * deferred destruction, the test steps a frame before looking at it.
 */
#include "framework/engine/MiscExtensionsEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/input/testing.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/testing.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"
#include "platform/scene/testing.h"

namespace misc_test {

// Empty marker component for the parent search. It holds no data, so the test tells instances
// apart by address.
class Tag : public engine::Behaviour {};

}  // namespace misc_test

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace Misc = Framework::MiscExtensions;

// Compares axis by axis with an absolute tolerance, so a failure shows which component is off.
// Results that pass through rotations are given a looser tolerance by the caller.
void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Owns the harness for one test and fixes the screen size, so that projected coordinates do not
// depend on what ran earlier.
class MiscExtensionsEngineTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the harness already exists when the size is set.
    // The height of 600 is used again in the top-down rectangle check.
    MiscExtensionsEngineTest() { engine::Screen::SetSize(800, 600); }
    // Attaches the new object without asking to keep its world pose, and returns it so that deeper
    // levels can be chained from the result.
    SceneObject& Child(SceneObject& parent, const char* name) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
        return o;
    }

    engine::testing::Harness h;
};

TEST_F(MiscExtensionsEngineTest, BoxesThroughACamera) {
    const engine::Aabb box({1, 2, 3}, {2, 4, 8});  // centre and size
    const auto corners = Misc::GetCorners(box);
    // Half the size is (1, 2, 4), so the box spans x 0 to 2, y 0 to 4 and z -1 to 7. The
    // comparison is by index, which makes the order part of the contract: round the bottom face
    // first, then the same way round the top.
    const Vec3 expected[] = {{0, 0, -1}, {0, 0, 7}, {2, 0, 7}, {2, 0, -1}, {0, 4, -1}, {0, 4, 7}, {2, 4, 7}, {2, 4, -1}};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(corners[i], expected[i]) << i;
    EXPECT_EQ(Misc::GetVolume(box), 64.0f);
    // The radius is half the box diagonal: 1 + 4 + 16 = 21 under the root.
    EXPECT_FLOAT_EQ(Misc::GetBoundingSphere(box).radius, std::sqrt(21.0f));

    engine::Camera& camera = SceneObject::Create("Eye").Add<engine::Camera>();
    // The box sits off the view axis and has depth, from z 9.5 to 10.5, so its near and far
    // corners land on different pixels and the rectangle has to take in both.
    const engine::Aabb ahead({0.5f, -0.5f, 10}, {1, 1, 1});
    const engine::Rect rect = Misc::GetScreenSpaceRect(ahead, camera);
    // The expected low edges are recomputed from the projected corners. The loop shows that no
    // corner falls outside the rectangle, and the two checks after it show that the low edges
    // actually touch a corner. The slack of 1e-3 absorbs rounding in position plus size.
    float xMin = 1e9f, yMin = 1e9f;
    for (const Vec3& c : Misc::GetCorners(ahead)) {
        const Vec3 s = camera.WorldToScreenPoint(c);
        xMin = std::fmin(xMin, s.x);
        yMin = std::fmin(yMin, s.y);
        EXPECT_GE(s.x, rect.x - 1e-3f);
        EXPECT_LE(s.x, rect.x + rect.width + 1e-3f);
        EXPECT_GE(s.y, rect.y - 1e-3f);
        EXPECT_LE(s.y, rect.y + rect.height + 1e-3f);
    }
    EXPECT_FLOAT_EQ(rect.x, xMin);
    EXPECT_FLOAT_EQ(rect.y, yMin);

    // Top-down: y is measured from the top of the screen.
    const Vec3 a{-1, 1, 10}, b{1, -1, 10};
    // Screen points grow upwards, so the higher point a has the larger y. Subtracting it from 600
    // gives the top edge, and sa.y - sb.y stays positive as the height.
    const Vec3 sa = camera.WorldToScreenPoint(a), sb = camera.WorldToScreenPoint(b);
    const engine::Rect flipped = Misc::GetScreenspaceRect(camera, a, b);
    EXPECT_FLOAT_EQ(flipped.x, sa.x);
    EXPECT_FLOAT_EQ(flipped.y, 600.0f - sa.y);
    EXPECT_FLOAT_EQ(flipped.width, sb.x - sa.x);
    EXPECT_FLOAT_EQ(flipped.height, sa.y - sb.y);

    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3);
    // The orthographic size is half the view height: 3 gives a height of 6, and the width is that
    // height times the aspect ratio.
    EXPECT_EQ(Misc::WorldspaceDimensions(camera), Vec2(2 * 3 * camera.Aspect(), 6));
}

TEST_F(MiscExtensionsEngineTest, CameraRaysAndFrustum) {
    engine::Camera& camera = SceneObject::Create("Eye").Add<engine::Camera>();
    // The camera is raised but not turned, so its forward axis stays +z and the frustum points
    // below, at y = 2, lie on its axis.
    camera.GetTransform().SetPosition({0, 2, 0});
    const engine::Ray forward = Misc::GetForwardRay(camera);
    ExpectVec(forward.direction, {0, 0, 1});
    const engine::Ray centre = Misc::NormalizedScreenPointToRay(camera, {0.5f, 0.5f});
    ExpectVec(centre.direction, forward.direction);
    // Normalized (1, 1) is the upper right corner, hence a ray leaning towards +x and +y; (0.5,
    // 0.5) is the middle and matches the forward ray.
    const engine::Ray corner = Misc::NormalizedScreenPointToRay(camera, {1, 1});
    EXPECT_GT(corner.direction.x, 0.0f);
    EXPECT_GT(corner.direction.y, 0.0f);

    engine::testing::InputScript in;
    // The move is scripted first and takes effect in the frame that follows, so the mouse ray has
    // to be asked for after that frame. Pixel (0, 0) is left of centre, which gives the negative
    // x.
    in.At(0).MoveMouse({0, 0});
    h.Frame();
    const engine::Ray mouse = Misc::GetMouseRay(camera);
    ExpectVec(mouse.direction, camera.ScreenPointToRay({0, 0, 0}).direction);
    EXPECT_LT(mouse.direction.x, 0.0f);

    const Framework::Frustum f = Misc::GetFrustum(camera);
    EXPECT_TRUE(f.ContainsPoint({0, 2, 10}, 0.0f));
    EXPECT_FALSE(f.ContainsPoint({0, 2, -10}, 0.0f));
}

TEST_F(MiscExtensionsEngineTest, EmitPassesPoseAndShapeFlag) {
    auto& sparks = SceneObject::Create("Sparks").Add<engine::ParticleSystem>();
    Misc::Emit(sparks, {1, 2, 3}, Quat::FromEuler(0, -90, 0), 4);
    EXPECT_EQ(sparks.EmittedTotal(), 4);
    const engine::EmitParams& p = sparks.LastEmitParams();
    EXPECT_EQ(p.position, Vec3(1, 2, 3));
    ASSERT_TRUE(p.rotation3D.has_value());
    // Euler angles read back from a quaternion here lie in 0 to 360, so the -90 that went in comes
    // out as 270. The trip through the quaternion also costs some precision, hence the wider
    // tolerance.
    ExpectVec(*p.rotation3D, {0, 270, 0}, 1e-3f);
    EXPECT_TRUE(p.applyShapeToPosition);
    // The velocity is left unset, which differs from passing a zero velocity.
    EXPECT_FALSE(p.velocity.has_value());
    Misc::DisableEmission(sparks);
    EXPECT_FALSE(sparks.emissionEnabled);
    Misc::EnableEmission(sparks);
    EXPECT_TRUE(sparks.emissionEnabled);
}

TEST_F(MiscExtensionsEngineTest, ArrivalNeedsTheStoppingDistanceAndStillnessOnAPath) {
    // The settings object and the floor have to exist before the rebuild. The floor is 0.5 thick
    // and centred at -0.25, so its top is at y = 0, the height of the agent and its targets.
    SceneObject::Create("Level").Add<engine::NavMeshSettings>();
    engine::testing::AddBoxObject("Floor", {0, -0.25f, 0}, {10, 0.5f, 10});
    engine::NavMesh::Rebuild();
    ASSERT_TRUE(engine::NavMesh::HasMesh());
    SceneObject& enemy = SceneObject::Create("Enemy");
    enemy.GetTransform().SetPosition({-3, 0, 0});
    engine::NavAgent& agent = enemy.Add<engine::NavAgent>();
    EXPECT_TRUE(Misc::HasArrivedAtDestination(agent));  // no path at all

    agent.SetStoppingDistance(1.0f);
    ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
    EXPECT_FALSE(Misc::HasArrivedAtDestination(agent));  // pending
    // Setting a destination leaves the path pending; stepping a frame gives the agent a path to
    // measure.
    h.Frame({.unscaled = 0.125});
    ASSERT_TRUE(agent.HasPath());
    EXPECT_FALSE(Misc::HasArrivedAtDestination(agent));  // six metres off

    // Within the stopping distance but still moving, then standing still.
    ASSERT_TRUE(agent.SetDestination({-2.5f, 0, 0}));
    h.Frame({.unscaled = 0.125});
    ASSERT_TRUE(agent.HasPath());
    // Establishes that the distance condition already holds, so the false result after it can come
    // only from the velocity.
    ASSERT_LE(agent.RemainingDistance(), 1.0f);
    // The velocity is set after the frame, so no agent update can change it before the check.
    agent.SetVelocity({0.5f, 0, 0});
    EXPECT_FALSE(Misc::HasArrivedAtDestination(agent));
    agent.SetVelocity({});
    EXPECT_TRUE(Misc::HasArrivedAtDestination(agent));

    // Without a path the velocity does not matter.
    agent.Stop();
    // This is the speed that prevented arrival a moment ago; with the path gone it is no longer
    // taken into account.
    agent.SetVelocity({0.5f, 0, 0});
    EXPECT_TRUE(Misc::HasArrivedAtDestination(agent));
}

TEST_F(MiscExtensionsEngineTest, BodyConstraintsAndRootBody) {
    SceneObject& top = SceneObject::Create("Top");
    engine::Rigidbody& topBody = top.Add<engine::Rigidbody>();
    SceneObject& middle = Child(top, "Middle");
    middle.Add<engine::Rigidbody>();
    // Leaves a level without a body, so the search has to climb past the gap as well as past the
    // body on Middle, up to the topmost one. A body with none above it is its own root.
    SceneObject& gap = Child(middle, "Gap");
    engine::Rigidbody& leaf = Child(gap, "Leaf").Add<engine::Rigidbody>();
    EXPECT_EQ(&Misc::GetRootBody(leaf), &topBody);
    EXPECT_EQ(&Misc::GetRootBody(topBody), &topBody);

    // The combined rotation flag sets the three axis bits at once.
    Misc::SetConstraint(leaf, engine::kFreezeRotation, true);
    EXPECT_TRUE(Misc::GetConstraint(leaf, engine::kFreezeRotationY));
    // One matching bit is enough: position X is not frozen, yet rotation Z is, so the answer is
    // true.
    EXPECT_TRUE(Misc::GetConstraint(leaf, engine::kFreezePositionX | engine::kFreezeRotationZ));
    EXPECT_FALSE(Misc::GetConstraint(leaf, engine::kFreezePosition));
    Misc::SetConstraint(leaf, engine::kFreezeRotationX | engine::kFreezeRotationY, false);
    // Compares the whole mask, which shows that clearing X and Y left Z in place and touched
    // nothing else.
    EXPECT_EQ(leaf.Constraints(), static_cast<uint32_t>(engine::kFreezeRotationZ));
}

TEST_F(MiscExtensionsEngineTest, SteeringTorquesAndVelocity) {
    SceneObject& o = SceneObject::Create("Cube");
    o.Add<engine::BoxCollider>();
    engine::Rigidbody& body = o.Add<engine::Rigidbody>();
    // Read from the body rather than written as a number, so the expected torque follows whatever
    // inertia the collider gives.
    const Vec3 inertia = body.InertiaTensor();

    // A quarter turn toward +x about +y, scaled by the inertia, in one velocity change.
    Misc::AddAlignmentTorque(body, {3, 0, 0}, 2.0f, engine::ForceMode::VelocityChange);
    // The angle from +z to +x is pi / 2 and the strength is 2, so the spin is pi times the inertia
    // about y. The target's length of 3 does not enter; its direction alone counts.
    ExpectVec(body.AngularVelocity(), {0, inertia.y * 3.14159265f / 2 * 2.0f, 0}, 1e-3f);
    body.SetAngularVelocity({});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN direction must add no torque at all. The spin was cleared just before, so an exact
    // comparison with zero is possible.
    Misc::AddAlignmentTorque(body, {nan, 0, 0}, 2.0f, engine::ForceMode::VelocityChange);
    EXPECT_EQ(body.AngularVelocity(), Vec3());

    // Rolled by 90 degrees: the uprighting torque turns back about the forward axis, and a
    // NaN alignment counts as none.
    o.GetTransform().SetRotation(Quat::FromEuler(0, 0, 90));
    // The rotation was written to the transform, so it is synced to the physics side before the
    // torque is worked out from the body's pose.
    engine::Physics::SyncTransforms();
    Misc::AddAlignmentTorque(body, {nan, 0, 0}, 2.0f, 0.5f, engine::ForceMode::VelocityChange);
    // The size equals the uprighting strength of 0.5 itself. Scaling by the quarter-turn angle
    // would give about 0.785 instead.
    ExpectVec(body.AngularVelocity(), {0, 0, -0.5f}, 1e-3f);
    body.SetAngularVelocity({});
    // Puts the pose back and syncs again, so that the roll does not carry over into the velocity
    // checks.
    o.GetTransform().SetRotation(Quat::Identity());
    engine::Physics::SyncTransforms();

    // Default limit: the velocity becomes (target - centre of mass) * speed at once.
    body.SetVelocity({1, 0, 0});
    // The wanted velocity is (0, 0, 4) times 2, which is 8 along z. The earlier x velocity of 1 is
    // replaced, not added to, and true reports that the wanted velocity was reached.
    EXPECT_TRUE(Misc::LerpTowards(body, {0, 0, 4}, 2.0f));
    ExpectVec(body.Velocity(), {0, 0, 8});
    // A limited change moves that far toward the wanted velocity.
    body.SetVelocity({});
    // The wanted velocity is 4 along z, but the change is capped at 1, so the body ends at 1 and
    // false reports that it is still short.
    EXPECT_FALSE(Misc::LerpTowards(body, {0, 0, 4}, {0, 0, 0}, 1.0f, 1.0f));
    ExpectVec(body.Velocity(), {0, 0, 1});
}

TEST_F(MiscExtensionsEngineTest, MaterialSwapsLightsAndTextSize) {
    auto& renderer = SceneObject::Create("Prop").Add<engine::MeshRenderer>();
    const auto a = std::make_shared<engine::Material>(), b = std::make_shared<engine::Material>();
    const auto c = std::make_shared<engine::Material>();
    renderer.SetSharedMaterials({a, b});
    Misc::SetSharedMaterial(renderer, c, 1);
    EXPECT_EQ(renderer.SharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{a, c}));
    // An index outside the slots is ignored: nothing is thrown and the list stays as it was.
    Misc::SetSharedMaterial(renderer, b, -1);
    EXPECT_EQ(renderer.SharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{a, c}));
    // Taken before the swap, so the slot that is not replaced can be shown to keep the same
    // instance.
    const auto instances = renderer.Materials();
    Misc::SetMaterial(renderer, b, 0);
    EXPECT_EQ(renderer.Materials()[0], b);
    EXPECT_EQ(renderer.Materials()[1], instances[1]);
    // Replacing an instance material must not write through to the shared list.
    EXPECT_EQ(renderer.SharedMaterials()[0], a);
    // Index 2 is one past the last slot; the call neither replaces a material nor grows the list.
    Misc::SetMaterial(renderer, c, 2);
    EXPECT_EQ(renderer.Materials().size(), 2u);

    SceneObject& lamp = SceneObject::Create("Lamp");
    auto& light = lamp.Add<engine::Light>();
    light.range = 5;
    light.type = engine::LightType::Point;
    // The distance is exactly 5 (3, 4, 5), so the edge of the range counts as inside. With y at
    // 4.1 it is about 5.08 and falls outside.
    EXPECT_TRUE(Misc::IsPointInInfluenceArea(light, {3, 4, 0}));
    EXPECT_FALSE(Misc::IsPointInInfluenceArea(light, {3, 4.1f, 0}));
    light.type = engine::LightType::Directional;
    // A directional light reaches everywhere, so the range of 5 is not applied.
    EXPECT_TRUE(Misc::IsPointInInfluenceArea(light, {1000, 0, 0}));
    light.type = engine::LightType::Spot;
    // The spot angle is the full cone, so the limit is 30 degrees either side of the axis. At
    // depth 1 an offset of 0.5 is about 26.6 degrees and inside, while 0.6 is about 31 and
    // outside. Range still applies: 5.5 straight ahead is too far.
    light.spotAngle = 60;
    // At the light itself there is no direction to measure an angle from, so this point has to
    // count as inside.
    EXPECT_TRUE(Misc::IsPointInInfluenceArea(light, {}));  // at the light
    EXPECT_TRUE(Misc::IsPointInInfluenceArea(light, {0.5f, 0, 1}));
    EXPECT_FALSE(Misc::IsPointInInfluenceArea(light, {0.6f, 0, 1}));
    EXPECT_FALSE(Misc::IsPointInInfluenceArea(light, {0, 0, 5.5f}));
    // A value that matches none of the three types above is refused with an exception instead of
    // being answered with false.
    light.type = static_cast<engine::LightType>(7);
    EXPECT_THROW(Misc::IsPointInInfluenceArea(light, {}), engine::ArgumentOutOfRange);

    // The stand-in font at size 13: advance 6.5, glyph height 9.75, line height 15.6.
    auto& text = SceneObject::Create("Sign").Add<engine::TextMesh>();
    text.characterSize = 2;
    struct Case {
        const char* text;
        float spacing;
        Vec2 size;
    };
    // Font units are multiplied by 0.2, a tenth of the character size of 2. The widest line,
    // "cde", is 3 * 6.5 = 19.5, giving 3.9. At spacing 1 the height comes from glyphs: 2 * 9.75 *
    // 1.5 * 0.2 = 5.85, and empty text has none. At spacing 0.5 it comes from line heights: 1.5 *
    // 15.6 * 0.2 = 4.68, and empty text still takes one line.
    const Case cases[] = {
        {"ab\ncde", 1.0f, {3.9f, 5.85f}},          // two lines of glyph height, times 1.5
        {"ab\ncde", 0.5f, {3.9f, 4.68f}},          // (0.5 * 2 + 0.5) line heights
        {"", 0.5f, {0, 3.12f}},                     // one line height
        {"", 1.0f, {0, 0}},
        {"a\xF0\x9F\x98\x80", 1.0f, {1.3f, 2.925f}},  // the two halves of a pair measure nothing
    };
    for (const Case& k : cases) {
        text.text = k.text;
        text.lineSpacing = k.spacing;
        const Vec2 size = Misc::GetDimensions(text);
        EXPECT_NEAR(size.x, k.size.x, 1e-4f) << k.text;
        EXPECT_NEAR(size.y, k.size.y, 1e-4f) << k.text;
    }
}

TEST_F(MiscExtensionsEngineTest, HierarchyPathsAndDestruction) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& arm = Child(root, "Arm");
    SceneObject& hand = Child(arm, "Hand");
    const std::string scene = root.GetScene().Name();
    EXPECT_EQ(Misc::GetPath(&root), scene + "/Root");
    EXPECT_EQ(Misc::GetPath(&hand), scene + "/Root/Arm/Hand");
    // The cast selects the object overload. A null object gives the text "NULL" rather than an
    // exception, so paths can be built for messages without checking first.
    EXPECT_EQ(Misc::GetPath(static_cast<const SceneObject*>(nullptr)), "NULL");
    auto& box = hand.Add<engine::BoxCollider>();
    EXPECT_EQ(Misc::GetPath(box), scene + "/Root/Arm/Hand");
    engine::RaycastHit hit;
    // The hit supplies its path through the collider, so that is the one field the test fills in.
    hit.collider = &box;
    EXPECT_EQ(Misc::GetPath(hit), scene + "/Root/Arm/Hand");

    auto& rootTag = root.Add<misc_test::Tag>();
    EXPECT_EQ(Misc::GetComponentInParent<misc_test::Tag>(box, false), &rootTag);
    auto& armTag = arm.Add<misc_test::Tag>();
    // The collider's own object is now below an inactive parent. The search still goes on from it,
    // skipping the tag on the inactive object unless asked to include it.
    arm.SetActive(false);
    EXPECT_EQ(Misc::GetComponentInParent<misc_test::Tag>(box, false), &rootTag);  // inactive objects passed over
    EXPECT_EQ(Misc::GetComponentInParent<misc_test::Tag>(box, true), &armTag);

    // Lists direct children only; Hand, one level further down, is left out.
    EXPECT_EQ(Misc::GetChildren(root.GetTransform()), (std::vector<engine::Transform*>{&arm.GetTransform()}));
    // The handle tests false once its object is destroyed, which lets the test watch the
    // destruction. The plain reference to the object must not be used after the frame below.
    const engine::Ref<SceneObject> handle(&arm);
    Misc::SmartDestroy(handle);
    EXPECT_TRUE(handle);  // deferred to the end of the frame
    h.Frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(Misc::GetPath(handle), "NULL");
}

}  // namespace

namespace {

// Idle and Jump (a trigger starts a one-second cross-fade), with one parameter of each type.
engine::Animator& Rig(const engine::AnimationClipPtr& idle, const engine::AnimationClipPtr& jump) {
    engine::AnimatorControllerBuilder b("Rig");
    // The order of these calls fixes the parameter indexes used by the index tests: Speed 0, Count
    // 1, On 2 and the trigger Jump 3.
    b.Float("Speed", 1.5f).Int("Count", 3).Bool("On", true).Trigger("Jump");
    auto& layer = b.Layer("Base");
    layer.State("Idle", idle);
    layer.State("Jump", jump);
    layer.Transition("Idle", "Jump").When(engine::ConditionMode::If, "Jump").Duration(1);
    engine::Animator& a = SceneObject::Create("Rig").Add<engine::Animator>();
    a.SetController(b.Build());
    return a;
}

TEST_F(MiscExtensionsEngineTest, AnimatorStatesAndClipsByName) {
    const auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f, true);
    const auto jump = std::make_shared<engine::AnimationClip>("Jump", 0.5f, false);
    engine::Animator& a = Rig(idle, jump);
    h.Frame({.unscaled = 0.125f});
    EXPECT_TRUE(Misc::IsCurrentStateName(a, "Idle"));
    EXPECT_FALSE(Misc::IsCurrentStateName(a, "Jump"));
    EXPECT_FALSE(Misc::IsNextStateName(a, "Jump"));
    a.FireTrigger("Jump");
    // Only 0.125 of the one-second cross-fade can have passed, so Idle is still the current state
    // and Jump is reported as the next one.
    h.Frame({.unscaled = 0.125f});
    EXPECT_TRUE(Misc::IsCurrentStateName(a, "Idle"));
    EXPECT_TRUE(Misc::IsNextStateName(a, "Jump"));
    // The controller has a single layer, so index 1 is already out of range.
    EXPECT_THROW(Misc::IsCurrentStateName(a, "Idle", 1), engine::ArgumentOutOfRange);

    EXPECT_EQ(Misc::GetClip(a, "Jump"), jump);
    EXPECT_EQ(Misc::GetClip(a, "jump"), nullptr);  // exact names only
    const auto clips = Misc::GetClipDictionary(a);
    ASSERT_EQ(clips.Count(), 2);
    EXPECT_EQ(clips.begin()->first, "Idle");
    EXPECT_EQ(clips["Jump"], jump);
}

TEST_F(MiscExtensionsEngineTest, ClipDictionaryRefusesRepeatedNames) {
    const auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f, true);
    const auto twin = std::make_shared<engine::AnimationClip>("Idle", 2.0f, true);
    // Both passes must be refused: the dictionary goes by clip name, so sharing one clip between
    // states is as much a repeat as two different clips called the same.
    for (const auto& second : {idle, twin}) {  // the same clip twice, or two of one name
        engine::Animator& a = Rig(idle, second);
        EXPECT_THROW(Misc::GetClipDictionary(a), engine::ArgumentError);
        // The lookup compares by pointer here, so returning the twin would fail although its name
        // matches.
        EXPECT_EQ(Misc::GetClip(a, "Idle"), idle);  // the first one
    }
}

TEST_F(MiscExtensionsEngineTest, AnimatorParametersByIndex) {
    // The parameter helpers need no clips, so the states are left empty.
    engine::Animator& a = Rig(nullptr, nullptr);
    EXPECT_EQ(Misc::GetParameterValue(a, 0), engine::Value(1.5f));
    EXPECT_EQ(Misc::GetParameterValue(a, 1), engine::Value(int32_t{3}));
    EXPECT_EQ(Misc::GetParameterValue(a, 2), engine::Value(true));
    Misc::SetParameterValue(a, 0, engine::Value(-2.0f));
    Misc::SetParameterValue(a, 1, engine::Value(int32_t{7}));
    Misc::SetParameterValue(a, 2, engine::Value(false));
    EXPECT_EQ(a.GetParam<float>("Speed"), -2.0f);
    EXPECT_EQ(a.GetParam<int32_t>("Count"), 7);
    EXPECT_FALSE(a.GetParam<bool>("On"));

    // With four parameters the valid indexes are 0 to 3; these are the nearest values on either
    // side.
    for (int32_t index : {-1, 4}) {
        EXPECT_THROW(Misc::GetParameterValue(a, index), engine::IndexOutOfRange) << index;
        EXPECT_THROW(Misc::SetParameterValue(a, index, engine::Value(true)), engine::IndexOutOfRange) << index;
    }
    // The trigger's index is in range, but a trigger has no value to read or write, so the
    // exception is a different one from that for a bad index.
    EXPECT_THROW(Misc::GetParameterValue(a, 3), engine::ArgumentOutOfRange);  // the trigger
    EXPECT_THROW(Misc::SetParameterValue(a, 3, engine::Value(true)), engine::ArgumentOutOfRange);
    // The refused write must not have fired the trigger on its way to throwing.
    EXPECT_FALSE(a.GetParam<bool>("Jump"));

    // Only the exact type: no widening, narrowing or truth from numbers.
    const struct {
        int32_t index;
        engine::Value value;
    } wrong[] = {{0, engine::Value(int32_t{1})}, {0, engine::Value(1.0)}, {1, engine::Value(1.0f)},
                 {1, engine::Value(true)},       {2, engine::Value(int32_t{1})}, {2, engine::Value()}};
    // Covers a double offered to a float parameter and an empty value offered to a bool, besides
    // the mixed number types.
    for (const auto& w : wrong) EXPECT_THROW(Misc::SetParameterValue(a, w.index, w.value), engine::InvalidCast);
    // The refused writes must leave the earlier values in place, so the type check has to come
    // before any change.
    EXPECT_EQ(Misc::GetParameterValue(a, 0), engine::Value(-2.0f));
    EXPECT_EQ(Misc::GetParameterValue(a, 1), engine::Value(int32_t{7}));
    EXPECT_EQ(Misc::GetParameterValue(a, 2), engine::Value(false));
}

}  // namespace
