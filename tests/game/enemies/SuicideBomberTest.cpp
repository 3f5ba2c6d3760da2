// The suicide bomber: what sets it off, what it does at death, its fuse, and the loose head.
#include "game/enemies/PhysicsRigBone.h"
#include "game/enemies/SuicideBomber.h"
#include "tests/game/enemies/EnemyCoreFixture.h"

namespace enemy_test {
namespace {

using engine::Vec3;

class SuicideBomberTest : public EnemyCoreFixture {
protected:
    // Non-owning pointers to the parts that tests push, hit or measure. MakeBomber fills them by
    // position, so the order of the members matters.
    struct Bomber {
        Game::Enemy* enemy;
        Game::SuicideBomber* bomber;
        engine::Rigidbody* chest;
        engine::BoxCollider* chestBox;
        engine::CapsuleCollider* headCapsule;
        Game::BombEnemyHead* head;
        engine::Transform* headBone;
    };
    Bomber MakeBomber(const Vec3& at) {
        engine::SceneObject& root = engine::SceneObject::Create("Bomber");
        root.SetActive(false);
        root.SetLayer(Game::Layer::Enemy);
        root.GetTransform().SetPosition(at);
        root.Add<Game::Health>()._maxHealth = 100;
        engine::SceneObject& rig = Child(root, "Rig");
        rig.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        rig.Add<Game::HumanoidRig>();

        engine::SceneObject& chest = Child(rig, "Chest");
        chest.SetLayer(Game::Layer::EnemyHitbox);
        chest.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
        auto& chestBody = chest.Add<engine::Rigidbody>();
        // Without gravity the chest moves only at the speeds a test gives it, which keeps falls
        // from counting as fast motion.
        chestBody.SetUseGravity(false);
        auto& box = chest.Add<engine::BoxCollider>();
        box.SetSize({0.5f, 0.6f, 0.3f});
        chest.Add<Game::HumanoidPart>();

        engine::SceneObject& headPart = Child(rig, "Head");
        headPart.SetLayer(Game::Layer::EnemyHitbox);
        headPart.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        headPart.Add<engine::Rigidbody>().SetKinematic(true);
        auto& capsule = headPart.Add<engine::CapsuleCollider>();
        capsule.SetRadius(0.2f);
        Game::PhysicsRigBoneData data;
        // The bone type marks this part as the head; the chest keeps the default data. A hit on
        // this capsule can thus be told from a body shot.
        data.BoneType = Game::PhysicsRigBoneType::Head;
        headPart.Add<Game::HumanoidPart>().SetRigData(data);
        engine::SceneObject& bone = Child(headPart, "Head Bone");

        engine::SceneObject& bomb = Child(headPart, "Bomb Head");
        // The loose head starts inactive below the head part. Tests read its active flag and its
        // parent to see whether it has been shed.
        bomb.SetActive(false);
        bomb.Add<engine::Rigidbody>();
        bomb.Add<engine::SphereCollider>().SetRadius(0.2f);
        auto& head = bomb.Add<Game::BombEnemyHead>();

        auto& enemy = root.Add<Game::Enemy>();
        enemy._idleState = Framework::TypeReference(&engine::TypeOf<CalmState>());
        enemy._curiousState = Framework::TypeReference(&engine::TypeOf<CalmState>());
        enemy._alertState = Framework::TypeReference(&engine::TypeOf<CalmState>());
        auto& bomber = root.Add<Game::SuicideBomber>();
        bomber._head = engine::Ref<Game::BombEnemyHead>(&head);
        bomber._headBone = engine::Ref<engine::Transform>(&bone.GetTransform());
        // With a one-second fuse, a full size of 2 and a linear curve, the head's scale grows from
        // 1 to 2 in step with time, which gives 1.5 after half a second.
        bomber._detonationTime = 1.0f;
        bomber._maxHeadSize = 2.0f;
        bomber._headScaleCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        root.SetActive(true);
        return {&enemy, &bomber, &chestBody, &box, &capsule, &head, &bone.GetTransform()};
    }
    // Only the layer and the relative velocity are filled in; the other fields keep their
    // defaults.
    static engine::Collision Hit(int layer, float relativeSpeed) {
        engine::Collision c;
        c.layer = layer;
        c.relativeVelocity = Vec3(relativeSpeed, 0.0f, 0.0f);
        return c;
    }
    // 500 damage against 100 health kills in one hit. It goes through Health, so the damage type
    // and the collider struck come with the death.
    static void Kill(Bomber& b, const char* type, engine::Collider* where) {
        b.enemy->GetHealth()->OnDamageTaken(Game::Damage(500.0f, Type(type)), {}, Vec3::Forward(), nullptr, where);
    }
};

TEST_F(SuicideBomberTest, HardImpactsOnSolidLayersSetItOffOnlyAboveTenMetresPerSecond) {
    MakePlayer({0.0f, 0.0f, -20.0f});
    Bomber b = MakeBomber({});
    Frames(1);
    Game::IEnemyPart& part = *b.chest->Owner().Get<Game::HumanoidPart>();
    // An explosion needs a fast chest as well as a fast impact. At 12 the chest condition holds
    // for the whole table, so the rows vary only the collision.
    b.chest->SetVelocity({12.0f, 0.0f, 0.0f});
    struct Case {
        const char* what;
        int layer;
        float speed;
        bool explodes;
    } cases[] = {
        {"exactly ten is not enough", Game::Layer::Wall, 10.0f, false},
        {"above ten on a wall", Game::Layer::Wall, 10.5f, true},
        {"above ten on a floor", Game::Layer::Floor, 30.0f, true},
        {"the player's layer is not solid to it", Game::Layer::Player, 30.0f, false},
    };
    // The question alone sets nothing off, so a single bomber can serve every row.
    for (const Case& c : cases)
        EXPECT_EQ(b.bomber->ShouldCollisionCauseExplosion(Hit(c.layer, c.speed), part), c.explodes) << c.what;

    // The chest went over ten in the last physics step, then slowed: still recent.
    Frames(1);
    // The chest is now at rest, so a yes can only come from the remembered fast step.
    b.chest->SetVelocity({});
    EXPECT_TRUE(b.bomber->ShouldCollisionCauseExplosion(Hit(Game::Layer::Wall, 11.0f), part))
        << "within 0.2 s of the chest's last fast step";
    // 0.3 s is longer than the 0.2 s memory, so the same impact no longer counts.
    Seconds(0.3f);
    EXPECT_FALSE(b.bomber->ShouldCollisionCauseExplosion(Hit(Game::Layer::Wall, 11.0f), part));

    // The chest is made fast again, because its earlier speed has just been forgotten. This time
    // the collision goes through the enemy, which really sets the bomber off.
    b.chest->SetVelocity({12.0f, 0.0f, 0.0f});
    b.enemy->OnPartCollision(Hit(Game::Layer::Wall, 11.0f), part);
    EXPECT_FALSE(b.bomber->CanExplode()) << "the enemy core forwards the collision and it goes off";
    EXPECT_FALSE(b.bomber->ShouldCollisionCauseExplosion(Hit(Game::Layer::Wall, 30.0f), part)) << "only once";
}

TEST_F(SuicideBomberTest, HowItDiesDecidesWhetherItExplodesWaitsOrShedsItsHead) {
    MakePlayer({0.0f, 0.0f, -20.0f});
    {
        // The three bombers share one world. Each is built at its own spot, after the one before
        // it has been dealt with.
        Bomber b = MakeBomber({});
        Frames(1);
        Kill(b, "Bullet", b.headCapsule);
        EXPECT_FALSE(b.bomber->CanExplode()) << "a head shot explodes it";
        EXPECT_FALSE(b.head->Owner().IsActiveFlag()) << "the head stays on";
        // The capsule started at a radius of 0.2, so a head shot halves it.
        EXPECT_FLOAT_EQ(b.headCapsule->Radius(), 0.1f);
    }
    {
        Bomber b = MakeBomber({5.0f, 0.0f, 0.0f});
        Frames(1);
        Kill(b, "Bullet", b.chestBox);
        // False means that the chance to explode is spent, not that a blast took place: the shed
        // head is still whole.
        EXPECT_FALSE(b.bomber->CanExplode());
        EXPECT_TRUE(b.head->Owner().IsActiveFlag()) << "a body shot sheds the head";
        EXPECT_EQ(b.head->GetTransform().Parent(), nullptr);
        EXPECT_FALSE(b.head->HasExploded());
    }
    {
        Bomber b = MakeBomber({-5.0f, 0.0f, 0.0f});
        Frames(1);
        Game::IEnemyPart& part = *b.chest->Owner().Get<Game::HumanoidPart>();
        Kill(b, "Kick", b.chestBox);
        EXPECT_TRUE(b.bomber->WasKicked());
        EXPECT_TRUE(b.bomber->CanExplode()) << "a kicked corpse waits for a hard impact";
        b.chest->SetVelocity({15.0f, 0.0f, 0.0f});
        b.enemy->OnPartCollision(Hit(Game::Layer::Wall, 15.0f), part);
        EXPECT_TRUE(b.bomber->CanExplode()) << "not within 0.1 s of the kick";
        // 0.125 s is just over the 0.1 s grace after a kick. The speed is set again below, so the
        // impact doesn't depend on what the steps in between did to it.
        Seconds(0.125f);
        b.chest->SetVelocity({15.0f, 0.0f, 0.0f});
        b.enemy->OnPartCollision(Hit(Game::Layer::Wall, 15.0f), part);
        EXPECT_FALSE(b.bomber->CanExplode());
    }
}

TEST_F(SuicideBomberTest, TheFuseSwellsTheHeadAndBurnsDownOnlyWhileAlive) {
    MakePlayer({0.0f, 0.0f, -20.0f});
    Bomber b = MakeBomber({});
    Frames(1);
    b.bomber->StartDetonation();
    Seconds(0.5f);
    EXPECT_NEAR(b.bomber->DetonateTimer(), 0.5f, 0.05f);
    EXPECT_NEAR(b.headBone->LocalScale().x, 1.5f, 0.05f) << "halfway to the full size";
    // This brings the total to 1.05 s, just past the end of the fuse.
    Seconds(0.55f);
    EXPECT_FALSE(b.bomber->CanExplode()) << "burnt down";
    EXPECT_FLOAT_EQ(b.headBone->LocalScale().x, 1.0f) << "the head is reset";

    Bomber c = MakeBomber({6.0f, 0.0f, 0.0f});
    Frames(1);
    c.bomber->StartDetonation();
    Seconds(0.25f);
    // A kick is used because it leaves the bomber able to explode. A shot to the head or body
    // would spend that chance and hide whether the fuse still runs.
    Kill(c, "Kick", c.chestBox);
    const float left = c.bomber->DetonateTimer();
    // The wait is longer than the roughly 0.75 s left, so a fuse that still burned would have run
    // out.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(c.bomber->DetonateTimer(), left) << "a dead bomber's fuse no longer burns";
    EXPECT_TRUE(c.bomber->CanExplode());
}

TEST_F(SuicideBomberTest, ALooseHeadGoesOffWhenStompedOrKickedIntoSomethingHard) {
    const auto makeHead = [&](const Vec3& at) -> Game::BombEnemyHead& {
        engine::SceneObject& o = engine::SceneObject::Create("Bomb Head");
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        o.Add<engine::Rigidbody>().SetUseGravity(false);
        o.Add<engine::SphereCollider>().SetRadius(0.2f);
        auto& head = o.Add<Game::BombEnemyHead>();
        o.SetActive(true);
        return head;
    };
    Game::BombEnemyHead& stomped = makeHead({0.0f, 1.0f, 0.0f});
    // The reference is taken before the stomp, because the object is gone a frame later and the
    // plain C++ reference must not be used after that.
    engine::Ref<engine::SceneObject> stompedObject(&stomped.Owner());
    stomped.OnKicked(*Kick("Stomp Kick"), {}, Vec3::Down(), nullptr);
    EXPECT_TRUE(stomped.HasExploded());
    Frames(1);
    EXPECT_FALSE(stompedObject) << "it is gone";

    Game::BombEnemyHead& kicked = makeHead({10.0f, 1.0f, 0.0f});
    Frames(1);
    // The kick points downwards, yet the head must rise, so the upward part of its flight can't
    // come from the kick's direction.
    kicked.OnKicked(*Kick("Normal Kick"), {}, Vec3(0.0f, -0.5f, 1.0f), nullptr);
    Frames(1);
    const Vec3 v = kicked.Owner().Get<engine::Rigidbody>()->Velocity();
    EXPECT_GT(v.z, 0.0f) << "flung along the kick";
    EXPECT_GT(v.y, 0.0f) << "and a little up";
    EXPECT_FALSE(kicked.HasExploded());
    // Both hits do the same single point of damage, so only the type can explain the different
    // outcome.
    kicked.OnDamageTaken(Game::Damage(1.0f, Type("Kick")), {}, {}, nullptr, nullptr);
    EXPECT_FALSE(kicked.HasExploded()) << "only bullets and explosions set it off by damage";
    kicked.OnDamageTaken(Game::Damage(1.0f, Type("Bullet")), {}, {}, nullptr, nullptr);
    EXPECT_TRUE(kicked.HasExploded());
}

}  // namespace
}  // namespace enemy_test
