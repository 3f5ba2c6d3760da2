#include "framework/engine/DrawingUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/Gui.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Rendering.h"
#include "platform/render/Screen.h"
#include "platform/scene/testing.h"

namespace drawing_test {

// Runs a callback in the GUI's paint pass and keeps what it drew.
class Painter : public engine::Behaviour {
public:
    std::function<void()> paint;
    std::vector<engine::GuiImageRecord> drawn;

protected:
    void OnGuiEvent() override {
        if (!engine::Gui::IsPaintPass() || !paint) return;
        paint();
        const auto images = engine::Gui::DrawnImages();
        drawn.assign(images.begin(), images.end());
    }
};

}  // namespace drawing_test

namespace {

using engine::Mat4;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using Framework::DrawingUtils;
using MaterialPtr = std::shared_ptr<engine::Material>;

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

std::shared_ptr<engine::Mesh> MeshWith(int subMeshes) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetSubMeshCount(subMeshes);
    return mesh;
}

MaterialPtr Textured(const engine::Color& colour) {
    auto m = std::make_shared<engine::Material>();
    m->SetMainTexture(engine::Texture::Solid(colour));
    return m;
}

class DrawingUtilsTest : public ::testing::Test {
protected:
    // A part with a mesh of `subMeshes` and the given shared materials under `parent`.
    engine::SceneObject& Part(const char* name, engine::SceneObject* parent, const Vec3& localPosition, int subMeshes,
                              std::vector<MaterialPtr> materials) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        if (parent) o.GetTransform().SetParent(&parent->GetTransform(), engine::KeepWorld::No);
        o.GetTransform().SetLocalPosition(localPosition);
        o.Add<engine::MeshFilter>().mesh = MeshWith(subMeshes);
        o.Add<engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
        return o;
    }
    // The meshes handed in since the last call.
    std::vector<engine::MeshSubmission> Submitted() {
        const auto pending = engine::Graphics::Pending();
        std::vector<engine::MeshSubmission> out(pending.begin() + static_cast<std::ptrdiff_t>(seen_), pending.end());
        seen_ = pending.size();
        return out;
    }

    engine::testing::Harness h;
    MaterialPtr red = Textured({1, 0, 0, 1});
    MaterialPtr blue = Textured({0, 0, 1, 1});

private:
    size_t seen_ = engine::Graphics::Pending().size();
};

TEST_F(DrawingUtilsTest, LinesAreQuadsAlongTheSegment) {
    engine::Screen::SetSize(800, 600);
    engine::Gui::Initialize(engine::GuiMode::Headless);
    struct Shutdown {
        ~Shutdown() { engine::Gui::Shutdown(); }  // later tests run without the GUI phase
    } shutdown;
    auto& painter = engine::SceneObject::Create("Painter").Add<drawing_test::Painter>();
    const engine::Color green{0, 1, 0, 1};
    painter.paint = [&] {
        DrawingUtils::DrawLine({10, 10}, {10.0005f, 10}, green, 4.0f, false);  // too short: nothing
        DrawingUtils::DrawLine({10, 20}, {40, 60}, green, 2.0f, true);
        DrawingUtils::DrawLine({10, 20}, {40, 60}, green, 2.0f, false);
        engine::Gui::SetContentColor({0.5f, 0.5f, 0.5f, 1});
        DrawingUtils::DrawLine({0, 0}, {0, 5});
    };
    h.Frame();
    h.Frame();
    ASSERT_EQ(painter.drawn.size(), 3u);
    struct Expect {
        float thickness;
        engine::Color colour;
    };
    const Expect expected[] = {{6, green}, {2, green}, {3, {0.5f, 0.5f, 0.5f, 1}}};
    for (size_t i = 0; i < 3; ++i) {
        const engine::GuiImageRecord& r = painter.drawn[i];
        EXPECT_EQ(r.rect, engine::Rect(0, 0, 1, 1));
        EXPECT_EQ(r.source, engine::Rect(0, 0, 1, 1));
        EXPECT_EQ(r.borders, engine::Vec4(0, 0, 0, 0));
        EXPECT_EQ(r.color, expected[i].colour);
        EXPECT_NE(r.texture, nullptr);
        EXPECT_EQ(r.material, nullptr);
        // The unit square's middle line runs from start to end; its height is the thickness.
        const Vec3 across = r.matrix.MulVector({0, 1, 0});
        EXPECT_NEAR(across.Length(), expected[i].thickness, 1e-4f) << i;
    }
    ExpectVec(painter.drawn[0].matrix.MulAffine({0, 0.5f, 0}), {10, 20, 0});
    ExpectVec(painter.drawn[0].matrix.MulAffine({1, 0.5f, 0}), {40, 60, 0});
    EXPECT_EQ(engine::Gui::Matrix(), Mat4::Identity());  // the stack is restored
}

TEST_F(DrawingUtilsTest, SceneObjectDrawsItsEnabledActivePartsAtThePose) {
    engine::SceneObject& root = Part("Root", nullptr, {5, 0, 0}, 1, {red});
    Part("Arm", &root, {0, 0, 1}, 1, {blue});
    Part("Off", &root, {0, 1, 0}, 1, {blue}).Get<engine::MeshRenderer>()->SetEnabled(false);
    Part("Hidden", &root, {0, 2, 0}, 1, {blue}).SetActive(false);

    DrawingUtils::DrawSceneObject(root, {0, 10, 0}, Quat::Identity(), {1, 1, 1}, nullptr);
    const auto drawn = Submitted();
    ASSERT_EQ(drawn.size(), 2u);
    ExpectVec(drawn[0].matrix.GetPosition(), {0, 10, 0});
    EXPECT_EQ(drawn[0].material, red);
    ExpectVec(drawn[1].matrix.GetPosition(), {0, 10, 1});
    EXPECT_EQ(drawn[1].material, blue);
}

TEST_F(DrawingUtilsTest, SubmeshesFallBackToTheLastMaterialAndShowTheirTexturesThroughAnOverride) {
    engine::SceneObject& o = Part("Crate", nullptr, {}, 3, {red, blue});
    DrawingUtils::DrawSceneObject(o, {}, Quat::Identity(), {1, 1, 1}, nullptr);
    auto drawn = Submitted();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[2].material, blue);
    EXPECT_EQ(drawn[2].subMesh, 2);

    const MaterialPtr ghost = Textured({1, 1, 1, 0.5f});
    const auto ghostTexture = ghost->MainTexture();
    DrawingUtils::DrawSceneObject(o, {}, Quat::Identity(), {1, 1, 1}, nullptr, ghost);
    drawn = Submitted();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].material, ghost);
    EXPECT_EQ(drawn[0].mainTexture, red->MainTexture());
    EXPECT_EQ(drawn[1].mainTexture, blue->MainTexture());
    EXPECT_EQ(drawn[2].mainTexture, ghostTexture);  // no own material there
    EXPECT_EQ(ghost->MainTexture(), ghostTexture);

    // A bare mesh: every submesh with the one material.
    DrawingUtils::DrawMesh(MeshWith(3), {1, 2, 3}, Quat::Identity(), {1, 1, 1}, nullptr, red, 4);
    drawn = Submitted();
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[static_cast<size_t>(i)].subMesh, i);
        EXPECT_EQ(drawn[static_cast<size_t>(i)].material, red);
        EXPECT_EQ(drawn[static_cast<size_t>(i)].layer, 4);
    }
}

TEST_F(DrawingUtilsTest, FilterDrawsAtThePoseOrOnTopOfItsOwn) {
    engine::SceneObject& o = Part("Lamp", nullptr, {0, 0, 3}, 1, {red});
    const engine::MeshFilter& filter = *o.Get<engine::MeshFilter>();
    DrawingUtils::DrawMesh(filter, {1, 0, 0}, Quat::Identity(), {1, 1, 1}, nullptr, nullptr);
    DrawingUtils::DrawMeshTransformed(filter, {1, 0, 0}, Quat::Identity(), {1, 1, 1}, nullptr, nullptr);
    const auto drawn = Submitted();
    ASSERT_EQ(drawn.size(), 2u);
    ExpectVec(drawn[0].matrix.GetPosition(), {1, 0, 0});
    ExpectVec(drawn[1].matrix.GetPosition(), {1, 0, 3});
}

TEST_F(DrawingUtilsTest, BufferDrawLeavesNoBufferAndGivesTheOverrideItsTextureBack) {
    engine::Camera& camera = engine::SceneObject::Create("Eye").Add<engine::Camera>();
    engine::SceneObject& root = Part("Root", nullptr, {}, 2, {red});  // no material for submesh 1
    Part("Hidden", &root, {0, 1, 0}, 1, {blue}).SetActive(false);  // inactive parts count here
    const MaterialPtr ghost = Textured({1, 1, 1, 0.5f});
    const auto ghostTexture = ghost->MainTexture();
    for (int call = 0; call < 2; ++call)
        DrawingUtils::DrawSceneObjectBuffer(root, {}, Quat::Identity(), {1, 1, 1}, camera, ghost);
    EXPECT_TRUE(camera.CommandBuffers().empty());
    EXPECT_EQ(ghost->MainTexture(), ghostTexture);
    const auto drawn = Submitted();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].mainTexture, red->MainTexture());
    EXPECT_EQ(drawn[1].mainTexture, blue->MainTexture());
    EXPECT_EQ(drawn[0].material, ghost);
    EXPECT_EQ(drawn[0].camera.TryGet(), &camera);
}

TEST_F(DrawingUtilsTest, SkinnedPartsDrawAfterTheFiltersAndNotThroughTheBuffer) {
    engine::SceneObject& root = engine::SceneObject::Create("Root");
    const auto skin = [&](const char* name, const Vec3& localPosition, std::vector<MaterialPtr> materials) -> auto& {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(&root.GetTransform(), engine::KeepWorld::No);
        o.GetTransform().SetLocalPosition(localPosition);
        auto& r = o.Add<engine::SkinnedMeshRenderer>();
        r.sharedMesh = MeshWith(2);
        r.SetSharedMaterials(std::move(materials));
        return r;
    };
    skin("Body", {0, 0, 2}, {blue});  // made first, drawn after the filters
    skin("Off", {0, 1, 0}, {red}).SetEnabled(false);
    skin("Hidden", {0, 2, 0}, {red}).Owner().SetActive(false);
    skin("Bare", {0, 3, 0}, {red}).sharedMesh = nullptr;
    Part("Arm", &root, {0, 0, 1}, 1, {red});

    DrawingUtils::DrawSceneObject(root, {0, 10, 0}, Quat::Identity(), {1, 1, 1}, nullptr);
    auto drawn = Submitted();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].material, red);
    ExpectVec(drawn[1].matrix.GetPosition(), {0, 10, 2});
    EXPECT_EQ(drawn[1].material, blue);
    EXPECT_EQ(drawn[2].material, blue);  // the last material again
    EXPECT_EQ(drawn[2].subMesh, 1);

    const MaterialPtr ghost = Textured({1, 1, 1, 0.5f});
    const auto ghostTexture = ghost->MainTexture();
    DrawingUtils::DrawSceneObject(root, {}, Quat::Identity(), {1, 1, 1}, nullptr, ghost);
    drawn = Submitted();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].material, ghost);
    EXPECT_EQ(drawn[1].mainTexture, blue->MainTexture());
    EXPECT_EQ(drawn[2].mainTexture, ghostTexture);
    EXPECT_EQ(ghost->MainTexture(), ghostTexture);

    engine::Camera& camera = engine::SceneObject::Create("Eye").Add<engine::Camera>();
    DrawingUtils::DrawSceneObjectBuffer(root, {}, Quat::Identity(), {1, 1, 1}, camera, nullptr);
    EXPECT_EQ(Submitted().size(), 1u);  // the arm alone
}

}  // namespace
