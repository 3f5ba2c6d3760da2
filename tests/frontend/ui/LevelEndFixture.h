#pragma once
// The small game of the state tests with an 800 × 600 overlay canvas, scripted input and the
// pieces the level end screen and the shoe collection read: shoes with display data, and
// achievements whose stored records the test writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "game/state/SaveSystem.h"
#include "game/state/ShoeType.h"
#include "platform/input/Input.h"
#include "platform/input/testing.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTypes.h"
#include "tests/game/state/StateFixture.h"

namespace levelend_test {

class LevelEndFixture : public state_test::StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        engine::RegisterUiTypes();
        engine::Screen::SetSize(800, 600);
        engine::EventSystem::Install();
        engine::SceneObject& root = engine::SceneObject::Create("Canvas");
        engine::MarkPersistent(root);
        root.Add<engine::RectTransform>();
        canvas = &root.Add<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::kOverlay);
    }

    static engine::Ref<Game::ShoeType> Shoe(const char* name) {
        return Framework::ScriptableEnum::GetValue<Game::ShoeType>(name);
    }
    // Names the shoe and gives it an icon and the achievements it requires.
    Game::ShoeType& DressShoe(const char* name, std::vector<Game::Achievement*> required) {
        Game::ShoeType& shoe = *Shoe(name);
        shoe.DisplayName = std::string(name) + " (shown)";
        shoe.Description = std::string("About ") + name;
        sprites.push_back(std::make_unique<engine::Sprite>(nullptr, engine::Rect{0, 0, 1, 1}, name));
        shoe.Icon = engine::Ref<engine::Sprite>(sprites.back().get());
        shoe.AchievementsRequiredToUnlock.clear();
        for (Game::Achievement* a : required) shoe.AchievementsRequiredToUnlock.emplace_back(a);
        return shoe;
    }
    // An achievement with a stored record of `stored` progress (none when negative).
    state_test::TestAchievement& Stored(const std::string& name, int32_t required, int32_t stored) {
        state_test::TestAchievement& a = MakeAchievement(name, required, stored < 0 ? 0 : stored);
        if (stored >= 0) Game::SaveSystem::SaveAchievementProgress(a);
        return a;
    }

    // An object under `parent` (the canvas when none) with a rectangle.
    engine::RectTransform& Rect(const std::string& name, engine::Transform* parent = nullptr) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(parent ? parent : &canvas->GetTransform(), engine::KeepWorld::No);
        return o.Add<engine::RectTransform>();
    }
    template <class T>
    T& Part(const std::string& name, engine::Transform* parent = nullptr) {
        return Rect(name, parent).Owner().template Add<T>();
    }

    // The script's frame `ahead` frames from now.
    int Next(int ahead) const { return static_cast<int>(engine::Input::LatchCount() - firstLatch) + ahead - 1; }
    // Runs frames until the test holds, at most `limit`; the frames it took (-1 when never).
    template <class Pred>
    int RunUntil(Pred&& pred, int limit = 200) {
        for (int i = 0; i <= limit; ++i) {
            if (pred()) return i;
            Frames();
        }
        return -1;
    }
    // A click of the left mouse button at a screen point, over the next two frames.
    void ClickAt(engine::Vec2 point) {
        in.At(Next(1)).MoveMouse(point).PressButton(0);
        in.At(Next(2)).ReleaseButton(0);
        Frames(2);
    }

    engine::Canvas* canvas = nullptr;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    engine::testing::InputScript in;
    int64_t firstLatch = engine::Input::LatchCount();
};

}  // namespace levelend_test
