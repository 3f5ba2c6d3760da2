/*
 * Checks render state without drawing a pixel. Materials, meshes, particles, text metrics, fog and
 * lines are asked directly, while the frame tests put a spy in place of the real backend. In
 * those, the harness runs a frame, cameras are taken by depth, and each passes the backend a queue
 * of renderers, meshes and lines; the spy records the call and writes visibility back. The backend
 * is global and writes into the fixture's vector, so SetUp installs it and TearDown removes it.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rendering.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

TEST(MaterialTest, InstancesAreCopiesMadeOnFirstAccessAndSharedSlotsKeepIdentity) {
    testing::Harness h;
    auto& o = SceneObject::Create("Box");
    auto& r = o.Add<MeshRenderer>();
    auto shared = std::make_shared<Material>("Custom/GradientFog");
    shared->SetFloat("_Glow", 2.0f);
    // The same material fills both slots, so the test can show that each slot gets a copy of its
    // own.
    r.SetSharedMaterials({shared, shared});
    EXPECT_FALSE(r.HasInstances());
    EXPECT_EQ(r.DrawMaterials()[0], shared);

    // Materials() is the call that makes the copies. SharedMaterials and DrawMaterials only read,
    // and drawing uses the shared ones until copies exist.
    const auto& inst = r.Materials();
    ASSERT_EQ(inst.size(), 2u);
    EXPECT_NE(inst[0], shared);
    EXPECT_NE(inst[0], inst[1]);
    EXPECT_EQ(inst[0]->Shader(), "Custom/GradientFog");
    EXPECT_FLOAT_EQ(inst[0]->GetFloat("_Glow"), 2.0f);
    inst[0]->SetFloat("_Glow", 5.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 2.0f);
    EXPECT_EQ(r.Materials()[0], inst[0]);  // made once
    EXPECT_EQ(r.SharedMaterials()[0], shared);
    EXPECT_EQ(r.DrawMaterials()[0], inst[0]);
}

TEST(MaterialTest, PropertiesOfEachKindAndTheHasPropertyTest) {
    Material m("Standard");
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_Glow"));
    m.SetVector("_Dir", {1, 2, 3, 4});
    // Writing only the offset is enough to make the texture property exist; its texture stays null
    // and its scale stays (1, 1).
    m.SetTextureOffset("_Noise", {0.5f, 0.25f});
    EXPECT_TRUE(m.HasProperty("_Dir"));
    EXPECT_TRUE(m.HasProperty("_Noise"));
    EXPECT_EQ(m.GetTexture("_Noise"), nullptr);
    EXPECT_EQ(m.GetTextureScale("_Noise"), (Vec2{1, 1}));
    EXPECT_EQ(m.GetTextureOffset("_Noise"), (Vec2{0.5f, 0.25f}));
    // An unset float reads as zero instead of throwing.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
}

TEST(MeshTest, TrianglesMustNameVerticesAndBoundsAreTight) {
    testing::Harness h;
    auto cube = Mesh::Primitive(PrimitiveShape::Cube);
    // Each of the 6 faces has its own 4 vertices, since a corner needs a different normal per
    // face: 24 in all. Two triangles per face give 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(cube->vertices.size(), 24u);
    EXPECT_EQ(cube->GetTriangles().size(), 36u);
    EXPECT_EQ(cube->Bounds().extents, (Vec3{0.5f, 0.5f, 0.5f}));

    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    // With three vertices the highest valid index is 2; the next call fails because two indices do
    // not make a triangle.
    EXPECT_THROW(m.SetTriangles({0, 1, 3}), ArgumentError);
    EXPECT_THROW(m.SetTriangles({0, 1}), ArgumentError);
    // Filling submesh 1 brings submesh 0 into being as well, so the count is 2 and index 2 is the
    // first invalid one.
    m.SetTriangles({0, 1, 2}, 1);
    EXPECT_EQ(m.SubMeshCount(), 2);
    EXPECT_THROW((void)m.GetTriangles(2), IndexOutOfRange);
    // The edges from vertex 0 are (0, 1, 0) and (1, 1, 0); their cross product is (0, 0, -1).
    m.RecalculateNormals();
    EXPECT_EQ(m.normals[0], (Vec3{0, 0, -1}));  // clockwise seen from -z faces -z

    auto& o = SceneObject::Create("Box");
    o.GetTransform().SetPosition({10, 0, 0});
    o.GetTransform().SetLocalScale({2, 2, 2});
    o.Add<MeshFilter>().mesh = cube;
    // Renderer bounds are in world space: the extents 0.5 are scaled by 2 to 1, and the centre
    // moves with the object.
    const Aabb b = o.Add<MeshRenderer>().Bounds();
    EXPECT_EQ(b.center, (Vec3{10, 0, 0}));
    EXPECT_EQ(b.extents, (Vec3{1, 1, 1}));
}

TEST(ParticleSystemTest, PlayStopEmitClearAndPlayingState) {
    testing::Harness h;
    auto& o = SceneObject::Create("Sparks");
    auto& ps = o.Add<ParticleSystem>();
    EXPECT_TRUE(ps.IsPlaying());  // play on awake
    ps.emissionRate = 8.0f;
    ps.startLifetime = 0.5f;
    ps.Simulate(0.25f);
    // A rate of 8 per second over 0.25 seconds gives 2 particles.
    EXPECT_EQ(ps.ParticleCount(), 2);
    ps.Stop();
    EXPECT_TRUE(ps.IsPlaying());  // particles still alive
    EXPECT_FALSE(ps.IsEmitting());
    // Stop ends emission but leaves living particles to age; two more steps of 0.25 use up their
    // 0.5 second lifetime.
    ps.Simulate(0.25f);
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());

    // Emit works on a stopped system too.
    ps.Emit(5);
    EXPECT_EQ(ps.ParticleCount(), 5);
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0);

    auto& child = SceneObject::Create("Smoke");
    child.GetTransform().SetParent(&o.GetTransform(), KeepWorld::No);
    auto& cps = child.Add<ParticleSystem>();
    // The first argument carries the call to child systems. Clearing matters as well, because
    // living particles would keep IsPlaying true.
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(cps.IsPlaying());
    ps.Play(true);
    EXPECT_TRUE(cps.IsPlaying());
}

TEST(ParticleSystemTest, EmitParametersOverrideAndTheEmissionSwitchStopsTimedEmission) {
    testing::Harness h;
    auto& ps = SceneObject::Create("Sparks").Add<ParticleSystem>();
    ps.emissionRate = 8.0f;
    ps.emissionEnabled = false;
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying());
    // The emission switch does not hold back an explicit Emit. Parameters left out, such as the
    // lifetime, come from the system's own start values.
    ps.Emit({.position = Vec3{1, 2, 3}, .velocity = Vec3{0, 0, 0}, .startSize = 0.25f}, 2);
    ASSERT_EQ(ps.ParticleCount(), 2);
    EXPECT_EQ(ps.Particles()[0].position, (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(ps.Particles()[1].size, 0.25f);
    EXPECT_FLOAT_EQ(ps.Particles()[1].lifetime, ps.startLifetime);
    ps.emissionEnabled = true;
    ps.Simulate(0.25f);
    // The 2 emitted by hand plus 8 * 0.25 = 2 timed ones. The half second spent switched off is
    // not made up for, or there would be 4 more.
    EXPECT_EQ(ps.ParticleCount(), 4);
}

TEST(TextMeshTest, StandInMetricsAnswerPrintableUnitsOnly) {
    testing::Harness h;
    auto& t = SceneObject::Create("Label").Add<TextMesh>();
    const auto a = t.GetCharacterInfo(u'A');
    ASSERT_TRUE(a.has_value());
    EXPECT_FLOAT_EQ(a->advance, 6.5f);  // half of the default size 13
    EXPECT_FLOAT_EQ(t.GetCharacterInfo(u' ')->glyphHeight, 0.0f);
    // A control character and a lone high surrogate have no metrics, unlike a space, which has an
    // entry with zero height.
    EXPECT_FALSE(t.GetCharacterInfo(u'\n').has_value());
    EXPECT_FALSE(t.GetCharacterInfo(static_cast<char16_t>(0xD83D)).has_value());
    t.fontSize = 20;
    // The line height is 1.2 times the font size: 20 * 1.2 = 24.
    EXPECT_FLOAT_EQ(t.FontLineHeight(), 24.0f);
}

TEST(RenderSettingsTest, FogFactorFallsWithDistanceInEachMode) {
    testing::Harness h;
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(1000.0f), 1.0f);  // fog off
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 10.0f;
    RenderSettings::fogEndDistance = 30.0f;
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(5.0f), 1.0f);
    // Halfway through the band: (30 - 20) / (30 - 10) = 0.5. Before the start the factor is 1 and
    // past the end it is 0.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(20.0f), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(40.0f), 0.0f);
    RenderSettings::fogEndDistance = 10.0f;  // an empty band is a wall, not a division by zero
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(9.0f), 1.0f);
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(11.0f), 0.0f);
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.1f;
    // exp(-0.1 * 10) is exp(-1), about 0.3679.
    EXPECT_NEAR(RenderSettings::FogFactor(10.0f), 0.3679f, 1e-4f);
}

TEST(LineRendererTest, LocalPointsFollowTheTransform) {
    testing::Harness h;
    auto& o = SceneObject::Create("Rope");
    o.GetTransform().SetPosition({0, 5, 0});
    auto& line = o.Add<LineRenderer>();
    line.SetPositions(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}});
    // The flag is changed after the points are set and still takes effect, so the transform is
    // applied when WorldPoints is read, not when points are stored.
    line.useWorldSpace = false;
    EXPECT_EQ(line.WorldPoints()[1], (Vec3{1, 5, 0}));
    // SetPosition does not grow the line: with two points, index 2 is already out of range.
    EXPECT_THROW(line.SetPosition(2, {}), IndexOutOfRange);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Records what each camera was given.
class SpyBackend : public RenderBackend {
public:
    struct Call {
        std::string camera;
        std::vector<std::string> renderers;
        size_t meshes;
        size_t lines;
    };
    // Not owned; the vector has to outlive the backend's last call.
    std::vector<Call>* calls;
    explicit SpyBackend(std::vector<Call>* c) : calls(c) {}
    // The queue's renderers and the visible span match by index, and the backend's answer for each
    // one is what IsVisible later reports.
    void RenderCamera(const Camera& camera, const RenderQueue& q, std::span<uint8_t> visible) override {
        // Copies names and counts instead of keeping the queue, so a record can be read after the
        // frame has ended.
        Call c{camera.Owner().Name(), {}, q.meshes.size(), q.lines.size()};
        for (size_t i = 0; i < q.renderers.size(); ++i) {
            c.renderers.push_back(q.renderers[i]->Owner().Name());
            visible[i] = q.renderers[i]->Owner().Name() != "Hidden";
        }
        calls->push_back(std::move(c));
    }
};

struct HookLog : Behaviour {
    // Set this right after Add and before a frame runs, because the hooks write through it.
    std::vector<std::string>* log;
    void OnBeforeCull() override { log->push_back(Owner().Name() + " cull"); }
    void OnBeforeRender() override { log->push_back(Owner().Name() + " render"); }
    void OnAfterRender() override { log->push_back(Owner().Name() + " after"); }
};

class RenderPhaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Rendering::Install();
        Rendering::SetBackend(std::make_unique<SpyBackend>(&calls));
    }
    // TearDown runs before the fixture's members are destroyed, so the spy is gone before the
    // vector it writes to, and no later test inherits it.
    void TearDown() override { Rendering::SetBackend(nullptr); }
    MeshRenderer& Box(const char* name, int layer) {
        auto& o = SceneObject::Create(name);
        o.SetLayer(layer);
        o.Add<MeshFilter>().mesh = Mesh::Primitive(PrimitiveShape::Cube);
        return o.Add<MeshRenderer>();
    }
    testing::Harness h;
    std::vector<SpyBackend::Call> calls;
};

TEST_F(RenderPhaseTest, CamerasByDepthGetTheirHooksAndOnlyTheLayersTheySee) {
    std::vector<std::string> log;
    auto& far = SceneObject::Create("Far");
    far.Add<Camera>().SetDepth(1);
    far.Add<HookLog>().log = &log;
    auto& ui = SceneObject::Create("Ui");
    auto& uiCam = ui.Add<Camera>();
    uiCam.SetDepth(-1);
    // The mask has one bit per layer; bit 5 alone lets this camera see Hud and nothing on layer 0.
    uiCam.SetCullingMask(1u << 5);
    ui.Add<HookLog>().log = &log;
    // Has the hooks but no camera, and its absence from the log shows that hooks go only to a
    // camera's own object.
    SceneObject::Create("NotACamera").Add<HookLog>().log = &log;
    Box("World", 0);
    Box("Hud", 5);
    MeshRenderer& hidden = Box("Hidden", 0);
    MeshRenderer& off = Box("Off", 0);
    off.SetEnabled(false);

    h.Frame();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].camera, "Ui");
    EXPECT_EQ(calls[0].renderers, (std::vector<std::string>{"Hud"}));
    // The default mask takes in both layers. Off is missing because its renderer is disabled,
    // while Hidden is queued and only then reported as unseen by the spy.
    EXPECT_EQ(calls[1].renderers, (std::vector<std::string>{"World", "Hud", "Hidden"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Ui cull", "Ui render", "Ui after", "Far cull", "Far render", "Far after"}));
    EXPECT_FALSE(hidden.IsVisible());
    // An override wins over what the backend reported for the frame.
    hidden.OverrideVisible(true);
    EXPECT_TRUE(hidden.IsVisible());
    EXPECT_EQ(Rendering::LastFrame().cameras, 2);
    EXPECT_EQ(Rendering::LastFrame().renderersDrawn, 3);
}

TEST_F(RenderPhaseTest, SubmittedMeshesLastOneFrameAndDebugLinesTheirDuration) {
    SceneObject::Create("Cam").Add<Camera>();
    auto mesh = Mesh::Primitive(PrimitiveShape::Quad);
    auto mat = std::make_shared<Material>("Unlit/Color");
    Graphics::DrawMesh(mesh, Mat4::Identity(), mat, 0);
    Graphics::DrawMesh(mesh, Mat4::Identity(), nullptr, 0);  // nothing to draw with
    Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::Red());
    Debug::DrawRay({0, 0, 0}, {0, 1, 0}, Color::Green(), 0.2f);
    // Only the first submission is queued; the one without a material is dropped at once.
    EXPECT_EQ(Graphics::Pending().size(), 1u);
    // After 0.125 seconds the 0.2 second ray still has time left, while the line without a
    // duration goes after one drawing. The second frame brings the total to 0.25, so the ray is
    // drawn once more and then removed.
    h.Frame({.unscaled = 0.125});
    EXPECT_EQ(calls.back().meshes, 1u);
    EXPECT_EQ(calls.back().lines, 2u);
    EXPECT_EQ(Graphics::LastDrawn().size(), 1u);
    EXPECT_TRUE(Graphics::Pending().empty());
    ASSERT_EQ(Debug::Lines().size(), 1u);  // the timed ray stays
    h.Frame({.unscaled = 0.125});
    EXPECT_EQ(calls.back().meshes, 0u);
    EXPECT_EQ(calls.back().lines, 1u);
    EXPECT_TRUE(Debug::Lines().empty());
}

TEST(SkinnedMeshRendererTest, BlendShapeWeightsAreRecordedByIndexAndBoundsComeFromTheSharedMesh) {
    testing::Harness h;
    auto& o = SceneObject::Create("Body");
    o.GetTransform().SetLocalPosition({0, 2, 0});
    auto& r = o.Add<SkinnedMeshRenderer>();
    EXPECT_EQ(r.Bounds().center, Vec3(0, 2, 0));  // no mesh: a point at the object
    // Writing index 2 extends the list to three entries, with zero in the gaps. Reading past the
    // end gives 0 and does not throw, but a negative index throws for both reading and writing.
    r.SetBlendShapeWeight(2, 40.0f);
    EXPECT_EQ(r.BlendShapeCount(), 3);
    EXPECT_EQ(r.GetBlendShapeWeight(2), 40.0f);
    EXPECT_EQ(r.GetBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(r.GetBlendShapeWeight(9), 0.0f);
    EXPECT_THROW(r.SetBlendShapeWeight(-1, 1.0f), IndexOutOfRange);
    EXPECT_THROW(r.GetBlendShapeWeight(-1), IndexOutOfRange);
    r.sharedMesh = Mesh::Primitive(PrimitiveShape::Cube);
    EXPECT_EQ(r.Bounds().center, Vec3(0, 2, 0));
    // The unit cube is centred on its own origin, so the mesh changes the size of the bounds but
    // not their centre.
    EXPECT_EQ(r.Bounds().Size(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace engine
