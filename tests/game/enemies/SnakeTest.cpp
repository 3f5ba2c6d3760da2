// Snakes: slithering, charging and lunging, bites, death, culling and the enemy manager's
// list; the snake bucket and its carrier's attack.
#include "game/enemies/EnemyCoverPoints.h"
#include "game/world/CullingList.h"
#include "game/world/CullingManager.h"
#include "tests/game/enemies/TentacleFixture.h"

namespace enemy_test {
namespace {

using engine::Vec3;

// Non-owning pointers into a snake built by MakeSnake. The scene objects hold the components, so
// nothing here may be used once the snake's root is destroyed.
struct SnakeParts {
    Game::Snake* snake = nullptr;
    Game::SnakeHead* head = nullptr;
    engine::Rigidbody* headBody = nullptr;
    std::vector<engine::Rigidbody*> segments;
};

// Gravity and kinematic apply to the head and the segments alike. Tests that compare exact
// velocities switch gravity off, and the bite test also makes the bodies kinematic so that
// distances stay as built.
struct SnakeOptions {
    bool gravity = true;
    bool kinematic = false;
    engine::Component* owner = nullptr;
};

class SnakeTest : public TentacleFixture {
protected:
    // A head 0.3 m ahead of five segments 0.25 m apart, all small spheres on the enemy layer.
    SnakeParts MakeSnake(const Vec3& at, const SnakeOptions& o = {}) {
        SnakeParts s;
        engine::SceneObject& root = engine::SceneObject::Create("Snake");
        // The root stays inactive until the last step, so no component comes alive with half of
        // its references and tuning set.
        root.SetActive(false);
        root.GetTransform().SetPosition(at);
        const auto body = [&](const char* name, const Vec3& local) -> engine::Rigidbody& {
            engine::SceneObject& part = Child(root, name);
            part.SetLayer(Game::Layer::Enemy);
            part.GetTransform().SetLocalPosition(local);
            auto& rb = part.Add<engine::Rigidbody>();
            rb.SetMass(0.2f);
            rb.SetUseGravity(o.gravity);
            rb.SetKinematic(o.kinematic);
            part.Add<engine::SphereCollider>().SetRadius(0.1f);
            return rb;
        };
        s.headBody = &body("Head", {0.0f, 0.1f, 0.3f});
        s.head = &s.headBody->Owner().Add<Game::SnakeHead>();
        // These numbers are what the tests count on: a cooldown of 0.5 s is the least wait after a
        // lunge, and 10 is the damage a victim must record. With an unrotated head at the origin
        // snake's (0, 0.1, 0.3), the attack sphere is centred on (0, 0.1, 0.4) with a radius of
        // 0.3.
        s.head->_attackCooldown = 0.5f;
        s.head->_damage = Game::Damage(10.0f, Type("Melee Weapon"));
        s.head->_attackPointOffset = {0.0f, 0.0f, 0.1f};
        s.head->_attackPointRadius = 0.3f;
        for (int i = 0; i < 5; ++i)
            s.segments.push_back(&body(("Segment " + std::to_string(i)).c_str(), {0.0f, 0.1f, -0.25f * static_cast<float>(i)}));
        // Without an owner no ObjectProjectile is added at all. With one, the snake's own GetOwner
        // is expected to return the same component.
        if (o.owner != nullptr) root.Add<Game::ObjectProjectile>().SetOwner(o.owner);

        Game::Snake& snake = root.Add<Game::Snake>();
        snake._headRigidbody = engine::Ref<engine::Rigidbody>(s.headBody);
        for (engine::Rigidbody* segment : s.segments) snake._segmentRigidbodies.emplace_back(segment);
        // The raised segment is the first one, directly behind the head.
        snake._attackPoseRaisedSegment = engine::Ref<engine::Rigidbody>(s.segments.front());
        snake._snakeHead = engine::Ref<Game::SnakeHead>(s.head);
        // The expected values in the tests derive from this tuning, so change both together. The
        // range of 2 separates targets at 1.5 m, which start a charge, from those farther off. The
        // charge of 0.25 s sets the earliest launch, and a knockback of 2 on a 0.2 kg segment
        // gives 10 m/s.
        snake._acceleration = 10.0f;
        snake._maxSpeed = 2.0f;
        snake._attackRange = 2.0f;
        snake._attackChargeDuration = 0.25f;
        snake._attackLaunchSpeed = 6.0f;
        snake._attackingHeadHeight = 0.3f;
        snake._deathKnockbackForce = 2.0f;
        s.snake = &snake;
        root.SetActive(true);
        return s;
    }
    // An empty object whose transform serves as a movable target for a snake.
    static engine::Transform& Mark(const Vec3& at) {
        engine::SceneObject& o = engine::SceneObject::Create("Mark");
        o.GetTransform().SetPosition(at);
        return o.GetTransform();
    }
    // An enemy root that counts its hits, with a box on the enemy layer.
    static HitTarget& Victim(const Vec3& at) {
        // The collider sits on a child while the Enemy and the hit counter sit on the root, so a
        // counted hit also shows that the bite found its way from the collider up to the enemy.
        engine::SceneObject& root = engine::SceneObject::Create("Victim");
        root.SetActive(false);
        root.Add<Game::Enemy>();
        auto& hits = root.Add<HitTarget>();
        engine::SceneObject& box = Child(root, "Box");
        box.SetLayer(Game::Layer::Enemy);
        box.GetTransform().SetPosition(at);
        box.Add<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        root.SetActive(true);
        return hits;
    }
};

TEST_F(SnakeTest, ItSlithersAlongItsPathAndChargesOnlyWithinReach) {
    FlatLevel();
    SnakeParts s = MakeSnake({});
    engine::Transform& target = Mark({8.0f, 0.0f, 0.3f});
    Frames(1);
    s.snake->SetTarget(engine::Ref<engine::Transform>(&target));
    // A path needs a start and an end to give a direction, so the rest of the test would mean
    // nothing with fewer than two corners.
    ASSERT_GE(s.snake->Path().CornerCount(), 2u);
    // One second is well past the 0.2 s in which 10 m/s² reaches 2 m/s, so the cap is really put
    // to the test. Only the horizontal speed is measured, which leaves out bumps and falls.
    Seconds(1.0f);
    EXPECT_GT(s.headBody->Position().x, 0.3f) << "toward the target";
    // Capped before the step adds that step's acceleration.
    EXPECT_LE(Vec3(s.headBody->Velocity().x, 0.0f, s.headBody->Velocity().z).Length(), 2.0f + 10.0f * kFrame + 0.01f)
        << "capped";
    // At about 2 m/s the head has covered some 2 m at most of the 8 m to the target, leaving
    // roughly 6 m against a range of 2 m.
    EXPECT_FLOAT_EQ(s.snake->AttackChargeTimer(), 0.0f) << "out of reach";

    // The offset is taken from the head's present position, because where the slither ends is not
    // fixed. At 1.5 m the target is inside the 2 m range.
    target.SetPosition(s.headBody->Position() + Vec3(1.5f, 0.0f, 0.0f));
    Frames(5);
    EXPECT_GT(s.snake->AttackChargeTimer(), 0.0f) << "charging";
    // A single frame is allowed here, so the charge has to drop to zero at once and not run down
    // gradually.
    target.SetPosition({15.0f, 0.0f, 0.3f});
    Frames(1);
    EXPECT_FLOAT_EQ(s.snake->AttackChargeTimer(), 0.0f) << "moving out of reach resets the charge";
}

TEST_F(SnakeTest, OnceLaunchedItWaitsForTheBiteToEndAndTheCooldownToRunOut) {
    Floor();
    SnakeParts s = MakeSnake({});
    // The head starts at (0, 0.1, 0.3), so this target is already within range and the charge
    // needs no approach first.
    engine::Transform& target = Mark({1.5f, 0.0f, 0.3f});
    Frames(1);
    s.snake->SetTarget(engine::Ref<engine::Transform>(&target));
    // RunUntil returns the seconds it took, and the checks against zero elsewhere rely on a
    // negative result when time runs out. The bound of 0.2 therefore rejects both a timeout and an
    // early launch, with a little slack below the 0.25 s charge.
    ASSERT_GE(RunUntil([&] { return s.head->IsAttacking(); }, 0.5f), 0.2f) << "after the charge";
    // At a launch speed of 6, having both components above 3 puts the lunge between 30 and 60
    // degrees above the horizontal, so neither a flat dash nor a straight jump passes.
    EXPECT_GT(s.headBody->Velocity().x, 3.0f) << "lunging at the target";
    EXPECT_GT(s.headBody->Velocity().y, 3.0f) << "and above it";
    bool chargedMeanwhile = false;
    const float waited = RunUntil(
        [&] {
            // The flag latches: one polled frame with a running charge during the bite or the
            // cooldown is enough to fail the test, even if the charge is reset later.
            chargedMeanwhile |= s.snake->AttackChargeTimer() > 0.0f && (s.head->IsAttacking() || s.head->AttackCooldownTimer() > 0.0f);
            return !s.head->IsAttacking() && !(s.head->AttackCooldownTimer() > 0.0f);
        },
        3.0f);
    // The cooldown starts only after the bite ends, so the rest of the bite adds to the 0.5 s and
    // can't shorten it. A timeout fails here too.
    EXPECT_GE(waited, 0.5f) << "the whole cooldown";
    EXPECT_FALSE(chargedMeanwhile);
    // The lunge has moved the snake, so the target is put back within reach of wherever it came
    // down.
    target.SetPosition(s.headBody->Position() + Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_GE(RunUntil([&] { return s.snake->AttackChargeTimer() > 0.0f; }, 0.5f), 0.0f) << "then it charges again";
}

TEST_F(SnakeTest, ABiteSparesSnakesAndTheCarrierButHurtsOtherEnemies) {
    engine::SceneObject& carrierRoot = engine::SceneObject::Create("Carrier");
    carrierRoot.SetActive(false);
    auto& carrier = carrierRoot.Add<Game::Enemy>();
    auto& carrierHits = carrierRoot.Add<HitTarget>();
    engine::SceneObject& carrierBox = Child(carrierRoot, "Box");
    carrierBox.SetLayer(Game::Layer::Enemy);
    // This box and the victim's mirror each other around the attack point at (0, 0.1, 0.4). Their
    // inner faces are 0.1 m from it and the radius is 0.3, so the carrier is spared because of who
    // it is and not because of distance.
    carrierBox.GetTransform().SetPosition({0.2f, 0.1f, 0.4f});
    carrierBox.Add<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    carrierRoot.SetActive(true);
    HitTarget& other = Victim({-0.2f, 0.1f, 0.4f});

    SnakeParts s = MakeSnake({}, {.gravity = false, .kinematic = true, .owner = &carrier});
    // The neighbour's second segment lies at z = 0.8 - 0.25 = 0.55, only 0.15 m from the attack
    // point, so it is in reach of the bite as well.
    SnakeParts neighbour = MakeSnake({0.0f, 0.0f, 0.8f}, {.gravity = false, .kinematic = true});
    EXPECT_EQ(s.snake->GetOwner(), &carrier);
    Frames(1);
    // Starting the attack directly skips target, charge and launch, which leaves only the bite
    // under test.
    s.head->StartAttack();
    Frames(1);
    EXPECT_EQ(other.hits, 1);
    EXPECT_FLOAT_EQ(other.amount, 10.0f);
    EXPECT_EQ(carrierHits.hits, 0) << "never the enemy that released it";
    EXPECT_TRUE(neighbour.snake->IsAlive()) << "never another snake";
    EXPECT_FALSE(s.head->IsAttacking()) << "one bite per lunge";
    const float cooldown = s.head->AttackCooldownTimer();
    Frames(1);
    EXPECT_LT(s.head->AttackCooldownTimer(), cooldown) << "the cooldown runs once it stops attacking";
}

TEST_F(SnakeTest, AnyHitKillsItOnceWithKnockbackByKind) {
    // The knockback is a factor on the full push: 1 keeps all of it, 0 leaves the body at rest.
    struct Case {
        const char* type;
        float knockback;
    } cases[] = {{"Bullet", 1.0f}, {"Kick", 0.3f}, {"Toxic Waste", 0.0f}};
    for (const Case& c : cases) {
        // Each case starts from a reset world, so the values and managers are made again, and
        // before the snake, so that they are there when it comes up.
        Reset();
        AddValues();
        Game::EnemyManager& manager = MakeManager();
        Game::GameplayManager& gameplay = MakeGameplay();
        Game::CullingManager& culling = engine::SceneObject::Create("Culling").Add<Game::CullingManager>();
        // ListFor has to give a list already at this point, before there is any snake to put in
        // it.
        Game::CullingList& corpses = *culling.ListFor("Game.Snake");
        SnakeParts s = MakeSnake({}, {.gravity = false});
        Frames(1);
        ASSERT_EQ(manager.Snakes().size(), 1u);
        // One point of damage must be enough to kill. The same hit is sent twice, because a second
        // one must not add to the kill count, the corpse list or the knockback.
        s.snake->OnDamageTaken(Game::Damage(1.0f, Type(c.type)), {}, Vec3(1.0f, 0.0f, 0.0f), nullptr, nullptr);
        s.snake->OnDamageTaken(Game::Damage(1.0f, Type(c.type)), {}, Vec3(1.0f, 0.0f, 0.0f), nullptr, nullptr);
        EXPECT_FALSE(s.snake->IsAlive()) << c.type;
        EXPECT_TRUE(manager.Snakes().empty()) << c.type;
        EXPECT_EQ(gameplay.CurrentLevelStats()->GameStats.SnakesKilled, 1) << c.type << ": counted once";
        EXPECT_EQ(corpses.Count(), 1) << c.type << ": culled from now on";
        // A step lets the push show in the velocity. The upward speeds to expect are 7.07 for
        // Bullet, 2.12 for Kick and 0 for Toxic Waste; with gravity on, they would come out lower.
        Frames(1);
        // Along (1, 1, 0) normalised, 2 on a 0.2 kg body.
        EXPECT_NEAR(s.segments[2]->Velocity().y, 10.0f * 0.70710677f * c.knockback, 0.05f) << c.type;
        EXPECT_FLOAT_EQ(s.headBody->Velocity().y, 0.0f) << c.type << ": the head is not pushed";
        // The object is destroyed at once and not at the end of a frame, so the list can be
        // checked on the next line.
        engine::DestroyNow(engine::Ref<engine::Object>(&s.snake->Owner()));
        EXPECT_EQ(corpses.Count(), 0) << c.type << ": gone with its object";
    }
}

TEST_F(SnakeTest, OnlyAnIdleCorpseOutOfSightIsCulled) {
    SnakeParts s = MakeSnake({}, {.gravity = false});
    Frames(1);
    using Game::CullingDistance;
    // The rows show which rule wins. NeverCull and AlwaysCull override visibility and motion.
    // Under MaybeCull, falling too low culls even a visible, moving snake; otherwise it goes only
    // when it is both at rest and unseen.
    struct Case {
        const char* what;
        CullingDistance band;
        bool visible;
        bool moving;
        float height;
        bool active;
    } cases[] = {
        {"never culled, even unseen", CullingDistance::NeverCull, false, false, 0.0f, true},
        {"always culled, even seen", CullingDistance::AlwaysCull, true, true, 0.0f, false},
        {"fallen out of the level", CullingDistance::MaybeCull, true, true, -12.0f, false},
        {"still moving", CullingDistance::MaybeCull, false, true, 0.0f, true},
        {"at rest and unseen", CullingDistance::MaybeCull, false, false, 0.0f, false},
        {"at rest and seen", CullingDistance::MaybeCull, true, false, 0.0f, true},
    };
    for (const Case& c : cases) {
        // An earlier row may have switched the object off, so each row starts by switching it on
        // again.
        s.snake->Owner().SetActive(true);
        s.snake->GetTransform().SetPosition({0.0f, c.height, 0.0f});
        // The new height reaches the physics bodies only through this sync, since no physics step
        // runs between the rows.
        engine::Physics::SyncTransforms();
        // Only the head is given a speed, so the motion has to be noticed there.
        s.headBody->SetVelocity(c.moving ? Vec3(2.0f, 0.0f, 0.0f) : Vec3());
        s.snake->OnCullingChanged(c.visible, nullptr, c.band);
        EXPECT_EQ(s.snake->Owner().IsActiveFlag(), c.active) << c.what;
    }
    EXPECT_EQ(s.snake->GetCullingPosition(), s.segments[4]->Position()) << "the fifth segment";
}

TEST_F(SnakeTest, ASnakeHeadInABreachedOrAttackableRoomIsAnAttacker) {
    // The numbers work as bounds along x: the player at -5 is in the first room, and the snake at
    // 15 is in the second.
    const int32_t home = AddRoom(-10, 0);
    const int32_t den = AddRoom(10, 20);
    MakePlayer({-5.0f, 0.0f, 0.0f});
    Game::EnemyManager& manager = MakeManager();
    MakeRooms();
    SnakeParts s = MakeSnake({15.0f, 0.0f, 0.0f}, {.gravity = false});
    Frames(1);
    EXPECT_FALSE(manager.AreAttackersPresent());
    // Nothing about the snake changes here. The state of its room alone turns it into an attacker.
    RoomAt(den).OnBecomeAttackable();
    EXPECT_TRUE(manager.AreAttackersPresent());
    s.snake->OnDamageTaken(Game::Damage(1.0f, Type("Bullet")), {}, {}, nullptr, nullptr);
    EXPECT_FALSE(manager.AreAttackersPresent()) << "a dead snake leaves the list";
    // The first room only has to exist around the player; the cast keeps the compiler from warning
    // about the unused index.
    static_cast<void>(home);
}

class SnakeBucketTest : public SnakeTest {
protected:
    // Non-owning pointers, filled by MakeCarrier. The gun stays null unless it was asked for.
    struct Carrier {
        Game::Enemy* enemy = nullptr;
        engine::Rigidbody* hand = nullptr;
        Game::SnakeBucket* bucket = nullptr;
        engine::SceneObject* props = nullptr;
        rig_test::TestGun* gun = nullptr;
        engine::Animator* animator = nullptr;
    };
    // "Surprise" plays "Surprised" for half a second, then a quarter-second blend back.
    static engine::AnimatorController SurpriseController() {
        engine::AnimatorControllerBuilder b("Carrier");
        // ReleaseSnake has no transition in this graph. It exists as a trigger that can be set
        // without leaving the current state.
        for (const char* name : {"Surprise", "ReleaseSnake"}) b.Trigger(name);
        auto& base = b.Layer("Base");
        base.State("Start", engine::MakeClip("Start", 1.0f, true));
        base.State("Surprised", engine::MakeClip("Surprised", 0.5f, false));
        base.DefaultState("Start");
        base.Transition("Start", "Surprised").When(engine::ConditionMode::If, "Surprise");
        base.Transition("Surprised", "Start").ExitTime(1.0f).Duration(0.25f);
        return b.Build();
    }
    Carrier MakeCarrier(const Vec3& at, bool withGun = false, bool walks = false) {
        Carrier c;
        engine::SceneObject& root = engine::SceneObject::Create("Carrier");
        root.SetActive(false);
        root.GetTransform().SetPosition(at);
        root.Add<Game::Health>()._maxHealth = 100;
        engine::SceneObject& rig = Child(root, "Rig");
        c.animator = &rig.Add<engine::Animator>();
        c.animator->SetController(SurpriseController());
        rig.Add<Game::HumanoidRig>();
        engine::SceneObject& hand = Child(rig, "Hand");
        hand.GetTransform().SetLocalPosition({0.3f, 1.0f, 0.0f});
        c.hand = &hand.Add<engine::Rigidbody>();
        // A kinematic hand holds its place under load, which makes it a fixed anchor for the
        // bucket's joint.
        c.hand->SetKinematic(true);
        engine::SceneObject& bucket = Child(hand, "Bucket");
        bucket.Add<engine::Rigidbody>().SetKinematic(true);
        c.bucket = &bucket.Add<Game::SnakeBucket>();
        // For a carrier at the origin the hand is at (0.3, 1, 0), so the spawn point comes to
        // (0.3, 1.3, 0). The blocked case puts its wall exactly there.
        c.bucket->_snakeSpawnPointOffset = {0.0f, 0.3f, 0.0f};
        c.bucket->_snakeSpawnPointRadius = 0.2f;
        c.bucket->_snakeProjectileTemplate = rig_test::WeaponTemplate("Final Snake", "Game.ObjectProjectile");
        c.props = &Child(bucket, "Prop Snakes");
        c.bucket->_propSnakes = engine::Ref<engine::SceneObject>(c.props);
        // The test gun counts pulls and releases, so the timing of the attack can be checked
        // without real snakes.
        if (withGun) c.gun = &Child(rig, "Thrower").Add<rig_test::TestGun>();
        if (walks) root.Add<Game::EnemyMovement>();
        auto& enemy = root.Add<Game::Enemy>();
        // Only the alert state carries the behaviour under test. With sight alerts off as well,
        // the test's own Alert call decides when it begins, even with a player in the scene.
        enemy._idleState = Framework::TypeReference(&engine::TypeOf<CalmState>());
        enemy._curiousState = Framework::TypeReference(&engine::TypeOf<CalmState>());
        enemy._alertState = Framework::TypeReference(&engine::TypeOf<Game::SnakeBucketAttackState>());
        enemy._alertedBySight = false;
        c.enemy = &enemy;
        root.SetActive(true);
        return c;
    }
};

TEST_F(SnakeBucketTest, TheBucketDanglesFromTheHandAndLetsALastSnakeLooseUnlessBlocked) {
    for (const bool blocked : {false, true}) {
        Reset();
        AddValues();
        Carrier c = MakeCarrier({});
        if (blocked) Box({0.3f, 1.3f, 0.0f}, {1.0f, 1.0f, 1.0f}, Game::Layer::Wall);
        Frames(2);
        // The bucket leaves the hand's hierarchy and hangs on by a joint, so from here on it must
        // be reached through its own pointer and not as a child of the carrier.
        EXPECT_EQ(c.bucket->GetTransform().Parent(), nullptr) << "loose from the hand";
        ASSERT_NE(c.bucket->HandJoint(), nullptr);
        EXPECT_EQ(c.bucket->HandJoint()->ConnectedBody(), c.hand);
        EXPECT_EQ(c.bucket->Owner().Layer(), Game::Layer::PropNonColliding);
        EXPECT_EQ(c.props->Layer(), Game::Layer::PropNonColliding);
        EXPECT_FALSE(c.bucket->Owner().Get<engine::Rigidbody>()->DetectCollisions());
        EXPECT_EQ(c.bucket->CanSpawnSnake(), !blocked);

        c.enemy->GetHealth()->Kill();
        EXPECT_EQ(c.bucket->HandJoint(), nullptr) << "the bucket falls free";
        EXPECT_TRUE(c.bucket->Owner().Get<engine::Rigidbody>()->DetectCollisions());
        EXPECT_FALSE(c.bucket->IsEnabled());
        // The two waits straddle the 0.2 s delay after death: 0.1 s is too early, and 0.25 s in
        // total is late enough.
        Seconds(0.1f);
        EXPECT_TRUE(c.props->IsActiveFlag()) << "not before 0.2 s";
        Seconds(0.15f);
        EXPECT_FALSE(c.props->IsActiveFlag()) << "the prop snakes go either way";
        // The search covers the whole scene, which is sound because the carrier is built without
        // an ObjectProjectile and each round begins with a reset.
        const std::vector<Game::ObjectProjectile*> snakes = engine::FindAll<Game::ObjectProjectile>();
        ASSERT_EQ(snakes.size(), blocked ? 0u : 1u) << (blocked ? "blocked" : "clear");
        if (!blocked) {
            EXPECT_EQ(snakes.front()->GetOwner(), c.enemy) << "released by the carrier";
        }
    }
}

TEST_F(SnakeBucketTest, TheCarrierReleasesSnakesAtGrowingIntervalsAfterItsSurprise) {
    MakePlayer({0.0f, 0.0f, 10.0f});
    Carrier c = MakeCarrier({}, true);
    Frames(1);
    c.enemy->Alert({}, Game::AlertLevel::Alerted);
    const auto* state = dynamic_cast<const Game::SnakeBucketAttackState*>(c.enemy->CurrentState());
    ASSERT_NE(state, nullptr);
    const float surprise = RunUntil([&] { return state->HasFinishedSurprise(); }, 2.0f);
    EXPECT_GT(surprise, 0.45f) << "the surprise plays out first";
    EXPECT_EQ(c.gun->pulls, 0);
    // Each interval counts from the event before it, so the releases come about 1, 3.5 and 8.5 s
    // after the surprise ends. The 6 s limit has to stay above the longest interval.
    for (const float interval : {1.0f, 2.5f, 5.0f}) {
        const int before = c.gun->pulls;
        const float took = RunUntil([&] { return c.gun->pulls > before; }, 6.0f);
        EXPECT_NEAR(took, interval, 0.1f) << "the release after " << before;
        EXPECT_EQ(c.gun->releases, c.gun->pulls);
    }
    EXPECT_EQ(state->NumSnakesReleased(), 3);
    EXPECT_FALSE(state->IsRunningForCover()) << "no cover points";
}

TEST_F(SnakeBucketTest, AfterItsSurpriseTheCarrierRunsForCoverAndReleasesSnakesFromThere) {
    Floor();
    // The wall spans x from -10 to 10 and rises to 3 m between the player at z = 10 and the cover
    // point at z = 2, so the carrier is out of sight there. It must stand before the level is
    // baked.
    Box({0.0f, 1.5f, 5.0f}, {20.0f, 3.0f, 0.2f}, Game::Layer::Wall);
    BakeLevel();
    MakePlayer({0.0f, 0.0f, 10.0f});
    Carrier c = MakeCarrier({}, true, true);
    c.enemy->Owner().Add<Game::EnemyCoverPoints>()._coverPoints = {{3.0f, 0.0f, 2.0f}};
    Frames(1);
    c.enemy->Alert({}, Game::AlertLevel::Alerted);
    const auto* state = dynamic_cast<const Game::SnakeBucketAttackState*>(c.enemy->CurrentState());
    ASSERT_NE(state, nullptr);
    ASSERT_GE(RunUntil([&] { return state->IsRunningForCover(); }, 2.0f), 0.0f);
    EXPECT_LT(Flat(state->CoverPoint(), {3.0f, 0.0f, 2.0f}), 0.05f) << "the cover point on the mesh";
    // The run is about 3.6 m long, from the origin to (3, 2), and has 5 s to finish.
    ASSERT_GE(RunUntil([&] { return !state->IsRunningForCover(); }, 5.0f), 0.0f);
    EXPECT_LT(Flat(c.enemy->GetTransform().Position(), state->CoverPoint()), 0.1f) << "it stops there";
    EXPECT_EQ(c.gun->pulls, 0) << "no snake on the way";
    // The first interval starts when the carrier stops, not when its surprise ends, so running
    // time doesn't count towards it.
    const float released = RunUntil([&] { return c.gun->pulls > 0; }, 2.0f);
    EXPECT_NEAR(released, 1.0f, 0.1f) << "a second after it stopped";
    Frames(1);
    EXPECT_FALSE(state->IsRunningForCover()) << "hidden from the player, it stays";
}

TEST_F(SnakeBucketTest, ACoverPointOffTheNavigationMeshIsReportedAndTheCarrierStays) {
    // BakeLevel is not called in this test, so the cover point has no navigation mesh to be placed
    // on.
    MakePlayer({0.0f, 0.0f, 10.0f});
    Box({0.0f, 1.5f, 5.0f}, {20.0f, 3.0f, 0.2f}, Game::Layer::Wall);
    Carrier c = MakeCarrier({});
    c.enemy->Owner().Add<Game::EnemyCoverPoints>()._coverPoints = {{2.0f, 0.0f, 1.0f}};
    Frames(1);
    c.enemy->Alert({}, Game::AlertLevel::Alerted);
    Seconds(1.0f);
    // The text is matched as written, so rewording the message in the game code breaks this check.
    EXPECT_TRUE(log.Contains("Couldn't find a viable position on the navmesh for a cover point"));
    const auto* state = dynamic_cast<const Game::SnakeBucketAttackState*>(c.enemy->CurrentState());
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->HasFinishedSurprise());
    EXPECT_FALSE(state->IsRunningForCover());
}

}  // namespace
}  // namespace enemy_test
