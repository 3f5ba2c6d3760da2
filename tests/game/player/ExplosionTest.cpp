/*
 * Explosions go off among colliders in a physics world, and the tests read what reached each
 * target. A log component on the target counts hits and nearby blasts, while the velocity of its
 * rigid body shows the push. Objects are created first and frames are run before the blast.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PlayerTestSupport.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/RiotShield.h"
#include "game/player/Explosion.h"
#include "game/player/Health.h"
#include "game/state/Layer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace player_test {
namespace {

using Game::Damage;
using Game::Explosion;

// Records every hit and every nearby blast; may run a reaction inside the hit.
class BlastLog final : public engine::Behaviour, public Game::IDamagable, public Game::IExplosionListener {
    ENGINE_TYPE_NO_MEMBERS(BlastLog, engine::Behaviour, "PlayerTest.BlastLog");

public:
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3&, engine::Component*,
                       engine::Collider* target) override {
        // The counter adds up, while the last values are overwritten by each hit. They describe
        // the first collider struck only when the count is one.
        ++hits;
        lastAmount = damage.EnemyAmount;
        lastPosition = position;
        lastTarget = target;
        if (onHit) {
            // The reaction moves into a local before it runs, so a nested hit that touches onHit
            // cannot destroy the function being executed.
            auto reaction = std::move(onHit);
            reaction();
        }
    }
    void OnExplosionNearby(const engine::Vec3&, const Explosion&, engine::Component*) override { ++blasts; }

    int hits = 0;
    int blasts = 0;
    float lastAmount = 0.0f;
    engine::Vec3 lastPosition;
    engine::Collider* lastTarget = nullptr;
    std::function<void()> onHit;
};

class ExplosionTest : public PlayerFixture {
protected:
    // A free body at `position` with a log and a unit box.
    BlastLog& Thing(const char* name, const engine::Vec3& position, int layer = Game::Layer::Prop) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        o.Add<engine::BoxCollider>();
        engine::Rigidbody& body = o.Add<engine::Rigidbody>();
        // Without gravity an untouched body keeps a velocity of exactly zero, which the hidden
        // target is compared with.
        body.SetUseGravity(false);
        return o.Add<BlastLog>();
    }
    // The child gets a collider but no log or body of its own, so a hit on it has to be passed to
    // a component further up.
    static engine::BoxCollider& Box(engine::SceneObject& parent, const char* name, const engine::Vec3& position,
                                    int layer) {
        engine::SceneObject& o = Child(parent, name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        return o.Add<engine::BoxCollider>();
    }
    static engine::Vec3 Velocity(BlastLog& log) { return log.Get<engine::Rigidbody>()->Velocity(); }

    // The second value is the damage radius, 5 m, against which the distances in these tests are
    // chosen.
    Explosion blast{4.0f, 5.0f, 10.0f, 1.0f};
};

TEST_F(ExplosionTest, ATargetIsHurtOnceAtItsFirstColliderAndThingsJustOutsideArePushedNotHurt) {
    engine::SceneObject& enemy = engine::SceneObject::Create("Grunt");
    BlastLog& enemyLog = enemy.Add<BlastLog>();
    std::vector<engine::BoxCollider*> parts;
    // Five overlapping unit boxes with centres from x = 2.0 to 2.8 share the one log on their
    // parent. Handling each collider by itself would give five hits instead of one.
    for (int i = 0; i < 5; ++i)
        parts.push_back(&Box(enemy, "Part", engine::Vec3(2.0f + static_cast<float>(i) * 0.2f, 0.0f, 0.0f),
                             Game::Layer::Enemy));
    // 6.5 m away: 1.5 m outside the damage radius, inside the push radius.
    BlastLog& outside = Thing("Crate", engine::Vec3(0.0f, 0.0f, 6.5f));
    Frames();
    // The last argument is the amount for enemies: the log reads 100 from EnemyAmount, not 80.
    blast.Explode(engine::Vec3(), nullptr, 80.0f, 100.0f);
    EXPECT_EQ(enemyLog.hits, 1);
    EXPECT_EQ(enemyLog.lastAmount, 100.0f);
    EXPECT_EQ(enemyLog.blasts, 1);
    EXPECT_EQ(enemyLog.lastTarget, parts.front());
    // The first box is centred at x = 2 and is 1 m wide, so its near face is at 2 - 0.5 = 1.5.
    EXPECT_NEAR(enemyLog.lastPosition.x, 1.5f, 1e-4f);
    EXPECT_EQ(outside.hits, 0);
    EXPECT_EQ(outside.blasts, 1);
    EXPECT_GT(Velocity(outside).z, 0.0f);
}

// The two targets stand 3 m away on opposite sides, so the slab across the +x side is what makes
// their results differ. The slab's own layer is Wall, and it is 4 m high and wide, enough to cover
// the unit box behind it.
TEST_F(ExplosionTest, AWallHidesATargetFromDamagePushAndNotice) {
    engine::SceneObject& wall = engine::SceneObject::Create("Wall");
    Box(wall, "Slab", engine::Vec3(1.5f, 0.0f, 0.0f), Game::Layer::Wall).SetSize(engine::Vec3(0.2f, 4.0f, 4.0f));
    BlastLog& hidden = Thing("Hidden", engine::Vec3(3.0f, 0.0f, 0.0f));
    BlastLog& seen = Thing("Seen", engine::Vec3(-3.0f, 0.0f, 0.0f));
    Frames();
    blast.Explode(engine::Vec3(), nullptr);
    EXPECT_EQ(hidden.hits, 0);
    EXPECT_EQ(hidden.blasts, 0);
    EXPECT_EQ(Velocity(hidden), engine::Vec3());
    EXPECT_EQ(seen.hits, 1);
    // Without explicit amounts the call falls back to EXPLOSION_DAMAGE.
    EXPECT_EQ(seen.lastAmount, Explosion::EXPLOSION_DAMAGE);
}

// Both bodies are built alike and lie at the same distance, so the ratio of their speeds is the
// ratio of the forces applied to them.
TEST_F(ExplosionTest, EnemyBodiesArePushedWithThreeQuartersOfTheForce) {
    BlastLog& prop = Thing("Prop", engine::Vec3(3.0f, 0.0f, 0.0f));
    BlastLog& enemy = Thing("Ragdoll", engine::Vec3(-3.0f, 0.0f, 0.0f), Game::Layer::Enemy);
    Frames();
    blast.Explode(engine::Vec3(), nullptr);
    const float propSpeed = Velocity(prop).Length();
    // A prop that did not move would make the division below meaningless, so the test stops here
    // in that case.
    ASSERT_GT(propSpeed, 0.0f);
    EXPECT_NEAR(Velocity(enemy).Length() / propSpeed, 0.75f, 1e-4f);
}

TEST_F(ExplosionTest, ABlastInsideAnotherLeavesTheOuterOneHurtingAndPushingAllItsTargets) {
    BlastLog& first = Thing("Barrel", engine::Vec3(2.0f, 0.0f, 0.0f));
    BlastLog& second = Thing("Crate", engine::Vec3(-2.0f, 0.0f, 0.0f));
    BlastLog& far = Thing("Far", engine::Vec3(40.0f, 0.0f, 0.0f));
    Explosion inner{1.0f, 2.0f, 5.0f, 0.0f};
    // The inner blast is 1.5 m from the far object, within its own damage radius of 2 m, and 40 m
    // from the outer blast. A hit on the far object can therefore only come from the inner one. It
    // runs while the outer blast is still working through its targets, so a target list shared by
    // both would lose the second crate or its push.
    first.onHit = [&] { inner.Explode(engine::Vec3(40.0f, 0.0f, 1.5f), nullptr); };
    Frames();
    blast.Explode(engine::Vec3(), nullptr);
    EXPECT_EQ(far.hits, 1);
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(second.hits, 1);
    EXPECT_EQ(second.blasts, 1);
    EXPECT_GT(Velocity(first).Length(), 0.0f);
    EXPECT_GT(Velocity(second).Length(), 0.0f);
}

TEST_F(ExplosionTest, AShieldedEnemyIsHurtAndPushedWhateverItsShield) {
    Type("Explosion")->PenetrateShields = false;
    engine::SceneObject& enemy = engine::SceneObject::Create("Shield Bearer");
    // The enemy is put together while inactive and switched on once the shield, health maximum and
    // body are in place, so its components do not start with parts missing.
    enemy.SetActive(false);
    Child(enemy, "Shield").Add<Game::RiotShield>();
    enemy.Add<Game::Enemy>();
    Game::Health& health = enemy.Add<Game::Health>();
    health._maxHealth = 500;
    engine::BoxCollider& part = Box(enemy, "Body", engine::Vec3(2.0f, 0.0f, 0.0f), Game::Layer::Enemy);
    engine::Rigidbody& body = part.Owner().Add<engine::Rigidbody>();
    body.SetUseGravity(false);
    enemy.SetActive(true);
    Frames();
    ASSERT_FALSE(Damage(1.0f, Type("Explosion")).CanDamage(&health)) << "a bullet of this type would be refused";
    blast.Explode(engine::Vec3(), nullptr, 80.0f, 100.0f);
    // The maximum of 500 less the enemy amount of 100 leaves 400, although the check above refuses
    // this damage type.
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 400.0f);
    EXPECT_GT(body.Velocity().x, 0.0f);
    Type("Explosion")->PenetrateShields = true;
}

}  // namespace
}  // namespace player_test
