/*
 * Tests small scene components one at a time: choosers, random rotation, timed destruction, grid
 * snapping, click sounds, decal brushes and objects that face a direction or the camera. Most
 * tests create an object, set the component's fields in the callback given to AddInactive, run a
 * frame and read the object back. Components whose methods are called directly, such as the
 * snapping one, need no frame. Randomness comes from a scripted list of draws, so each expected
 * value can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "game/state/GameConfig.h"
#include "game/state/ShoeType.h"
#include "game/world/ActivateObjectByShoeType.h"
#include "game/world/AlwaysFaceCamera.h"
#include "game/world/DecalBrush.h"
#include "game/world/DestroyAfter.h"
#include "game/world/EditableMaterialRenderer.h"
#include "game/world/PlaySoundOnClick.h"
#include "game/world/RandomizeSceneObject.h"
#include "game/world/SnapToGrid.h"
#include "platform/assets/Assets.h"
#include "platform/assets/testing.h"
#include "platform/core/Error.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "sound/RuntimeSoundPool.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/game/world/EffectsFixture.h"

namespace {

using effects_test::EffectsFixture;
using engine::Vec3;

class SceneHelpersTest : public EffectsFixture {
protected:
    // The names carry the index, and the list keeps the order of creation, so position i in an
    // expected result is "Option i".
    static std::vector<engine::SceneObject*> Options(int count) {
        std::vector<engine::SceneObject*> out;
        for (int i = 0; i < count; ++i) out.push_back(&engine::SceneObject::Create("Option " + std::to_string(i)));
        return out;
    }
    // Reads the objects' own flags, which is what the choosers set, in list order so that the
    // result can be compared as a whole.
    static std::vector<bool> Active(const std::vector<engine::SceneObject*>& objects) {
        std::vector<bool> out;
        for (const auto* o : objects) out.push_back(o->IsActiveFlag());
        return out;
    }
    // Writes a template file holding one object and loads it. The name serves as both file name
    // and object name, and goes into the JSON unescaped, so it must not contain quotes.
    static engine::Ref<engine::Template> Decal(const std::string& name) {
        engine::Assets::AddFile("Templates/" + name + ".template", R"({"objects":[{"id":1,"name":")" + name + R"("}]})");
        return engine::Assets::Load<engine::Template>("Templates/" + name);
    }
};

TEST_F(SceneHelpersTest, AnObjectOfAnotherShoeThanTheSelectedOneIsGoneFromItsFirstFrame) {
    // The values must be registered before they can be looked up by name below.
    player_test::AddValue("Game.ShoeType", "Default Shoe");
    player_test::AddValue("Game.ShoeType", "Low Gravity Shoe");
    // The test selects no shoe. With a fresh config the default shoe counts as the selected one,
    // so the object for the other shoe is the one that goes.
    engine::testing::AssetStore::Add("GameConfig", std::make_unique<Game::GameConfig>());
    const auto other = Framework::ScriptableEnum::GetValue<Game::ShoeType>("Low Gravity Shoe");
    engine::SceneObject& mine = engine::SceneObject::Create("Default only");
    AddInactive<Game::ActivateObjectByShoeType>(mine, [](auto& a) { a._shoeType = Game::ShoeType::DefaultShoe(); });
    engine::SceneObject& theirs = engine::SceneObject::Create("Low gravity only");
    AddInactive<Game::ActivateObjectByShoeType>(theirs, [&](auto& a) { a._shoeType = other; });
    Frames(1);
    EXPECT_TRUE(mine.IsActiveFlag());
    EXPECT_FALSE(theirs.IsActiveFlag());
}

TEST_F(SceneHelpersTest, OneOptionIsShownAndTheOthersHidden) {
    const auto options = Options(3);
    engine::testing::ScopedRandomScript random;
    // The scripted draw is the index of the option to show.
    random.Int(1);
    AddInactive<Game::RandomizeSceneObject>(engine::SceneObject::Create("Chooser"), [&](auto& r) {
        for (auto* o : options) r._options.emplace_back(o);
    });
    // The option about to be chosen starts hidden, so the chooser has to switch it on and not
    // merely hide the others.
    options[1]->SetActive(false);
    Frames(1);
    EXPECT_EQ(Active(options), (std::vector<bool>{false, true, false}));
    ASSERT_EQ(random.Draws().size(), 1u);
    // The draw is bounded by the number of options.
    EXPECT_EQ(random.Draws()[0].max, 3);

    // A second script takes over here. The first chooser is still in the scene, so the empty
    // record also shows that it does not choose again on a later frame.
    engine::testing::ScopedRandomScript none;
    engine::SceneObject::Create("Empty").Add<Game::RandomizeSceneObject>();
    Frames(1);
    EXPECT_TRUE(none.Draws().empty()) << "an empty list draws nothing and changes nothing";
}

TEST_F(SceneHelpersTest, AWeightedChoiceShowsOneOptionByWeightAndFailsWhenAllAreWeightless) {
    struct Case {
        float draw;  // the uniform draw: the target is that much of the summed weight 7
        std::vector<bool> active;
    };
    // Options weighted 0, (empty) 2, 0 and 5.
    const Case cases[] = {{0.0f, {false, false, false}}, {0.28f, {false, false, false}}, {0.3f, {false, false, true}},
                          {0.99f, {false, false, true}}};
    // The draw times 7 is walked through the weights in order. 0.28 gives 1.96, still within the
    // empty entry's 2, so all real options stay hidden; 0.3 gives 2.1, which passes it and lands
    // on the last option. A draw of 0 gives target 0, yet the weightless first option is not
    // taken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        const auto options = Options(3);
        engine::testing::ScopedRandomScript random({c.draw});
        AddInactive<Game::WeightedRandomizeSceneObject>(engine::SceneObject::Create("Chooser"), [&](auto& r) {
            r._options = {{options[0], 0.0f}, {{}, 2.0f}, {options[1], 0.0f}, {options[2], 5.0f}};
        });
        Frames(1);
        EXPECT_EQ(Active(options), c.active);
    }

    // With a weight sum of 0 nothing can be picked. The exception ends up in the log and does not
    // leave Frames, so it is counted there.
    engine::testing::ScopedLogCapture log;
    const auto zero = Options(2);
    AddInactive<Game::WeightedRandomizeSceneObject>(engine::SceneObject::Create("All zero"), [&](auto& r) {
        r._options = {{zero[0], 0.0f}, {zero[1], 0.0f}};
    });
    Frames(1);
    EXPECT_EQ(Active(zero), (std::vector<bool>{false, false})) << "every option was hidden first";
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
}

TEST_F(SceneHelpersTest, ARandomRotationDrawsEachAngleBetweenItsBoundsInAxisOrder) {
    // The draws are used for x, y and z in turn: 0.5 between 0 and 90 gives 45, 0 gives the lower
    // bound 10, and 1 gives the upper bound -20.
    engine::testing::ScopedRandomScript random({0.5f, 0.0f, 1.0f});
    engine::SceneObject& o = engine::SceneObject::Create("Crate");
    AddInactive<Game::RandomizeRotation>(o, [](auto& r) {
        r._minValues = {0, 10, -40};
        r._maxValues = {90, 20, -20};
    });
    Frames(1);
    const Vec3 euler = o.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.x, 45.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 10.0f, 1e-3f);
    // The angle is read back in the range from 0 to 360, so -20 appears as 340.
    EXPECT_NEAR(euler.z, 340.0f, 1e-3f);
}

TEST_F(SceneHelpersTest, AnObjectWithNoTimeLeftGoesInItsFirstFrame) {
    engine::SceneObject& now = engine::SceneObject::Create("Now");
    now.Add<Game::DestroyAfter>();
    engine::SceneObject& later = engine::SceneObject::Create("Later");
    // Long enough to outlast two of the fixture's frames but not three. A change to this time or
    // to the frame length moves the checks below.
    AddInactive<Game::DestroyAfter>(later, [](auto& d) { d._time = 0.3f; });
    // The refs turn false once their object is destroyed; the plain references above must not be
    // used after that.
    const engine::Ref<engine::SceneObject> nowRef(&now), laterRef(&later);
    Frames(1);
    EXPECT_FALSE(nowRef);
    Frames(1);
    EXPECT_TRUE(laterRef);
    Frames(1);
    EXPECT_FALSE(laterRef);
}

TEST_F(SceneHelpersTest, TheDecalBrushGivesEveryTemplateOncePerRound) {
    auto brush = engine::Assets::CreateDataAsset<Game::DecalBrush>("Brush");
    EXPECT_EQ(brush->ScaleRange.Min(), 1.0f);
    EXPECT_EQ(brush->RotationRange.Min(), -90.0f);
    EXPECT_EQ(brush->RotationRange.Max(), 90.0f);
    // A try block is used because the message is checked too. ADD_FAILURE covers the case where
    // nothing is thrown.
    try {
        brush->GetRandomTemplate();
        ADD_FAILURE() << "no templates";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "ShuffleBag has no choices!");
    }

    // The failed call above leaves the brush usable: once it has templates, it draws from them.
    brush->Templates = {Decal("A"), Decal("B"), Decal("C")};
    for (int round = 0; round < 2; ++round) {
        std::map<std::string, int> seen;
        // Three draws that give three different names mean that no template came twice in the
        // round. The order within a round is left open.
        for (int i = 0; i < 3; ++i) ++seen[brush->GetRandomTemplate()->Name()];
        EXPECT_EQ(seen.size(), 3u) << "round " << round;
    }
    brush->Templates.push_back(Decal("D"));
    std::map<std::string, int> seen;
    for (int i = 0; i < 4; ++i) ++seen[brush->GetRandomTemplate()->Name()];
    // The map's count says whether D was drawn at all, which is 1 or 0, not how often.
    EXPECT_EQ(seen.count("D"), 1u) << "a longer list makes a new bag";
}

TEST_F(SceneHelpersTest, TheEditableMaterialIsOneSlotOfTheSharedMaterials) {
    engine::SceneObject& o = engine::SceneObject::Create("Wall");
    auto& renderer = RendererWith(o, 3);
    // This is a copy, so it still holds the old materials after the slot is replaced.
    const auto before = renderer.SharedMaterials();
    auto& editable = o.Add<Game::EditableMaterialRenderer>();
    editable._materialIndex = 1;
    EXPECT_EQ(editable.GetSharedMaterial(), before[1]);
    const auto brick = std::make_shared<engine::Material>("Brick");
    editable.SetSharedMaterial(brick);
    EXPECT_EQ(renderer.SharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{before[0], brick, before[2]}));
    // With three slots the last valid index is 2, so 3 is the first that must be refused, for
    // reading and for writing alike.
    editable._materialIndex = 3;
    EXPECT_THROW(editable.GetSharedMaterial(), engine::IndexOutOfRange);
    EXPECT_THROW(editable.SetSharedMaterial(brick), engine::IndexOutOfRange);
}

TEST_F(SceneHelpersTest, SnappingRoundsToWholeUnitsHalvesToEven) {
    engine::SceneObject& o = engine::SceneObject::Create("Piece");
    o.GetTransform().SetPosition({1.5f, 7.0f, 2.5f});
    o.GetTransform().SetLocalScale({0.5f, 3.0f, 1.6f});
    auto& snap = o.Add<Game::SnapToGrid>();
    snap._height = 0.25f;
    snap._yScale = 2.0f;
    // With the switch off, Snap must leave even the height alone, although _height is set.
    snap.snapToGrid = false;
    snap.Snap();
    EXPECT_EQ(o.GetTransform().Position(), (Vec3{1.5f, 7.0f, 2.5f})) << "snapping off";
    snap.snapToGrid = true;
    snap.Snap();
    // 1.5 and 2.5 both lie halfway and both go to 2, the even neighbour. The height is not
    // rounded: 7 is replaced by _height.
    EXPECT_EQ(o.GetTransform().Position(), (Vec3{2.0f, 0.25f, 2.0f}));
    // The scale follows the same rule, so 0.5 becomes 0 and the piece is flat along x, while 1.6
    // becomes 2. The y scale is taken from _yScale.
    EXPECT_EQ(o.GetTransform().LocalScale(), (Vec3{0.0f, 2.0f, 2.0f}));
}

TEST_F(SceneHelpersTest, AClickPlaysTheSoundSoThatItOutlivesTheScene) {
    engine::SceneObject& o = engine::SceneObject::Create("Menu");
    // The button sits on a child of the object that gets the sound component, and exists before
    // that component is added.
    engine::SceneObject& buttonObject = Child(o, "Button");
    auto& button = buttonObject.Add<engine::Button>();
    const auto bank = player_test::SoundBank("Click");
    AddInactive<Game::PlaySoundOnClick>(o, [&](auto& p) { p._sound = bank; });
    button.Press();
    // Held by reference, so the second press shows up in it without asking the pool again.
    const auto& active = SoundManager::RuntimeSoundPool::Instance()->ActiveInstances();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_TRUE(active[0]->IsPersistant());
    button.Press();
    EXPECT_EQ(active.size(), 2u) << "every click";
}

TEST_F(SceneHelpersTest, AnObjectCanKeepFacingAFixedDirection) {
    engine::SceneObject& o = engine::SceneObject::Create("Sign");
    AddInactive<Game::AlwaysFaceDirection>(o, [](auto& f) { f._direction = {1, 0, 0}; });
    Frames(1);
    // Forward has length 1, so an x of 1 leaves nothing for y and z.
    EXPECT_NEAR(o.GetTransform().Forward().x, 1.0f, 1e-5f);
}

class FaceCameraTest : public rig_test::PlayerWorldFixture {};

TEST_F(FaceCameraTest, ObjectsTurnToThePlayersCameraOrOnlyAboutTheVertical) {
    Floor();
    MakePlayer({0, 0, 0});
    engine::SceneObject& full = engine::SceneObject::Create("Billboard");
    full.GetTransform().SetPosition({4, 1.5f, 0});
    full.Add<Game::AlwaysFaceCamera>();
    engine::SceneObject& upright = engine::SceneObject::Create("Upright");
    upright.GetTransform().SetPosition({0, 5.5f, 4});
    upright.Add<Game::FaceCameraYAxis>();
    Frames(2);
    const Vec3 eye = Game::Player::CameraPosition();
    // Both vectors have length 1, so a dot product of 1 means that the object's forward points
    // straight at the camera.
    const Vec3 toEye = (eye - full.GetTransform().Position()).Normalized();
    EXPECT_NEAR(Vec3::Dot(full.GetTransform().Forward(), toEye), 1.0f, 1e-4f);
    const Vec3 forward = upright.GetTransform().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "level although the camera is far below";
    // The object is at z 4 and the player at z 0, so once the height difference is dropped the
    // direction to the camera is -z.
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
}

}  // namespace
