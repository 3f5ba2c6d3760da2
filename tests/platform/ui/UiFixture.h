/*
 * Holds the shared base class and builders for the UI tests. A test derives from UiTest, makes a
 * canvas, hangs rectangles or images on it, scripts input through one member and advances frames
 * through the other. The builders return references to objects living in the scene.
 */
#pragma once
// A small UI scene for tests: an 800 × 600 screen, a harness, scripted input and helpers that
// make canvases, rectangles and images.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/testing.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/testing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace engine::uitest {

// The defaults give a 100 × 100 box centred on its parent; a test names just the fields that
// differ.
struct RectPlan {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored{};
    Vec2 size{100.0f, 100.0f};
};

inline RectTransform& AddRect(SceneObject& o, const RectPlan& s) {
    auto& r = o.Add<RectTransform>();
    r.SetAnchorMin(s.anchorMin);
    r.SetAnchorMax(s.anchorMax);
    r.SetPivot(s.pivot);
    r.SetAnchoredPosition(s.anchored);
    r.SetSizeDelta(s.size);
    return r;
}

inline RectTransform& MakeRect(Transform& parent, const std::string& name, const RectPlan& s = {}) {
    auto& o = SceneObject::Create(name);
    // Parents without keeping the world pose, so the rectangle is laid out from the plan alone.
    o.GetTransform().SetParent(&parent, KeepWorld::No);
    return AddRect(o, s);
}

// An image with its own rectangle: pixels on an overlay canvas with scale factor 1.
inline Image& MakeImage(Transform& parent, const std::string& name, Rect pixels) {
    // Anchors and pivot at the lower-left make canvas units equal screen pixels measured from that
    // corner.
    RectTransform& r = MakeRect(parent, name,
                                {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                 .anchored = pixels.Position(), .size = pixels.Size()});
    return r.Owner().Add<Image>();
}

class UiTest : public ::testing::Test {
protected:
    // Runs for each test, so a screen size changed by one test does not reach the next.
    UiTest() {
        RegisterUiTypes();
        Screen::SetSize(800, 600);
        EventSystem::Install();
    }

    Canvas& MakeCanvas(const std::string& name = "Canvas", int32_t mode = Canvas::kOverlay) {
        auto& o = SceneObject::Create(name);
        // Added before the canvas, so the root's transform is a RectTransform that tests can cast
        // to.
        o.Add<RectTransform>();
        auto& c = o.Add<Canvas>();
        c.SetRenderMode(mode);
        return c;
    }

    // Pass false for main when a test needs a second camera beside the main one.
    Camera& MakeCamera(const Vec3& position, bool main = true) {
        auto& o = SceneObject::Create("Camera");
        o.GetTransform().SetPosition(position);
        auto& c = o.Add<Camera>();
        c.SetMainFlag(main);
        return c;
    }

    testing::Harness h;
    testing::InputScript in;
};

}  // namespace engine::uitest
