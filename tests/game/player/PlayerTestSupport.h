#pragma once
// Shared pieces of the player tests: the damage types and other value assets in memory, a
// stand-in player that records what its pieces ask of it, fakes in the service slots, and
// helpers for small object trees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/Damage.h"
#include "game/player/Health.h"
#include "game/player/IPlayer.h"
#include "game/player/ServiceSlots.h"
#include "game/state/Cheats.h"
#include "game/state/GameSlots.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/testing.h"
#include "sound/SoundBank.h"

namespace player_test {

// The frame length the tests run: binary-exact.
inline constexpr float kFrame = 0.125f;

inline std::string ValueAsset(const std::string& type, const std::string& fields = "") {
    static int guid = 0;
    std::string json = R"({"type":")" + type + R"(","fields":{"_guid":"player-)" + std::to_string(++guid) + R"(")";
    if (!fields.empty()) json += "," + fields;
    return json + "}}";
}

// Adds a value asset of `type` named `name`.
inline void AddValue(const std::string& type, const std::string& name, const std::string& fields = "") {
    engine::Assets::AddFile("Values/" + name + ".asset", ValueAsset(type, fields));
}

// A sound bank named `name` with one short clip of the same name.
inline engine::Ref<SoundManager::EffectSoundBank> SoundBank(const char* name) {
    engine::Ref<SoundManager::EffectSoundBank> bank = engine::Assets::CreateDataAsset<SoundManager::EffectSoundBank>(name);
    bank->SetClips({engine::AudioClip::Metadata(name, 64, 1, 64)});
    return bank;
}

// Stands in for the player: counts lives with the grace period the player applies.
class FakePlayer final : public engine::Behaviour, public Game::IPlayer {
    ENGINE_TYPE_NO_MEMBERS(FakePlayer, engine::Behaviour, "PlayerTest.FakePlayer");

public:
    bool ShouldIgnoreDamageThisFrame() const override { return engine::Time::Now() - lastLifeLost < 0.15f; }
    bool ConsumeLife(engine::Component* source) override {
        lastLifeLost = engine::Time::Now();
        lifeSources.push_back(source);
        if (lives > 0) --lives;
        return lives == 0;
    }
    void TryPickupWeapon(Game::Weapon& weapon) override { pickupRequests.push_back(&weapon); }
    Game::Health* PlayerHealth() const override { return Owner().Get<Game::Health>(); }

    int lives = 3;
    float lastLifeLost = -999.0f;
    std::vector<engine::Component*> lifeSources;
    std::vector<Game::Weapon*> pickupRequests;
};

// Records the deaths and revivals its health reports.
class DeathLog final : public engine::Behaviour, public Game::IDeathListener, public Game::IResurrectListener {
    ENGINE_TYPE_NO_MEMBERS(DeathLog, engine::Behaviour, "PlayerTest.DeathLog");

public:
    void OnDeath(const Game::Damage& damage, const engine::Vec3&, const engine::Vec3&, engine::Component* source,
                 engine::Collider*) override {
        events->push_back(Owner().Name() + " died of " + damage.Type->Name());
        lastSource = source;
    }
    void OnResurrect() override { events->push_back(Owner().Name() + " revived"); }

    std::vector<std::string>* events = nullptr;
    engine::Component* lastSource = nullptr;
};

// A harness with the damage types and influences of the game data, the cheats off and the
// service slots counted.
class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Bullet", "Collision", "Divine Will", "Door", "Explosion", "Hook", "Kick",
                                 "Melee Weapon", "Throw", "Toxic Waste"})
            AddValue("Game.DamageType", name);
        AddValue("Game.DamageType", "Shield Breaker", R"("PenetrateShields":true)");
        AddValue("Game.DamageType", "Blunt", R"("PenetrateShields":false)");
        AddValue("Game.DamageType", "Taser", R"("Stun":true)");
        Game::Cheats::ResetFlags();
        services->showDamageIndicator = [this] { ++damageIndicators; };
    }
    void TearDown() override { Game::Cheats::ResetFlags(); }

    static engine::Ref<Game::DamageType> Type(const char* name) {
        return Framework::ScriptableEnum::GetValue<Game::DamageType>(name);
    }
    static engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
        return o;
    }
    void Frames(int n = 1) { h.Run(n, {.unscaled = kFrame}); }

    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    Game::ScopedServiceSlots services;
    Game::ScopedSlots slots;
    int damageIndicators = 0;
};

}  // namespace player_test
