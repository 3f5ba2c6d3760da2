/*
 * Gives each test a clean engine: the harness resets everything on entry and again on exit, so no
 * state leaks into the next test. Frames advance the manual clock first and then run the loop.
 */
#include "platform/scene/testing.h"

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"

namespace engine::testing {

void ResetAll() {
    detail::World::Get().Reset();
    Log::ResetOnce();
    ResetHooks::RunAll();
}

Harness::Harness(std::string startingScene) {
    ResetAll();
    Time::SetFixedStep(1.0f / 64.0f);
    scene_ = Scenes::Create(std::move(startingScene), 0);
    Scenes::SetActive(scene_);
}

Harness::~Harness() { ResetAll(); }

bool Harness::Frame(const FrameOptions& options) {
    clock_.AdvanceReal(options.unscaled);
    return FrameLoop::RunFrame(options);
}

bool Harness::Run(int frames, const FrameOptions& options) {
    for (int i = 0; i < frames; ++i)
        if (!Frame(options)) return false;
    // With zero frames nothing runs, and the result only tells whether a quit already happened.
    return !FrameLoop::HasQuit();
}

void Harness::RunStartup(StartupOrder order) {
    Startup::Run(StartupPhase::BeforeFirstScene, order);
    Startup::Run(StartupPhase::AfterFirstScene, order);
}

}  // namespace engine::testing
