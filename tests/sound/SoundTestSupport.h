#pragma once
// A world with a manual clock, the null audio back-end and helpers for clips and banks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/testing.h"
#include "platform/core/Time.h"
#include "platform/scene/testing.h"
#include "sound/SoundBank.h"
#include "sound/SoundTypes.h"

namespace SoundManager::testing {

// 64 frames a second, so lengths and positions stay binary-exact.
inline engine::AudioClipPtr TestClip(const std::string& name, float seconds) {
    return engine::AudioClip::Metadata(name, static_cast<int64_t>(seconds * 64.0f), 1, 64);
}

class SoundTest : public ::testing::Test {
protected:
    SoundTest() { RegisterTypes(); }

    template <class Bank>
    engine::Ref<Bank> MakeBank(const std::string& name = "Bank") {
        return engine::Assets::CreateDataAsset<Bank>(name);
    }

    // One frame of `seconds` unscaled time, no fixed steps.
    void Frame(double seconds = 0.125) { harness.Frame({.unscaled = seconds, .fixedSteps = 0}); }
    void Frames(int count, double seconds = 0.125) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    engine::testing::Harness harness;
    engine::testing::ScopedNullAudio audio;
};

}  // namespace SoundManager::testing
