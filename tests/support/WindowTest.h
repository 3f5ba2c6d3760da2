#pragma once
// A fixture for window tests: a virtual X display for the suite, and per test a window of
// kWidth × kHeight with the GUI on the OpenGL back-end. Skips when either is impossible.
#include <gtest/gtest.h>

#include "platform/gui/Gui.h"
#include "platform/render/Window.h"
#include "tests/support/Xvfb.h"

namespace testsupport {

template <int kWidth, int kHeight>
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Xvfb::Start(640, 480); }
    static void TearDownTestSuite() { Xvfb::Stop(); }

    void SetUp() override {
        if (!Xvfb::SkipReason().empty()) GTEST_SKIP() << "Skipping the window test: " << Xvfb::SkipReason();
        if (!engine::Window::Open({.title = "test", .width = kWidth, .height = kHeight, .resizable = false, .vsync = false}))
            GTEST_SKIP() << "Skipping the window test: no OpenGL 3.3 context on the virtual display";
        engine::Gui::Initialize(engine::GuiMode::Device);
    }
    void TearDown() override {
        engine::Gui::Shutdown();
        engine::Window::Close();
    }
};

}  // namespace testsupport
