#pragma once
// A small UI scene for the menu tests: an 800 × 600 overlay canvas driven by scripted input,
// and a button helper.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "tests/platform/ui/UiFixture.h"

namespace menus_test {

inline constexpr float kFrame = 0.125f;

class MenusTest : public engine::uitest::UiTest {
protected:
    void Frames(int n = 1) { h.Run(n, {.unscaled = kFrame}); }

    // An object "name" on the canvas with a child button whose image covers `pixels`.
    engine::SceneObject& ButtonObject(const std::string& name, engine::Rect pixels = {100, 100, 100, 100}) {
        engine::RectTransform& root = engine::uitest::MakeRect(canvas.GetTransform(), name, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        engine::Image& image = engine::uitest::MakeImage(root, name + " Button", pixels);
        image.Owner().Add<engine::Button>();
        return root.Owner();
    }

    engine::Canvas& canvas = MakeCanvas();
};

}  // namespace menus_test
