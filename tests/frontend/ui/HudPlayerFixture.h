#pragma once
// A player built in code under an 800 × 600 overlay canvas, with helpers that make the HUD's
// crosshair and ammunition counter and guns with or without ammunition.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/ui/AmmoCounter.h"
#include "frontend/ui/Crosshair.h"
#include "frontend/ui/UIImageAnimator.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "tests/game/player/PlayerFixture.h"

namespace hud_test {

class HudPlayerFixture : public rig_test::PlayerWorldFixture {
protected:
    void SetUp() override {
        PlayerWorldFixture::SetUp();
        engine::Screen::SetSize(800, 600);
        engine::SceneObject& root = engine::SceneObject::Create("Canvas");
        root.Add<engine::RectTransform>();
        canvas = &root.Add<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::kOverlay);
    }

    engine::RectTransform& Rect(engine::Transform& parent, const char* name) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(&parent, engine::KeepWorld::No);
        return o.Add<engine::RectTransform>();
    }

    // A gun template with `rounds` of ammunition (none: no ammunition storage).
    static engine::Ref<engine::Template> AmmoGun(const std::string& name, int rounds) {
        engine::TypeOf<rig_test::TestGun>();
        std::string components = R"({"id":2,"type":"Engine.Physics.Rigidbody"},{"id":3,"type":"RigTest.TestGun"})";
        if (rounds >= 0)
            components += R"(,{"id":4,"type":"Game.AmmoStorage","fields":{"_startingAmmo":)" + std::to_string(rounds) + "}}";
        engine::Assets::AddFile("Templates/" + name + ".template",
                                R"({"objects":[{"id":1,"name":")" + name + R"(","components":[)" + components + "]}]}");
        return engine::Assets::Load<engine::Template>("Templates/" + name);
    }

    // A counter whose round prototype has an image with a three-frame spent animation.
    Frontend::AmmoCounter& MakeCounter() {
        engine::RectTransform& row = Rect(canvas->GetTransform(), "Ammo");
        row.Owner().SetActive(false);
        engine::RectTransform& round = Rect(row, "Round");
        engine::RectTransform& picture = Rect(round, "Picture");
        engine::Image& image = picture.Owner().Add<engine::Image>();
        auto& animation = picture.Owner().Add<Frontend::UIImageAnimator>();
        animation._image = engine::Ref<engine::Image>(&image);
        for (const char* name : {"Whole", "Spent 1", "Spent 2"}) {
            sprites.push_back(std::make_unique<engine::Sprite>(nullptr, engine::Rect{0, 0, 1, 1}, name));
            animation._frames.emplace_back(sprites.back().get());
        }
        auto& bullet = round.Owner().Add<Frontend::AmmoCounterBullet>();
        bullet._bulletImage = engine::Ref<engine::Image>(&image);
        bullet._uiImageAnimator = engine::Ref<Frontend::UIImageAnimator>(&animation);
        bullet._bobAmount = 4.0f;
        auto& counter = row.Owner().Add<Frontend::AmmoCounter>();
        counter._bulletPrototype = engine::Ref<engine::SceneObject>(&round.Owner());
        row.Owner().SetActive(true);
        return counter;
    }

    // A crosshair with its four arms.
    Frontend::Crosshair& MakeCrosshair() {
        engine::RectTransform& cross = Rect(canvas->GetTransform(), "Crosshair");
        cross.Owner().SetActive(false);
        auto& crosshair = cross.Owner().Add<Frontend::Crosshair>();
        crosshair._left = &Rect(cross, "Left");
        crosshair._right = &Rect(cross, "Right");
        crosshair._up = &Rect(cross, "Up");
        crosshair._down = &Rect(cross, "Down");
        cross.Owner().SetActive(true);
        return crosshair;
    }
    // Which of the counter's rounds play their spent animation: the shown ones, or the first
    // `poolSize` of the pool, shown or not.
    static std::vector<int> Playing(const Frontend::AmmoCounter& counter, int poolSize = -1) {
        std::vector<int> out;
        const int n = poolSize < 0 ? counter.BulletCount() : poolSize;
        for (int i = 0; i < n; ++i)
            if (counter.Bullet(i).UIImageAnimator()->IsPlaying()) out.push_back(i);
        return out;
    }

    engine::Canvas* canvas = nullptr;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
};

}  // namespace hud_test
