/*
 * Sets up the world that the level prop tests share and offers short helpers to look up values and
 * build bodies. SetUp and ResetWorld both end in Prepare, so every fresh world starts with zero
 * gravity and the same registered names. Tests put a HitLog on an object, let the physics run and
 * then read its hits in order of arrival.
 */
#pragma once
// Level props on a real physics world (no gravity unless a test sets it): material values and
// sound banks in memory, a damageable that records its hits, and helpers for boxes and
// bodies. Frames are 1/64 s with one fixed step each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/Damage.h"
#include "game/player/IDamagable.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/state/GameplayManager.h"
#include "game/world/WorldMaterial.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "sound/SoundBank.h"
#include "tests/game/player/PlayerFixture.h"

namespace world_test {

// Records every hit it takes.
class HitLog final : public engine::Behaviour, public Game::IDamagable {
    ENGINE_TYPE_NO_MEMBERS(HitLog, engine::Behaviour, "WorldTest.HitLog");

public:
    // One recorded hit. Source and target are non-owning pointers and may be null, so check them
    // before use and only while their objects exist.
    struct Hit {
        std::string type;
        float amount = 0.0f;
        engine::Vec3 direction;
        engine::Component* source = nullptr;
        engine::Collider* target = nullptr;
    };
    // A hit without a damage type is stored with an empty name instead of being dropped. The
    // amount is the one meant for enemies, and the second argument is not recorded.
    void OnDamageTaken(const Game::Damage& damage, const engine::Vec3&, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override {
        hits.push_back({damage.Type ? damage.Type->Name() : "", damage.EnemyAmount, direction, source, target});
    }
    std::vector<Hit> hits;
};

class WorldObjectsFixture : public rig_test::PlayerWorldFixture {
protected:
    void SetUp() override {
        rig_test::PlayerWorldFixture::SetUp();
        Prepare();
    }
    // Lets a test loop over cases within one TEST_F. References and pointers into the previous
    // world must not be used after it.
    void ResetWorld() {
        Reset();
        Prepare();
    }
    // Has to follow the base set-up or a reset, since it adds its values to the world those leave
    // behind.
    void Prepare() {
        engine::Physics::SetGravity({});
        for (const char* name : {"Hook", "Toxic Waste"}) player_test::AddValue("Game.DamageType", name);
        for (const char* name : {"Normal Kick", "Stomp Kick"}) player_test::AddValue("Game.PlayerMeleeAttack", name);
        for (const char* name : {"Carpet", "Plaster", "Wood", "Metal"}) player_test::AddValue("Game.WorldMaterial", name);
    }

    static engine::Ref<Game::WorldMaterial> Material(const char* name) {
        return Framework::ScriptableEnum::GetValue<Game::WorldMaterial>(name);
    }
    static engine::Ref<Game::DamageType> Type(const char* name) {
        return Framework::ScriptableEnum::GetValue<Game::DamageType>(name);
    }
    static const Game::PlayerMeleeAttack& Attack(const char* name) {
        return *Framework::ScriptableEnum::GetValue<Game::PlayerMeleeAttack>(name);
    }
    // The bank gets a single clip made from metadata and named like the bank.
    static engine::Ref<SoundManager::ImpactSoundBank> ImpactBank(const char* name) {
        auto bank = engine::Assets::CreateDataAsset<SoundManager::ImpactSoundBank>(name);
        bank->SetClips({engine::AudioClip::Metadata(name, 64, 1, 64)});
        return bank;
    }
    // A body of mass 1 without gravity, with a box, on a layer.
    static engine::Rigidbody& Body(engine::SceneObject& o, const engine::Vec3& at, const engine::Vec3& size,
                                   int layer = Game::Layer::Prop) {
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.Add<engine::BoxCollider>().SetSize(size);
        auto& body = o.Add<engine::Rigidbody>();
        body.SetMass(1.0f);
        body.SetUseGravity(false);
        return body;
    }
    // Each call creates another manager object, so a test should call it once and keep the
    // reference.
    Game::GameplayManager& Manager() {
        return engine::SceneObject::Create("Gameplay Manager").Add<Game::GameplayManager>();
    }
};

}  // namespace world_test
