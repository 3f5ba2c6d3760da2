// Colliders, bodies and joints as components, run by the frame loop.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/assets/SceneFile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

// Drives colliders, bodies and joints through the frame loop and checks what comes back as poses,
// hook calls and query results. The tests place objects through their transforms, advance time
// with Frames, then read transforms, HookLog entries or Physics queries. The fixture's harness
// runs the frames for them. Several checks run a query with no frame in between, so a transform
// write has to reach the world through the query itself. A frame of 1/64 second is exact in
// binary, so 64 of them add up to one second without rounding.
constexpr double kFrame = 1.0 / 64.0;

// Records the physics hooks its object receives.
class HookLog : public Behaviour {
public:
    // One received hook call. Only contact entries fill speed and normal; trigger entries leave
    // them at zero and default, because those hooks pass just the other collider.
    struct Entry {
        std::string what;
        std::string other;
        float speed = 0.0f;
        Vec3 normal;
    };
    std::vector<Entry> entries;

    // Counts exact matches of the hook label by adding each comparison as 0 or 1, so a misspelt
    // label quietly gives 0.
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : entries) n += e.what == what;
        return n;
    }

protected:
    // Keeps the length of the relative velocity, which drops its sign, so the logs of both sides
    // can be compared directly. Only the first contact point's normal is kept, and a collision
    // without points gets a default vector instead of an out-of-range read.
    void OnContactBegin(const Collision& c) override {
        entries.push_back({"contact", c.object->Name(), c.relativeVelocity.Length(),
                           c.contacts.empty() ? Vec3{} : c.contacts[0].normal});
    }
    void OnTriggerBegin(Collider& other) override { entries.push_back({"enter", other.Owner().Name(), 0.0f, {}}); }
    void OnTriggerStay(Collider& other) override { entries.push_back({"stay", other.Owner().Name(), 0.0f, {}}); }
    void OnTriggerEnd(Collider& other) override { entries.push_back({"exit", other.Owner().Name(), 0.0f, {}}); }
};

class PhysicsComponents : public ::testing::Test {
protected:
    testing::Harness h;

    // The box is 1 high and centred at y -0.5, so its top face lies at y 0 and a ball of radius
    // 0.5 rests with its centre at 0.5. It gets no Rigidbody and therefore stays put.
    SceneObject& Floor() {
        SceneObject& floor = SceneObject::Create("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.Add<BoxCollider>().SetSize({20, 1, 20});
        return floor;
    }
    // Writes the position before adding the collider and body, so both are made at p. The collider
    // keeps its default size, which the tests take as radius 0.5.
    SceneObject& Ball(const std::string& name, const Vec3& p) {
        SceneObject& ball = SceneObject::Create(name);
        ball.GetTransform().SetPosition(p);
        ball.Add<SphereCollider>();
        ball.Add<Rigidbody>();
        return ball;
    }
    void Frames(int n) { h.Run(n, {.unscaled = kFrame}); }
};

TEST_F(PhysicsComponents, BodiesMoveTheirTransformsAndContactsReachBothObjects) {
    SceneObject& floor = Floor();
    HookLog& floorLog = floor.Add<HookLog>();
    SceneObject& ball = Ball("Ball", {0, 2, 0});
    HookLog& ballLog = ball.Add<HookLog>();
    // The ball has 1.5 units to go before it touches, at most a quarter of a second at this speed,
    // so most of the 64 frames are left for settling.
    ball.Get<Rigidbody>()->SetVelocity({0, -6, 0});
    Frames(64);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    ASSERT_EQ(ballLog.Count("contact"), 1);
    ASSERT_EQ(floorLog.Count("contact"), 1);
    EXPECT_EQ(ballLog.entries[0].other, "Floor");
    EXPECT_EQ(floorLog.entries[0].other, "Ball");
    // Measured before the solver stopped it: at least the 6 m/s it was thrown with.
    EXPECT_GT(ballLog.entries[0].speed, 6.0f);
    // Both hooks describe the same impact, so the speeds must match exactly, not just closely.
    EXPECT_EQ(ballLog.entries[0].speed, floorLog.entries[0].speed);
    // Normals point towards the receiver.
    EXPECT_GT(ballLog.entries[0].normal.y, 0.9f);
    EXPECT_LT(floorLog.entries[0].normal.y, -0.9f);
}

TEST_F(PhysicsComponents, ChildCollidersJoinTheParentBodyAndItsObjectHearsThem) {
    Floor();
    SceneObject& root = SceneObject::Create("Crate");
    root.GetTransform().SetPosition({0, 3, 0});
    HookLog& rootLog = root.Add<HookLog>();
    Rigidbody& body = root.Add<Rigidbody>();
    SceneObject& part = SceneObject::Create("Part");
    // KeepWorld::No makes the part take its pose from the parent, and the next line then puts it
    // one unit below the root, at world y 2.
    part.GetTransform().SetParent(&root.GetTransform(), KeepWorld::No);
    part.GetTransform().SetLocalPosition({0, -1, 0});
    HookLog& partLog = part.Add<HookLog>();
    BoxCollider& box = part.Add<BoxCollider>();
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    // The box's bottom is 1 + 0.5 = 1.5 below the root, so the root falls from 3 to 1.5. The 120
    // frames give that 1.875 seconds.
    Frames(120);
    // Resting on the child's box: the box's bottom on the floor, the root 1.5 above it.
    EXPECT_NEAR(root.GetTransform().Position().y, 1.5f, 0.03f);
    // One touch is heard twice: by the object that owns the body and by the child that owns the
    // collider.
    EXPECT_EQ(rootLog.Count("contact"), 1);
    EXPECT_EQ(partLog.Count("contact"), 1);

    // Without the body the box stays where it is, as a static collider.
    DestroyNow(Ref<Object>(&body));
    // Only the Rigidbody component was destroyed, not its object. The box must have let go of it
    // already, before another frame runs.
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    const Vec3 before = part.GetTransform().Position();
    Frames(10);
    // Compared exactly, since a collider without a body must not have its transform written at
    // all; even a slight drift would fail.
    EXPECT_EQ(part.GetTransform().Position(), before);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(before + Vec3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &box);
}

TEST_F(PhysicsComponents, TriggersTellBothSidesAndFollowTheLayerMatrix) {
    constexpr int kTrigger = 22, kPlayer = 10, kEnemy = 11;
    // Has to be in force before the first walk, which expects the zone to hear nothing.
    Physics::IgnoreLayerCollision(kTrigger, kEnemy);
    Physics::SetGravity({});
    SceneObject& zone = SceneObject::Create("Zone");
    zone.SetLayer(kTrigger);
    zone.Add<BoxCollider>().SetTrigger(true);
    HookLog& zoneLog = zone.Add<HookLog>();

    SceneObject& walker = Ball("Walker", {-3, 0, 0});
    walker.SetLayer(kEnemy);
    // Kinematic, so the positions written in the loops below decide where the walker is.
    walker.Get<Rigidbody>()->SetKinematic(true);
    HookLog& walkerLog = walker.Add<HookLog>();
    for (int i = 0; i < 48; ++i) {
        walker.GetTransform().SetPosition({-3.0f + 0.125f * i, 0, 0});
        Frames(1);
    }
    EXPECT_TRUE(zoneLog.entries.empty());  // enemies do not meet triggers

    // On the player layer (changed at once) the same walk is seen from both sides.
    walker.SetLayer(kPlayer);
    // The first walk ended at x -3 + 0.125 * 47 = 2.875, clear of the zone, so the layer change
    // itself starts no overlap and the second walk begins outside again.
    for (int i = 0; i < 48; ++i) {
        walker.GetTransform().SetPosition({-3.0f + 0.125f * i, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(zoneLog.Count("enter"), 1);
    EXPECT_EQ(zoneLog.Count("exit"), 1);
    // The zone reaches 0.5 from its centre and the ball has radius 0.5, so they overlap while |x|
    // is below 1. That holds for i = 17 to 31, 15 frames in a row, which leaves a wide margin over
    // 5.
    EXPECT_GT(zoneLog.Count("stay"), 5);
    EXPECT_EQ(walkerLog.Count("enter"), 1);
    EXPECT_EQ(walkerLog.Count("exit"), 1);
    EXPECT_EQ(zoneLog.entries.front().other, "Walker");
    EXPECT_EQ(walkerLog.entries.front().other, "Zone");
    EXPECT_EQ(zoneLog.Count("contact"), 0);
}

TEST_F(PhysicsComponents, QueriesSeeTransformsMovedSinceTheLastStep) {
    SceneObject& wall = SceneObject::Create("Wall");
    BoxCollider& box = wall.Add<BoxCollider>();
    // Written after the collider was made and with no frame run, so the raycast must pick up the
    // new position itself. The near face is at 10 - 0.5 = 9.5.
    wall.GetTransform().SetPosition({0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // Four times as deep means a half depth of 2, which brings the near face from 9.5 to 8.
    wall.GetTransform().SetLocalScale({1, 1, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    std::array<Collider*, 4> found{};
    // The hits go into the caller's array and the return value says how many entries are filled.
    // The sphere is centred on the near face at z 8.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 8}, 0.5f, found), 1);
    EXPECT_EQ(found[0], &box);
    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // The object itself is active again here, so this checks that switching off the collider alone
    // also hides it from queries.
    box.SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 8}, 0.5f).empty());
}

// A body or collider made after its transform's last write keeps the pose it was made with
// at the next push; any write after it was made (its own, an ancestor's, a re-parenting) still
// reaches the world, and the push clears HasChanged either way.
TEST_F(PhysicsComponents, WritesAfterABodyOrColliderWasMadeReachTheWorld) {
    // Names the write that follows the making of the components: none, the object's own transform,
    // its parent's, or a change of parent.
    enum class Write { None, Own, Parent, Reparent };
    for (const Write write : {Write::None, Write::Own, Write::Parent, Write::Reparent}) {
        SceneObject& holder = SceneObject::Create("Holder");
        holder.GetTransform().SetPosition({0, 0, 10});
        holder.Add<Rigidbody>().SetKinematic(true);
        SceneObject& other = SceneObject::Create("Other");
        other.GetTransform().SetPosition({0, 0, 20});
        other.Add<Rigidbody>().SetKinematic(true);
        SceneObject& part = SceneObject::Create("Part");
        part.GetTransform().SetParent(&holder.GetTransform(), KeepWorld::No);
        part.GetTransform().SetLocalPosition({0, 2, 0});
        BoxCollider& box = part.Add<BoxCollider>();
        SceneObject& crate = SceneObject::Create("Crate");
        crate.GetTransform().SetPosition({5, 0, 10});
        // This collider exists before its body, the reverse of the part above, whose body was
        // there first. Both orders have to end up with the right pose.
        BoxCollider& crateBox = crate.Add<BoxCollider>();
        // A dynamic body, but without gravity, so it should still be at crateZ after the frame at
        // the end of the round.
        crate.Add<Rigidbody>().SetUseGravity(false);
        float partZ = 10, crateZ = 10;
        switch (write) {
            case Write::None: break;
            case Write::Own:
                part.GetTransform().SetLocalPosition({0, 2, 2});
                crate.GetTransform().SetPosition({5, 0, 12});
                partZ = crateZ = 12;
                break;
            case Write::Parent:
                // The part's own transform is not touched; its box must follow from z 10 to 14
                // through the parent alone. The crate has no parent and stays at 10.
                holder.GetTransform().SetPosition({0, 0, 14});
                partZ = 14;
                break;
            case Write::Reparent:
                // With KeepWorld::No the part keeps its local offset {0, 2, 0}, so it lands at z
                // 20 under the other holder. Its collider must change bodies as well, which the
                // AttachedRigidbody check covers.
                part.GetTransform().SetParent(&other.GetTransform(), KeepWorld::No);
                partZ = 20;
                break;
        }
        const int w = static_cast<int>(write);
        RaycastHit hit;
        // No frame has run since the write, so this query has to push the transforms. The expected
        // near face is 9.5, 11.5, 13.5 or 19.5 for None, Own, Parent and Reparent.
        ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit)) << w;
        EXPECT_EQ(hit.collider, &box) << w;
        EXPECT_NEAR(hit.point.z, partZ - 0.5f, 1e-4f) << w;
        EXPECT_EQ(box.AttachedRigidbody(), write == Write::Reparent ? other.Get<Rigidbody>() : holder.Get<Rigidbody>()) << w;
        ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit)) << w;
        EXPECT_EQ(hit.collider, &crateBox) << w;
        EXPECT_NEAR(hit.point.z, crateZ - 0.5f, 1e-4f) << w;
        EXPECT_FALSE(part.GetTransform().HasChanged()) << w;
        EXPECT_FALSE(crate.GetTransform().HasChanged()) << w;
        // A step writes body poses back to transforms. If the world still held the pose from
        // before the write, the crate would jump back from 12 to 10 in the Own round.
        Frames(1);
        EXPECT_NEAR(crate.GetTransform().Position().z, crateZ, 1e-4f) << w;
        // The part is not listed because it has to go with whichever holder is its parent. A box
        // left behind would stand in the way of the next round's ray.
        for (SceneObject* o : {&holder, &other, &crate}) DestroyNow(Ref<Object>(o));
    }
}

// A kinematic body turned every step keeps its child colliders where its transform puts them,
// with and without a scale between the body and the child.
TEST_F(PhysicsComponents, TurningABodyCarriesItsChildCollidersAlong) {
    for (const float scale : {1.0f, 2.0f}) {
        SceneObject& body = SceneObject::Create("Turning");
        body.Add<Rigidbody>().SetKinematic(true);
        SceneObject& arm = SceneObject::Create("Arm");
        arm.GetTransform().SetParent(&body.GetTransform(), KeepWorld::No);
        arm.GetTransform().SetLocalPosition({1, 0, 0});
        // Scales the hand's radius but not its distance from the body: the centre stays 1 away,
        // while the radius becomes 0.25 or 0.5.
        arm.GetTransform().SetLocalScale({scale, scale, scale});
        SphereCollider& hand = arm.Add<SphereCollider>();
        hand.SetRadius(0.25f);
        // Six turns of 15 degrees instead of one of 90, so an error made in carrying the collider
        // along at each step would add up.
        for (int i = 1; i <= 6; ++i) {
            body.GetTransform().SetEulerAngles({0, 15.0f * static_cast<float>(i), 0});
            Frames(1);
        }
        // Turned 90 degrees about y: the arm points along -z.
        RaycastHit hit;
        // The ray meets the hand's front at -1 minus its scaled radius, so at z -1.25 for scale 1
        // and -1.5 for scale 2.
        ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit)) << scale;
        EXPECT_EQ(hit.collider, &hand);
        EXPECT_NEAR(hit.point.z, -1.0f - 0.25f * scale, 1e-3f) << scale;
        // This ray runs along the x axis from 5 to -5. The hand is now centred at z -1 with a
        // radius of at most 0.5, so it does not reach that line.
        EXPECT_FALSE(Physics::Raycast({5, 0, 0}, {-1, 0, 0}, 10.0f)) << "nothing left where the arm was";
        DestroyNow(Ref<Object>(&body));
    }
}

TEST_F(PhysicsComponents, KinematicMovesPushPropsAndMoveTheTransform) {
    Floor();
    SceneObject& paddle = SceneObject::Create("Paddle");
    paddle.GetTransform().SetPosition({-2, 0.5f, 0});
    paddle.Add<BoxCollider>().SetSize({0.2f, 1, 1});
    Rigidbody& body = paddle.Add<Rigidbody>();
    body.SetKinematic(true);
    SceneObject& ball = Ball("Ball", {0, 0.5f, 0});
    Frames(8);
    for (int i = 1; i <= 40; ++i) {
        // Moves through the body and not the transform, so the transform must follow from the
        // simulation. Steps of 0.05 take x from -2 to 0 in 40 frames, 3.2 units per second.
        body.MovePosition({-2 + 0.05f * i, 0.5f, 0});
        Frames(1);
    }
    EXPECT_NEAR(paddle.GetTransform().Position().x, 0.0f, 1e-4f);
    // The paddle's front face ends at x 0.1, so a ball of radius 0.5 pushed ahead of it sits near
    // 0.6 or further. The bound of 0.2 only has to tell that from a ball that was passed through.
    EXPECT_GT(ball.GetTransform().Position().x, 0.2f);
}

TEST_F(PhysicsComponents, HingeJointComponentHoldsALimbToTheWorld) {
    SceneObject& limb = SceneObject::Create("Limb");
    limb.GetTransform().SetPosition({0.5f, 2, 0});
    // Direction 0 is the x axis. The capsule is centred at x 0.5 with height 1, so the limb spans
    // x 0 to 1 in the world.
    limb.Add<CapsuleCollider>().SetDirection(0);
    limb.Get<CapsuleCollider>()->SetHeight(1.0f);
    limb.Get<CapsuleCollider>()->SetRadius(0.1f);
    Rigidbody& body = limb.Add<Rigidbody>();
    HingeJoint& hinge = limb.Add<HingeJoint>();
    HingeJointSettings s;
    // In the limb's own space: -0.5 from its centre at x 0.5 puts the pivot at world {0, 2, 0}.
    // With no connected body set, that point is fixed to the world.
    s.anchor = {-0.5f, 0, 0};
    s.axis = {0, 0, 1};
    s.useLimits = true;
    s.minAngle = -45.0f;
    s.maxAngle = 45.0f;
    hinge.SetSettings(s);
    // Damps the swing so that the limb has come to rest on its limit by the time the angle is
    // read, 4 seconds later.
    body.SetAngularDrag(5.0f);
    Frames(256);
    // Gravity pulls the free +x end down, a negative turn about +z, so it comes to rest on the
    // lower limit and not the upper one.
    EXPECT_NEAR(hinge.Angle(), -45.0f, 2.0f);
    const Transform& t = limb.GetTransform();
    EXPECT_LT(Vec3::Distance(t.LocalToWorldPoint({-0.5f, 0, 0}), {0, 2, 0}), 0.02f);
    // One joint gives one entry, and a null entry stands for the world.
    EXPECT_EQ(body.ConnectedBodies(), std::vector<Rigidbody*>{nullptr});
}

TEST_F(PhysicsComponents, BodiesLeavingAndJoiningALargeLevelKeepQueriesAndContactsRight) {
    Floor();
    // A level of 2,000 static posts beside the floor.
    for (int i = 0; i < 2000; ++i) {
        SceneObject& post = SceneObject::Create("Post");
        // Rows of 40 along x from 12 to 70.5, and 50 rows along z from -30 to 43.5. The floor ends
        // at x 10, so no post stands on it.
        post.GetTransform().SetPosition({12.0f + (i % 40) * 1.5f, 1, (i / 40) * 1.5f - 30.0f});
        post.Add<BoxCollider>().SetSize({0.3f, 2, 0.3f});
    }
    // Balls, and a crate whose boxes sit on child objects with a nested body under it.
    std::vector<SceneObject*> balls;
    for (int i = 0; i < 20; ++i) {
        // A grid of 5 by 4, 2 units apart, already at rest height. Balls of radius 0.5 leave a gap
        // of 1, so they do not touch each other.
        balls.push_back(&Ball("Ball", {-8.0f + (i % 5) * 2.0f, 0.5f, -4.0f + (i / 5) * 2.0f}));
        balls.back()->Add<HookLog>();
    }
    SceneObject& crate = SceneObject::Create("Crate");
    crate.GetTransform().SetPosition({5, 0.5f, 5});
    Rigidbody& crateBody = crate.Add<Rigidbody>();
    SceneObject& side = SceneObject::Create("Side");
    side.GetTransform().SetParent(&crate.GetTransform(), KeepWorld::No);
    BoxCollider& sideBox = side.Add<BoxCollider>();
    SceneObject& lid = SceneObject::Create("Lid");
    lid.GetTransform().SetParent(&side.GetTransform(), KeepWorld::No);
    lid.GetTransform().SetLocalPosition({0, 3, 0});
    // The lid has a body of its own, so its box must belong to this nearer body and not to the
    // crate's further up.
    Rigidbody& lidBody = lid.Add<Rigidbody>();
    BoxCollider& lidBox = lid.Add<BoxCollider>();
    Frames(30);

    // Gives the first collider below a point 5 units above the given one, or null when the ray
    // meets nothing.
    auto hitFromAbove = [](const Vec3& at) {
        RaycastHit hit;
        return Physics::Raycast(at + Vec3{0, 5, 0}, {0, -1, 0}, hit) ? hit.collider : nullptr;
    };
    for (int round = 0; round < 3; ++round) {
        // Takes out every second ball, so those that stay are mixed with those that leave and a
        // mix-up between them would show in the queries below.
        for (size_t i = 0; i < balls.size(); i += 2) balls[i]->SetActive(false);
        crate.SetActive(false);
        for (size_t i = 0; i < balls.size(); ++i) {
            const Vec3 at = balls[i]->GetTransform().Position();
            Collider* expected = i % 2 == 0 ? nullptr : balls[i]->Get<SphereCollider>();
            Collider* hit = hitFromAbove(at);
            if (expected == nullptr) EXPECT_EQ(hit != nullptr ? hit->Owner().Name() : "", "Floor");
            else EXPECT_EQ(hit, expected);
        }
        // Both the side and the lid were above this spot, so reaching the floor shows that
        // switching off the crate took its whole subtree out, nested body included.
        EXPECT_EQ(hitFromAbove({5, 0, 5})->Owner().Name(), "Floor");
        Frames(2);
        for (size_t i = 0; i < balls.size(); i += 2) balls[i]->SetActive(true);
        crate.SetActive(true);
        // Checked before any frame runs: each box must be back with its own body as soon as the
        // crate is active again.
        EXPECT_EQ(sideBox.AttachedRigidbody(), &crateBody);
        EXPECT_EQ(lidBox.AttachedRigidbody(), &lidBody);
        for (SceneObject* b : balls) {
            EXPECT_EQ(hitFromAbove(b->GetTransform().Position()), b->Get<SphereCollider>());
            // Clears what earlier rounds logged, so the count after the drop covers this round's
            // landing alone.
            b->Get<HookLog>()->entries.clear();
            // Lifted and dropped: one contact with the floor each.
            b->GetTransform().SetPosition(b->GetTransform().Position() + Vec3{0, 1, 0});
        }
        // Almost a second, enough for a drop of 1 unit to land and settle.
        Frames(60);
        for (SceneObject* b : balls) {
            const HookLog& log = *b->Get<HookLog>();
            ASSERT_EQ(log.Count("contact"), 1) << "round " << round;
            EXPECT_EQ(log.entries[0].other, "Floor");
            EXPECT_NEAR(b->GetTransform().Position().y, 0.5f, 0.02f);
        }
        std::array<Collider*, 8> found{};
        // The first post stands at exactly this point and its neighbours are 1.5 away, so one hit
        // is right. It shows that static colliders are still found after bodies have left and
        // rejoined.
        EXPECT_EQ(Physics::OverlapSphereNonAlloc({12, 1, -30}, 0.1f, found), 1);
        EXPECT_EQ(found[0]->Owner().Name(), "Post");
    }
}

TEST_F(PhysicsComponents, ListenersHearContactsThatBeginAfterThemAndMovedObjectsTakeAllTheirColliders) {
    Floor();
    SceneObject& ball = Ball("Ball", {0, 0.5f, 0});
    Frames(30);
    // Added while the ball rests: that contact was already there.
    HookLog& log = ball.Add<HookLog>();
    Frames(10);
    EXPECT_EQ(log.Count("contact"), 0);
    // Lifting the ball ends the old contact, so the landing counts as a new one that the log does
    // hear.
    ball.GetTransform().SetPosition({0, 1.5f, 0});
    Frames(60);
    EXPECT_EQ(log.Count("contact"), 1);

    // A static object with two boxes moves as one.
    SceneObject& gate = SceneObject::Create("Gate");
    BoxCollider& left = gate.Add<BoxCollider>();
    BoxCollider& right = gate.Add<BoxCollider>();
    left.SetCenterOffset({-2, 0, 0});
    right.SetCenterOffset({2, 0, 0});
    // A single write after both offsets were set; each box has to take the new position and keep
    // its own offset.
    gate.GetTransform().SetPosition({0, 10, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &right);
    gate.GetTransform().SetPosition({0, 10, 30});
    // The limit of 15 ends the ray at y 5. Without it, the floor at y 0 would be hit and hide
    // whether the box had gone.
    EXPECT_FALSE(Physics::Raycast({-2, 20, 0}, {0, -1, 0}, hit, 15.0f));
    EXPECT_FALSE(Physics::Raycast({2, 20, 0}, {0, -1, 0}, hit, 15.0f));
    // At z 30 the ray is past the floor's edge at z 10, so the moved box is what it can meet here.
    ASSERT_TRUE(Physics::Raycast({2, 20, 30}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &right);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A two-bone limb as scene data: the thigh's joint names the hips' body.
const char* kLimb = R"({"objects":[
  {"id":1,"name":"Hips","transform":{"p":[0,3,0]},
   "components":[{"id":2,"type":"Engine.Physics.Rigidbody","fields":{"mass":2,"isKinematic":true}},
                 {"type":"CapsuleCollider","fields":{"radius":0.2,"height":1,"direction":"X"}}]},
  {"id":3,"name":"Thigh","parent":1,"transform":{"p":[1,0,0]},
   "components":[{"id":4,"type":"Rigidbody","fields":{"angularDrag":2}},
                 {"type":"SixDofJoint","fields":{"connectedBody":{"$ref":2},
                   "settings":{"anchor":[-0.5,0,0],"xMotion":"Locked","yMotion":"Locked","zMotion":"Locked",
                               "angularXMotion":"Limited","angularYMotion":"Limited","angularZMotion":"Limited",
                               "lowAngularXLimit":{"limit":-10},"highAngularXLimit":{"limit":10},
                               "angularYLimit":{"limit":20},"angularZLimit":{"limit":30}}}}]},
  {"id":5,"name":"Thigh Collider","parent":3,
   "components":[{"type":"CapsuleCollider","fields":{"radius":0.1,"height":1,"direction":"X","isTrigger":false,
                  "material":{"friction":0.2}}}]}
]})";

TEST_F(PhysicsComponents, RagdollFromSceneDataKeepsItsWiringWhenCloned) {
    testing::ScopedLogCapture log;
    auto data = SceneFile::Parse(kLimb, "limb.scene");
    ASSERT_NE(data, nullptr);
    auto roots = SceneFile::Build(*data, h.StartingScene());
    ASSERT_EQ(roots.size(), 1u);
    // Build reports trouble through the log, so an empty error count is part of the check; the
    // first message is printed if it fails.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Messages().empty() ? "" : log.Messages()[0]);
    SceneObject& hips = *roots[0];
    Rigidbody* hipsBody = hips.Get<Rigidbody>();
    ASSERT_NE(hipsBody, nullptr);
    EXPECT_TRUE(hipsBody->IsKinematic());
    EXPECT_EQ(hipsBody->Mass(), 2.0f);
    SceneObject& thigh = hips.GetTransform().Child(0).Owner();
    SixDofJoint* joint = thigh.Get<SixDofJoint>();
    ASSERT_NE(joint, nullptr);
    // The scene data names the hips' body by id, and here that id must have become a pointer to
    // the built component.
    EXPECT_EQ(joint->ConnectedBody(), hipsBody);
    CapsuleCollider* part = thigh.GetTransform().Child(0).Owner().Get<CapsuleCollider>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Direction(), 0);
    EXPECT_EQ(part->Material().friction, 0.2f);
    EXPECT_EQ(part->AttachedRigidbody(), thigh.Get<Rigidbody>());

    SceneObject& copy = Clone(hips, {10, 3, 0}, Quat::Identity());
    SceneObject& copyThigh = copy.GetTransform().Child(0).Owner();
    // The copied joint must point at the copy's own hips. If it still held the original's body,
    // the copied thigh would be tied to a limb 10 units away.
    EXPECT_EQ(copyThigh.Get<SixDofJoint>()->ConnectedBody(), copy.Get<Rigidbody>());

    // Both limbs sag to their 30-degree swing limit and stay on their hips.
    Frames(256);
    for (SceneObject* t : {&thigh, &copyThigh}) {
        // The thigh's own x axis in world space. Its angle from the horizontal is the sag, about
        // -30 degrees once the limit holds it.
        const Vec3 x = t->GetTransform().Rotation() * Vec3::Right();
        EXPECT_NEAR(std::atan2(x.y, x.x) * math::kRad2Deg, -30.0f, 3.0f) << t->GetTransform().Position().x;
        // Each thigh is measured against its own parent. The thigh sits at 1 from the hips with
        // its anchor at -0.5, so the joint is at hip + 0.5 along x. The hips are kinematic and do
        // not fall or turn.
        const Vec3 hip = t->GetTransform().Parent()->Position();
        EXPECT_LT(Vec3::Distance(t->GetTransform().LocalToWorldPoint({-0.5f, 0, 0}), hip + Vec3(0.5f, 0, 0)), 0.03f);
    }
}

}  // namespace
}  // namespace engine
