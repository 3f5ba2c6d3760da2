// The enemy animator state behaviours on real animators, and the vertex-animation effect.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/EnemyAnimatorState.h"
#include "game/enemies/VATAnimation.h"
#include "platform/assets/SceneFile.h"
#include "platform/math/testing.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/game/enemies/RigFixture.h"

namespace enemy_rig_test {
namespace {

using engine::ConditionMode;

// Gives its object a mesh renderer with a material (renderers are not stored data).
class WithMaterial final : public engine::Behaviour {
    // The string is the name under which the template files further down ask for this component.
    ENGINE_TYPE_NO_MEMBERS(WithMaterial, engine::Behaviour, "EnemyRigTest.WithMaterial");

protected:
    // Runs for each object made from a template, so each one gets a material of its own and a
    // value set on one does not show on another.
    void OnCreate() override {
        Owner().Add<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>("VAT"));
    }
};

class AnimatorBehavioursTest : public RigFixture {
protected:
    // Each call makes a new object, which owns the returned animator; two animators built from
    // equal controllers therefore run independently.
    engine::Animator& MakeAnimator(const engine::AnimatorController& controller) {
        engine::SceneObject& o = engine::SceneObject::Create("Animated");
        auto& animator = o.Add<engine::Animator>();
        animator.SetController(controller);
        return animator;
    }
};

// The weight moves by 3 per second, which is 3/64 = 0.046875 per frame. The last step is cut short
// so that the weight ends exactly on the target; the 32 frames leave ample time for both cases.
TEST_F(AnimatorBehavioursTest, ALayerWeightMovesLinearlyAndLandsOnItsTarget) {
    struct Case {
        float start, target;
    };
    for (const Case& c : {Case{0.0f, 0.5f}, Case{1.0f, 0.25f}}) {
        SCOPED_TRACE(c.start);
        engine::AnimatorControllerBuilder b("Layers");
        b.Layer("Base").State("Idle");
        b.Layer("Upper", c.start).State("Fade").Behaviour<Game::ChangeLayerWeight>([&](auto& s) {
            s._targetWeight = c.target;
        });
        engine::Animator& animator = MakeAnimator(b.Build());
        float previous = animator.LayerWeight(1);
        int moving = 0;
        for (int i = 0; i < 32; ++i) {
            Frames(1);
            const float w = animator.LayerWeight(1);
            // The exact comparison is intended: the step that lands on the target may be shorter
            // than the others, so only the frames before it are held to the full step.
            if (w != c.target) {
                EXPECT_FLOAT_EQ(std::abs(w - previous), 3.0f * kFrame);
                ++moving;
            }
            previous = w;
        }
        EXPECT_EQ(animator.LayerWeight(1), c.target);
        // From 0 to 0.5 is 10.67 steps: 10 full ones are counted and the 11th lands. From 1 to
        // 0.25 is exactly 16 steps, of which the last lands and is not counted, leaving 15. That
        // is why one is subtracted.
        EXPECT_GE(moving, static_cast<int>(std::abs(c.target - c.start) / (3.0f * kFrame)) - 1);
    }
}

// Builds an Idle state that goes to Variant on "Go". No transition uses the other parameters; they
// are there to show what survives a change of controller.
engine::AnimatorController VariantController(std::vector<engine::AnimationClipPtr> clips,
                                             const engine::AnimationClipPtr& baseClip) {
    engine::AnimatorControllerBuilder b("Variants");
    b.Float("Speed").Int("Kind").Bool("Flag").Trigger("Go").Trigger("Other");
    auto& layer = b.Layer("Base");
    layer.State("Idle", engine::MakeClip("Idle", 1.0f, true));
    // The clips are captured by value, so the setup does not depend on this function's argument
    // after it returns.
    layer.State("Variant", baseClip).Behaviour<Game::ChooseRandomAnimationClip>([clips](auto& s) { s._clips = clips; });
    layer.DefaultState("Idle");
    // The transition lasts 0.25 s, or 16 frames, so the animator is still inside it when the test
    // looks one and two frames after the trigger.
    layer.Transition("Idle", "Variant").When(ConditionMode::If, "Go").Duration(0.25f);
    return b.Build();
}

TEST_F(AnimatorBehavioursTest, ARandomClipReplacesTheEnteredStatesClipOncePerFrameKeepingTheParameters) {
    const engine::AnimationClipPtr baseClip = engine::MakeClip("Base", 1.0f, true);
    const engine::AnimationClipPtr a = engine::MakeClip("A", 1.0f, true), b = engine::MakeClip("B", 1.0f, true);
    engine::Animator& animator = MakeAnimator(VariantController({a, b}, baseClip));
    engine::testing::ScopedRandomScript script;
    // The draws are indices into the clip list {a, b}: first 1, which picks b, then 0, which picks
    // a.
    script.Int(1).Int(0);
    Frames(1);
    animator.SetParam("Speed", 2.5f);
    animator.SetParam("Kind", int32_t{3});
    animator.SetParam("Flag", true);
    animator.FireTrigger("Other");
    animator.FireTrigger("Go");
    Frames(1);

    ASSERT_TRUE(animator.InTransition(0));
    ASSERT_TRUE(animator.Controller().IsOverride());
    // The clip is swapped through an override that maps the base clip to b, so lookups still use
    // the base clip as their key.
    EXPECT_EQ(animator.Controller().Resolve(baseClip), b);
    ASSERT_EQ(animator.NextClips(0).size(), 1u);
    EXPECT_EQ(animator.NextClips(0)[0], b);
    EXPECT_EQ(animator.GetParam<float>("Speed"), 2.5f);
    EXPECT_EQ(animator.GetParam<int32_t>("Kind"), 3);
    EXPECT_TRUE(animator.GetParam<bool>("Flag"));
    // "Other" was fired and no transition consumed it, so only the swap can have cleared it.
    EXPECT_FALSE(animator.GetParam<bool>("Other")) << "triggers are not kept";
    ASSERT_EQ(script.Draws().size(), 1u);

    // A second entry in the same frame swaps nothing; one in the next frame does.
    Game::ChooseRandomAnimationClip* behaviour = animator.Behaviours<Game::ChooseRandomAnimationClip>().at(0);
    behaviour->OnStateBegin(animator, animator.NextStateInfo(0), 0);
    EXPECT_EQ(script.Draws().size(), 1u);
    EXPECT_EQ(animator.Controller().Resolve(baseClip), b);
    Frames(1);
    ASSERT_TRUE(animator.InTransition(0));
    // The state is entered by a direct call, without a new transition. A frame has passed, so a
    // second index is drawn, and the override again replaces the base clip itself and not the b
    // chosen before.
    behaviour->OnStateBegin(animator, animator.NextStateInfo(0), 0);
    EXPECT_EQ(script.Draws().size(), 2u);
    EXPECT_EQ(animator.Controller().Resolve(baseClip), a);
    EXPECT_EQ(animator.GetParam<int32_t>("Kind"), 3);
}

// Each animator lacks just one condition: `played` jumps into the state without a transition, and
// `empty` has a transition but no clips. The empty list of draws shows that the behaviour gives up
// before asking for a random number.
TEST_F(AnimatorBehavioursTest, NoClipIsSwappedWithoutATransitionOrWithoutClips) {
    const engine::AnimationClipPtr baseClip = engine::MakeClip("Base", 1.0f, true);
    engine::testing::ScopedRandomScript script;
    engine::Animator& played = MakeAnimator(VariantController({engine::MakeClip("A", 1.0f, true)}, baseClip));
    engine::Animator& empty = MakeAnimator(VariantController({}, baseClip));
    Frames(1);
    played.PlayState("Variant");
    empty.FireTrigger("Go");
    Frames(2);
    EXPECT_TRUE(played.CurrentStateInfo(0).IsName("Variant"));
    EXPECT_TRUE(empty.InTransition(0));
    EXPECT_FALSE(played.Controller().IsOverride());
    EXPECT_FALSE(empty.Controller().IsOverride());
    EXPECT_TRUE(script.Draws().empty());
}

TEST_F(AnimatorBehavioursTest, AStateEnteredAtItsStartPlaysFromARandomTime) {
    engine::AnimatorControllerBuilder b("Times");
    b.Trigger("Go").Trigger("Late");
    auto& layer = b.Layer("Base");
    layer.State("Idle", engine::MakeClip("Idle", 1.0f, true));
    layer.State("Loop", engine::MakeClip("Loop", 1.0f, true)).Behaviour<Game::ChooseRandomAnimationTime>();
    layer.State("Later", engine::MakeClip("Later", 1.0f, true)).Behaviour<Game::ChooseRandomAnimationTime>();
    layer.DefaultState("Idle");
    layer.Transition("Idle", "Loop").When(ConditionMode::If, "Go");
    // The offset starts this state halfway through its clip, so it is not entered at its start and
    // has to keep that time.
    layer.Transition("Idle", "Later").When(ConditionMode::If, "Late").Offset(0.5f);
    engine::Animator& atStart = MakeAnimator(b.Build());
    engine::Animator& offset = MakeAnimator(b.Build());
    // A single value is scripted, for the one state that should draw.
    engine::testing::ScopedRandomScript script({0.75f});
    Frames(1);
    atStart.FireTrigger("Go");
    offset.FireTrigger("Late");
    Frames(2);
    ASSERT_TRUE(atStart.CurrentStateInfo(0).IsName("Loop"));
    EXPECT_GE(atStart.CurrentStateInfo(0).normalizedTime, 0.75f);
    // Both clips last 1 s, so normalized time grows by one frame length per frame. The range 0.75
    // to 0.78125 allows for up to two frames of play after the entry.
    EXPECT_LE(atStart.CurrentStateInfo(0).normalizedTime, 0.75f + 2.0f * kFrame);
    ASSERT_TRUE(offset.CurrentStateInfo(0).IsName("Later"));
    EXPECT_GE(offset.CurrentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_LE(offset.CurrentStateInfo(0).normalizedTime, 0.5f + 2.0f * kFrame);
    EXPECT_EQ(script.Draws().size(), 1u);
}

TEST_F(AnimatorBehavioursTest, AnEnemyStateLeftAtItsDefaultsIsUninterruptibleAndWalkable) {
    engine::AnimatorControllerBuilder b("Defaults");
    b.Layer("Base").State("Plain").Behaviour<Game::EnemyAnimatorState>();
    engine::Animator& animator = MakeAnimator(b.Build());
    const Game::EnemyAnimatorState* state = animator.Behaviours<Game::EnemyAnimatorState>().at(0);
    EXPECT_FALSE(state->CanBeInterrupted);
    EXPECT_TRUE(state->AllowMovement);
}

TEST_F(AnimatorBehavioursTest, AVertexAnimationDrivesItsShaderAndRemovesItsParentAfterOnePointZeroOneSeconds) {
    // The templates refer to the component only by its string, so its type is requested before
    // they are loaded.
    engine::TypeOf<WithMaterial>();
    std::vector<engine::Ref<engine::Template>> templates;
    for (const char* name : {"Effect A", "Effect B"}) {
        engine::Assets::AddFile(std::string("Templates/") + name + ".template",
                                std::string(R"({"objects":[{"id":1,"name":")") + name +
                                    R"(","components":[{"id":2,"type":"EnemyRigTest.WithMaterial"}]}]})");
        templates.push_back(engine::Assets::Load<engine::Template>(std::string("Templates/") + name));
    }
    engine::SceneObject& splash = engine::SceneObject::Create("Splash");
    engine::SceneObject& effect = Child(splash, "VAT");
    // The object is inactive while the component is added and given its templates, so that its
    // start-up, which picks one of them, finds the list filled.
    effect.SetActive(false);
    auto& vat = effect.Add<Game::VATAnimation>();
    vat._effectVariety = templates;
    engine::testing::ScopedRandomScript script;
    // Index 1 selects "Effect B". The single child checked below shows that only the chosen
    // template was instantiated.
    script.Int(1);
    effect.SetActive(true);
    const engine::Transform* shown = effect.GetTransform().FindChild("Effect B");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(effect.GetTransform().ChildCount(), 1u);
    // The shared pointer keeps the material readable independently of the object that shows it.
    const std::shared_ptr<engine::Material> material = shown->Owner().Get<engine::MeshRenderer>()->GetMaterial();

    // This reference turns false when the object is destroyed, whereas `splash` would then dangle,
    // so the checks below go through it.
    const engine::Ref<engine::SceneObject> parent(&splash);
    Frames(2);
    // Two frames have run but the position shows one: the first frame adds no time, which is also
    // why 64 frames give 63.
    EXPECT_FLOAT_EQ(material->GetFloat("_Timeposition"), kFrame);
    Frames(62);
    EXPECT_FLOAT_EQ(material->GetFloat("_Timeposition"), 63.0f * kFrame);
    ASSERT_TRUE(parent);  // 1 s
    // With 1/64 s per frame, frame 64 ends at 1 s and frame 65 at 1.015625 s, so the limit of 1.01
    // s is crossed exactly here.
    Frames(1);
    EXPECT_FALSE(parent);  // 1.015625 s
}

}  // namespace
}  // namespace enemy_rig_test
