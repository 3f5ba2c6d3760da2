#pragma once
// Tentacles and snakes built in code on the enemy tests' physics world. A tentacle is an
// enemy with health and an aim, a rig child and a chain of segments 0.5 m apart along -x,
// each built as the editor builds it; it lurks and stabs with a knife at its tip, and is not
// alerted by sight. Effect templates carry a marker that tests count.
#include <string>
#include <vector>

#include "game/enemies/EnemyAim.h"
#include "game/enemies/Snake.h"
#include "game/enemies/TentacleRig.h"
#include "game/player/MeleeWeapon.h"
#include "game/player/Projectile.h"
#include "game/state/Cheats.h"
#include "platform/anim/IkSolvers.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneFile.h"
#include "platform/math/Curve.h"
#include "platform/physics/Joint.h"
#include "tests/game/enemies/EnemyCoreFixture.h"

namespace enemy_test {

// Marks an object made from an effect template.
class EffectMarker final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(EffectMarker, engine::Behaviour, "EnemyTest.EffectMarker");
};

// A held gun whose aim runs along its own forward; counts its pulls.
class AimedGun final : public Game::Weapon, public Game::IAimableWeapon {
    ENGINE_TYPE_NO_MEMBERS(AimedGun, Game::Weapon, "EnemyTest.AimedGun");

public:
    int pulls = 0;
    void PullTrigger() override { ++pulls; }
    void ReleaseTrigger() override {}
    engine::Transform* GetAimTransform() override { return &GetTransform(); }
};

struct Tentacle {
    Game::Enemy* enemy = nullptr;
    Game::TentacleRig* rig = nullptr;
    std::vector<Game::TentaclePart*> parts;
    Game::MeleeWeapon* knife = nullptr;
    rig_test::TestGun* gun = nullptr;
    AimedGun* aimedGun = nullptr;
    engine::SceneObject* bubbles = nullptr;
};

class TentacleFixture : public EnemyCoreFixture {
protected:
    void SetUp() override {
        EnemyCoreFixture::SetUp();
        Game::Cheats::PassiveEnemies = false;
    }
    void TearDown() override {
        Game::Cheats::PassiveEnemies = false;
        EnemyCoreFixture::TearDown();
    }

    // A stored template of one marked object.
    static engine::Ref<engine::Template> EffectTemplate(const std::string& name) {
        engine::TypeOf<EffectMarker>();
        engine::Assets::AddFile("Templates/" + name + ".template",
                                R"({"objects":[{"id":1,"name":")" + name +
                                    R"(","components":[{"id":2,"type":"EnemyTest.EffectMarker"}]}]})");
        return engine::Assets::Load<engine::Template>("Templates/" + name);
    }
    static size_t Markers() { return engine::FindAll<EffectMarker>().size(); }

    // A knife at the tip, a gun there that counts its pulls, or a gun that aims straight ahead
    // from 1.5 m over the base.
    enum class Held { Knife, Gun, AimedGun };
    Tentacle MakeTentacle(const Vec3& at, int segments = 8, Held held = Held::Knife) {
        Tentacle t;
        engine::SceneObject& root = engine::SceneObject::Create("Tentacle");
        root.SetActive(false);
        root.SetLayer(Game::Layer::Enemy);
        root.GetTransform().SetPosition(at);
        root.Add<Game::Health>()._maxHealth = 100;
        root.Add<Game::EnemyAim>()._swayMultiplier = 0.0f;
        engine::SceneObject& bubbles = Child(root, "Bubbles");
        t.bubbles = &bubbles;

        engine::SceneObject& rigObject = Child(root, "Rig");
        Game::TentacleRig& rig = rigObject.Add<Game::TentacleRig>();
        rig._riseTime = 1.0f;
        rig._splashTime = 0.5f;
        rig._ikStartTime = 0.6f;
        rig._riseCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        rig._bubbles = engine::Ref<engine::SceneObject>(&bubbles);
        rig._rippleEffectTemplate = EffectTemplate("Ripples");
        rig._spashEffectTemplate = EffectTemplate("Splash");
        t.rig = &rig;

        engine::SceneObject* previous = &rigObject;
        for (int i = 0; i < segments; ++i) {
            engine::SceneObject& segment = Child(*previous, ("Segment " + std::to_string(i)).c_str());
            segment.SetLayer(Game::Layer::Enemy);
            // Standing up: the base rolled so that the chain's -x points up.
            if (i == 0) segment.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
            if (i > 0) segment.GetTransform().SetLocalPosition({-0.5f, 0.0f, 0.0f});
            t.parts.push_back(&segment.Add<Game::TentaclePart>());
            previous = &segment;
        }
        for (size_t i = 0; i < t.parts.size(); ++i)
            t.parts[i]->Setup(i == 0 ? nullptr : t.parts[i - 1]->PartRigidbody(), 1.0f, i == 0);
        if (!t.parts.empty()) {
            engine::SceneObject& tip = t.parts.back()->Owner();
            rig._tip = engine::Ref<engine::Transform>(&tip.GetTransform());
            if (held == Held::Knife) {
                t.knife = &Child(tip, "Knife").Add<Game::MeleeWeapon>();
                t.knife->_attackRange = 2.0f;
                t.knife->_swingDelay = 0.25f;
            } else if (held == Held::Gun) {
                t.gun = &Child(tip, "Gun").Add<rig_test::TestGun>();
            }
        }

        if (held == Held::AimedGun) {
            engine::SceneObject& gun = Child(root, "Aimed Gun");
            gun.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
            t.aimedGun = &gun.Add<AimedGun>();
        }
        auto& enemy = root.Add<Game::Enemy>();
        enemy._idleState = Framework::TypeReference(&engine::TypeOf<Game::TentacleLurkState>());
        enemy._curiousState = Framework::TypeReference(&engine::TypeOf<Game::TentacleLurkState>());
        enemy._alertState = Framework::TypeReference(&engine::TypeOf<Game::TentacleStabState>());
        enemy._alertedBySight = false;
        t.enemy = &enemy;
        root.SetActive(true);
        return t;
    }

    // Rises at once and runs until the rise is over.
    void Risen(Tentacle& t) {
        t.rig->Rise();
        Seconds(1.1f);
    }
};

}  // namespace enemy_test
