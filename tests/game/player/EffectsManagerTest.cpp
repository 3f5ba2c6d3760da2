/*
 * Each case sets off one explosion effect at a chosen quality level and height, then counts scene
 * objects by name to see which of two one-object templates were spawned. A floor height fixed at
 * zero makes the blast's height its distance above the floor. Every pass ends by destroying what
 * it made, so the next count starts from zero.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/player/EffectsManager.h"
#include "game/state/GameSettings.h"
#include "platform/scene/Transform.h"

namespace player_test {
namespace {

class EffectsManagerTest : public PlayerFixture {
protected:
    // The template's single object carries the same name as the file, which is how Count finds its
    // instances later.
    static engine::Ref<engine::Template> Marker(const std::string& name) {
        engine::Assets::AddFile("Templates/" + name + ".template",
                                R"({"objects":[{"id":1,"name":")" + name + R"("}]})");
        return engine::Assets::Load<engine::Template>("Templates/" + name);
    }
    static int Count(const char* name) {
        int n = 0;
        for (auto* t : engine::FindAll<engine::Transform>()) n += t->Owner().Name() == name;
        return n;
    }
    // The quality level is static and outlives the fixture, so the value read at construction is
    // put back here.
    void TearDown() override {
        Game::GameSettings::SetQualityLevel(quality);
        PlayerFixture::TearDown();
    }
    const int32_t quality = Game::GameSettings::QualityLevel();
};

TEST_F(EffectsManagerTest, EffectsFollowTheQualityAndScorchMarksOnlyLowBlasts) {
    struct Case {
        int32_t quality;
        float height;
        int booms, scorches;
    };
    // Quality 0 spawns nothing. At the other levels a blast at 1.9 m still marks the floor, while
    // one at exactly 2.0 m does not.
    const Case cases[] = {{0, 0.5f, 0, 0}, {2, 0.5f, 1, 1}, {1, 1.9f, 1, 1}, {2, 2.0f, 1, 0}};
    services->floorHeight = [](const engine::Vec3&) { return 0.0f; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality * 10 + static_cast<int>(c.height * 10));
        Game::GameSettings::SetQualityLevel(c.quality);
        engine::SceneObject& o = engine::SceneObject::Create("Effects");
        Game::EffectsManager& effects = o.Add<Game::EffectsManager>();
        effects._defaultExplosionTemplate = Marker("Boom");
        effects._defaultScorchmarkTemplate = Marker("Scorch");
        effects.CreateExplosionEffect(engine::Vec3(1.0f, c.height, 2.0f), {}, {}, {}, 2.0f);
        EXPECT_EQ(Count("Boom"), c.booms);
        EXPECT_EQ(Count("Scorch"), c.scorches);
        for (auto* t : engine::FindAll<engine::Transform>())
            if (t->Owner().Name() == "Scorch") {
                // The mark lies on the floor, not at the blast's height, and its scale is the last
                // argument of the call.
                EXPECT_EQ(t->Position().y, 0.0f);
                EXPECT_EQ(t->LocalScale(), engine::Vec3(2.0f, 2.0f, 2.0f));
            }
        for (auto* t : engine::FindAll<engine::Transform>()) engine::Destroy(engine::Ref<engine::Object>(&t->Owner()));
        Frames();
    }
}

}  // namespace
}  // namespace player_test
