/*
 * Fires blood splashes from a list of templates and checks the yaw, colour, template rotation and
 * missing decals of what appears. The fixture registers small in-memory templates and hands them
 * to a BloodCamera; the tests call SpawnBlood, let a frame pass, and then search the scene for the
 * settings components that came out. The yaw rule is also checked alone, without a scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "PlayerTestSupport.h"
#include "game/player/BloodCamera.h"
#include "platform/addons/BloodEffect.h"
#include "platform/scene/Transform.h"

namespace player_test {
namespace {

using Game::BloodCamera;

TEST(BloodCameraYaw, TurnsTheSplashByTheBlowsHorizontalAnglePlusAThreeQuarterTurn) {
    struct Case {
        engine::Vec3 direction;
        float yaw;
    };
    // Measured from +Z towards +X, the angles are 0, 90, 180 and -90 degrees, and 270 is added to
    // each. The sum isn't wrapped, so -Z gives 450, not 90. A straight downward blow has no
    // horizontal part and counts as 0.
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, 270.0f}, {{1.0f, 0.0f, 0.0f}, 360.0f}, {{0.0f, 0.0f, -1.0f}, 450.0f},
        {{-1.0f, 0.0f, 0.0f}, 180.0f}, {{0.0f, -1.0f, 0.0f}, 270.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(BloodCamera::SplashYaw(c.direction), c.yaw);
}

class BloodCameraTest : public PlayerFixture {
protected:
    static engine::Ref<engine::Template> Splash(const std::string& name) {
        // The child carries a BloodDecal so that the test can prove decals are gone from the
        // spawned copy.
        engine::Assets::AddFile("Templates/" + name + ".template",
                                R"({"objects":[{"id":1,"name":")" + name +
                                    R"(","components":[{"id":2,"type":"Engine.Addons.BloodEffectSettings"}]},)"
                                    R"({"id":3,"name":"Decal","parent":1,"components":[)"
                                    R"({"id":4,"type":"Engine.Addons.BloodDecal"}]}]})");
        return engine::Assets::Load<engine::Template>("Templates/" + name);
    }
    BloodCamera& Camera(std::vector<engine::Ref<engine::Template>> fx) {
        engine::SceneObject& o = engine::SceneObject::Create("Blood");
        // Inactive until BloodFX is filled, so that activation doesn't run with an empty list.
        o.SetActive(false);
        BloodCamera& blood = o.Add<BloodCamera>();
        blood.BloodFX = std::move(fx);
        o.SetActive(true);
        return blood;
    }
};

TEST_F(BloodCameraTest, SplashesCycleThroughEveryTemplateInTheColourGivenWithoutDecals) {
    BloodCamera& blood = Camera({Splash("A"), Splash("B"), Splash("C")});
    Frames();
    EXPECT_EQ(blood.DefaultColour(), engine::Color(0.8679245f, 0.2169811f, 0.6776269f, 1.0f))
        << "no level manager: the default stays";
    std::multiset<std::string> names;
    // Six spawns over three templates are two full rounds, so each name must turn up twice. The
    // multiset ignores order and leaves the starting template open.
    for (int i = 0; i < 6; ++i) blood.SpawnBlood(engine::Vec3(1.0f, 0.0f, 2.0f), engine::Vec3(0.0f, 0.0f, 1.0f), true, nullptr);
    const engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    blood.SpawnBlood(engine::Vec3(), engine::Vec3(1.0f, 0.0f, 0.0f), red, true, nullptr);
    Frames();
    const auto splashes = engine::FindAll<engine::BloodEffectSettings>();
    ASSERT_EQ(splashes.size(), 7u);
    for (size_t i = 0; i < 6; ++i) names.insert(splashes[i]->Owner().Name());
    EXPECT_EQ(names, (std::multiset<std::string>{"A", "A", "B", "B", "C", "C"}));
    EXPECT_EQ(splashes[0]->colour, blood.DefaultColour());
    EXPECT_EQ(splashes[0]->animationSpeed, 2.0f);
    EXPECT_TRUE(splashes[0]->freezeDecalDisappearance);
    EXPECT_EQ(splashes[0]->decalPlacement, engine::BloodDecalPlacement::AverageOfForwardAndFloor);
    EXPECT_EQ(splashes[6]->colour, red);
    EXPECT_NEAR(splashes[0]->GetTransform().EulerAngles().y, 270.0f, 1e-3f);
    // Inactive objects are searched too, so a decal that was merely switched off would fail here.
    EXPECT_TRUE(engine::FindAll<engine::BloodDecal>(engine::Inactive::Include).empty());
}

TEST_F(BloodCameraTest, AnEmptyListIsTheBagsError) {
    BloodCamera& blood = Camera({});
    EXPECT_THROW(blood.SpawnBlood(engine::Vec3(), engine::Vec3(0.0f, 0.0f, 1.0f), false, nullptr), engine::EngineError);
}

}  // namespace
}  // namespace player_test
