// Blood effects live 2 s from their first frame.
#include <gtest/gtest.h>

#include "platform/addons/BloodEffect.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

TEST(BloodEffect, DestroysItsObjectTwoSecondsAfterItsFirstFrame) {
    testing::Harness h;
    h.Run(3, {.unscaled = 0.125});  // the clock is not at zero when the splash appears
    SceneObject& splash = SceneObject::Create("Splash");
    splash.Add<BloodEffectSettings>();
    SceneObject& decal = SceneObject::Create("Decal");
    decal.GetTransform().SetParent(&splash.GetTransform(), KeepWorld::No);
    decal.Add<BloodDecal>();
    EXPECT_NE(splash.FindInChildren<BloodDecal>(), nullptr);
    Ref<SceneObject> ref(&splash);

    h.Frame({.unscaled = 0.125});  // the first frame: 2 s from here
    h.Run(15, {.unscaled = 0.125});
    EXPECT_TRUE(ref.TryGet());
    h.Frame({.unscaled = 0.125});
    EXPECT_FALSE(ref.TryGet());
}

}  // namespace
}  // namespace engine
