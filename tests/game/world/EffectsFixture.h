#pragma once
// A bare world for scenery components: the manual clock in frames of 1/8 s, and helpers to
// build objects whose fields are set before their creation hooks run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"

namespace effects_test {

inline constexpr float kFrame = 0.125f;

class EffectsFixture : public ::testing::Test {
protected:
    void Frames(int count, float step = kFrame) { h.Run(count, {.unscaled = step}); }

    // An object built inactive: `setup` fills the component's fields, then it is activated.
    template <class T>
    static T& AddInactive(engine::SceneObject& o, const std::function<void(T&)>& setup = {}) {
        const bool wasActive = o.IsActiveFlag();
        o.SetActive(false);
        T& c = o.Add<T>();
        if (setup) setup(c);
        o.SetActive(wasActive);
        return c;
    }
    static engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
        return o;
    }
    // A mesh renderer with `count` shared materials.
    static engine::MeshRenderer& RendererWith(engine::SceneObject& o, int count) {
        auto& r = o.Add<engine::MeshRenderer>();
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (int i = 0; i < count; ++i) materials.push_back(std::make_shared<engine::Material>());
        r.SetSharedMaterials(std::move(materials));
        return r;
    }

    engine::testing::Harness h;
};

}  // namespace effects_test
