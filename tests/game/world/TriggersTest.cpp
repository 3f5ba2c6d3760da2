/*
 * Checks the triggers tied to concrete events: entering a volume, a frame passing, the first
 * frame, a kick, and another trigger or action finishing. Each of them turns its event into a try,
 * after which conditions, delay and actions run as for any trigger. Triggers that listen to
 * another object subscribe when they become active, so the tests set the references while the
 * object or component is off and switch it on afterwards. The last test loads the same wiring from
 * a stored template.
 */
#include <string>
#include <vector>

#include "game/player/PlayerMeleeAttack.h"
#include "game/player/ServiceSlots.h"
#include "game/state/Layer.h"
#include "game/world/AnsweringMachine.h"
#include "game/world/AreaTrigger.h"
#include "game/world/EveryFrameTrigger.h"
#include "game/world/FollowOnTrigger.h"
#include "game/world/ObjectKickedTrigger.h"
#include "game/world/OnStartTrigger.h"
#include "game/world/PhysicsObject.h"
#include "game/world/WorldObject.h"
#include "platform/core/Error.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Renderer.h"
#include "tests/game/player/PlayerTestSupport.h"
#include "tests/game/world/TriggerFixture.h"

namespace trigger_test {

using engine::Vec3;

// Names what enters the volume on its object.
class EnteredLog final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(EnteredLog, engine::Behaviour, "TriggerTest.EnteredLog");

public:
    // Filled for whatever enters, with no filtering by layer, so a test can tell a visitor that
    // was ignored from one that never arrived.
    std::vector<std::string> entered;

protected:
    void OnTriggerBegin(engine::Collider& other) override { entered.push_back(other.Owner().Name()); }
};

// Adds the stored kick that the kick tests need. A derived fixture that overrides SetUp must call
// this one, or Kick() has no attack to return.
class TriggersTest : public TriggerTest {
protected:
    Game::ScopedServiceSlots services;

    void SetUp() override { player_test::AddValue("Game.PlayerMeleeAttack", "Normal Kick"); }
    // Dereferences without a check, so it may be called only after SetUp has added the attack.
    static const Game::PlayerMeleeAttack& Kick() { return *Game::PlayerMeleeAttack::NormalKick(); }
};

TEST_F(TriggersTest, AnAreaTriggerFiresForThePlayerOnly) {
    // Without gravity the visitors stay where they are placed, inside the 4 by 2 by 6 box around
    // the origin.
    engine::Physics::SetGravity({});
    engine::SceneObject& zone = engine::SceneObject::Create("Hall");
    zone.SetLayer(Game::Layer::Trigger);
    engine::BoxCollider& box = zone.Add<engine::BoxCollider>();
    box.SetSize({4, 2, 6});
    box.SetTrigger(true);
    Game::AreaTrigger& trigger = zone.Add<Game::AreaTrigger>();
    EnteredLog& entered = zone.Add<EnteredLog>();
    AddAction(zone, "lights");
    // Each visitor gets a collider and a rigidbody; apart from name and position they differ only
    // in layer.
    auto visitor = [](const char* name, int32_t layer, const Vec3& at) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.Add<engine::SphereCollider>().SetRadius(0.3f);
        o.Add<engine::Rigidbody>();
    };
    visitor("Enemy", Game::Layer::Enemy, {0, 0, 0});
    visitor("Thrown Prop", Game::Layer::Prop, {1, 0, 1});
    Frames(4);
    // Both bodies did enter the volume, so the trigger's silence is a decision about who they are
    // and not a lack of contact.
    EXPECT_EQ(entered.entered.size(), 2u);
    EXPECT_FALSE(trigger.HasTriggered());
    visitor("Player", Game::Layer::Player, {-1, 0, -1});
    Frames(4);
    EXPECT_TRUE(trigger.HasTriggered());
    EXPECT_EQ(journal, std::vector<std::string>{"lights"});
    EXPECT_TRUE(log.Contains("[TRIGGER] Area Trigger\nHall"));

    // Its footprint: the box's centre in the world, its x and z sizes, the object's turn.
    zone.GetTransform().SetPosition({10, 0, 0});
    // The zone at (10, 0, 0) plus this offset gives the expected centre (10, 1, 2). Of the size
    // (4, 2, 6) the footprint keeps x and z, hence (4, 6).
    box.SetCenterOffset({0, 1, 2});
    const std::vector<Game::TriggerGizmo> gizmos = trigger.GetTriggerGizmos();
    // Stops the test on an empty list, as the next line reads the first element.
    ASSERT_EQ(gizmos.size(), 1u);
    const auto& footprint = std::get<Game::TriggerGizmo::Footprint>(gizmos[0].Shape);
    EXPECT_TRUE(engine::ApproxEqual(footprint.Position, Vec3{10, 1, 2}));
    EXPECT_EQ(footprint.Dimensions, (engine::Vec2{4, 6}));
    EXPECT_TRUE(footprint.IncludeDottedLine);
    EXPECT_EQ(gizmos[0].Importance, Game::GizmoImportance::NotImportant);
}

TEST_F(TriggersTest, AnEveryFrameTriggerWaitsWhileThePauseMenuShows) {
    bool paused = false;
    // Captures the local flag by reference, so changing it below takes effect on the next frame.
    services->isPauseMenuShowing = [&] { return paused; };
    engine::SceneObject& o = engine::SceneObject::Create("Watcher");
    Game::EveryFrameTrigger& trigger = o.Add<Game::EveryFrameTrigger>();
    FixedCondition& condition = AddCondition(o, false);
    AddAction(o, "go");
    Frames(3);
    // One evaluation for each frame run.
    EXPECT_EQ(condition.evaluations, 3);
    paused = true;
    // The condition would now pass, so only the pause can hold the trigger back. The unchanged
    // count shows that the condition is not even asked.
    condition.result = true;
    Frames(3);
    EXPECT_FALSE(trigger.HasTriggered());
    EXPECT_EQ(condition.evaluations, 3);
    paused = false;
    Frames(1);
    EXPECT_TRUE(trigger.HasTriggered());
    Frames(3);
    // The frame after the pause asked once more and fired, 3 + 1 = 4; the three frames after that
    // ask nothing.
    EXPECT_EQ(condition.evaluations, 4);

    // No pause menu counts as not showing.
    services->isPauseMenuShowing = nullptr;
    // It has no conditions, so the first frame that is not held back by a pause fires it.
    Game::EveryFrameTrigger& other = engine::SceneObject::Create("Other").Add<Game::EveryFrameTrigger>();
    Frames(2);
    EXPECT_TRUE(other.HasTriggered());
}

TEST_F(TriggersTest, AnOnStartTriggerTriesOnceInItsFirstFrameAfterTheSceneIsBuilt) {
    engine::SceneObject& o = engine::SceneObject::Create("Start");
    Game::OnStartTrigger& trigger = o.Add<Game::OnStartTrigger>();
    // Created after the trigger, before its first frame.
    engine::SceneObject& checks = engine::SceneObject::Create("Checks");
    FixedCondition& condition = AddCondition(checks, false);
    // The target is set after Add has returned. That is early enough because the try waits for the
    // first frame, which also lets it find objects created later.
    trigger._conditionTargetMode = Game::Trigger::TargetMode::AnotherSceneObject;
    trigger._targetConditionObject = engine::Ref<engine::SceneObject>(&checks);
    EXPECT_EQ(condition.evaluations, 0);
    Frames(1);
    EXPECT_EQ(condition.evaluations, 1);
    EXPECT_FALSE(trigger.HasTriggered());
    // The condition passes from here on, but the single try is spent, so neither the count nor the
    // trigger changes.
    condition.result = true;
    Frames(3);
    EXPECT_EQ(condition.evaluations, 1);
    EXPECT_FALSE(trigger.HasTriggered());
}

TEST_F(TriggersTest, AnObjectKickedTriggerTriesAtEveryKickOfItsObject) {
    engine::SceneObject& crate = engine::SceneObject::Create("Crate");
    Game::StaticObject& object = crate.Add<Game::StaticObject>();
    engine::SceneObject& o = engine::SceneObject::Create("Kick Zone");
    // Off while the trigger is added, because it must know its object by the time it subscribes.
    o.SetActive(false);
    Game::ObjectKickedTrigger& trigger = o.Add<Game::ObjectKickedTrigger>();
    trigger._object = engine::Ref<Game::WorldObject>(&object);
    FixedCondition& condition = AddCondition(o, false);
    AddAction(o, "kicked");
    // The description is built from the reference and the object's name, so it is available before
    // the trigger becomes active.
    EXPECT_EQ(trigger.GetDescription(), "Kick Trigger: Crate");
    o.SetActive(true);  // created now: subscribes
    // The kick is delivered straight to the object, without a player or physics. The condition
    // fails, so this try is used up without firing.
    object.OnKicked(Kick(), {}, {}, nullptr);
    EXPECT_EQ(condition.evaluations, 1);
    condition.result = true;
    // A failed try does not end the subscription: the second kick asks again and fires.
    object.OnKicked(Kick(), {}, {}, nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"kicked"});

    // Moved after the trigger was set up, so the gizmo must read the position when asked.
    crate.GetTransform().SetPosition({1, 2, 3});
    const std::vector<Game::TriggerGizmo> gizmos = trigger.GetTriggerGizmos();
    ASSERT_EQ(gizmos.size(), 1u);
    EXPECT_EQ(std::get<Game::TriggerGizmo::DottedLine>(gizmos[0].Shape).Position, (Vec3{1, 2, 3}));

    // Without an object: no description, no gizmo, never fires.
    Game::ObjectKickedTrigger& lone = engine::SceneObject::Create("Lone").Add<Game::ObjectKickedTrigger>();
    EXPECT_EQ(lone.GetDescription(), "");
    EXPECT_TRUE(lone.GetTriggerGizmos().empty());
    Frames(2);
    EXPECT_FALSE(lone.HasTriggered());

    // The editor's renaming: after the description, or after the class for none.
    lone.RenameSceneObject();
    EXPECT_EQ(lone.Owner().Name(), "Object Kicked Trigger");
    trigger.RenameSceneObject();
    EXPECT_EQ(o.Name(), "Kick Trigger: Crate");
}

TEST_F(TriggersTest, FollowOnChainsFireInOneStepAndWaitForADelayedPrevious) {
    engine::SceneObject& root = engine::SceneObject::Create("Root");
    TestTrigger& first = root.Add<TestTrigger>();
    // 0.25 s is 16 frames of 1/64 s.
    first._delay = Framework::FloatTimeScalePair(0.25f);
    AddAction(root, "first");
    engine::SceneObject& second = engine::SceneObject::Create("Second");
    second.SetActive(false);  // subscribes when it comes alive with its fields set
    Game::FollowOnTrigger& follow = second.Add<Game::FollowOnTrigger>();
    follow._previousTrigger = engine::Ref<Game::Trigger>(&first);
    AddAction(second, "second");
    second.SetActive(true);
    engine::SceneObject& third = engine::SceneObject::Create("Third");
    Game::FollowOnTrigger& followAction = third.Add<Game::FollowOnTrigger>();
    AddAction(third, "third");
    // Added while disabled, so the enable subscribes with the fields set.
    followAction.SetEnabled(false);
    // The third trigger follows the second object's action and not its trigger, so the chain
    // covers both kinds of link: trigger to trigger, then action to trigger.
    followAction._previousAction = engine::Ref<Game::TriggerAction>(second.Get<RecordingAction>());
    followAction.SetEnabled(true);
    Frames(1);

    first.TryTrigger();
    EXPECT_TRUE(journal.empty());
    // Followers hear the previous trigger when it fires, not when it starts: after 15 of the 16
    // frames nothing has run.
    Frames(15);
    EXPECT_TRUE(journal.empty());
    // The 16th frame runs the whole chain. The first trigger's action comes before its follower,
    // whose action in turn sets off the third, all without waiting for another frame.
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(followAction.HasTriggered());
}

TEST_F(TriggersTest, ADisabledFollowOnTriggerDoesNotHear) {
    engine::SceneObject& root = engine::SceneObject::Create("Root");
    TestTrigger& first = root.Add<TestTrigger>();
    engine::SceneObject& next = engine::SceneObject::Create("Next");
    next.SetActive(false);
    Game::FollowOnTrigger& follow = next.Add<Game::FollowOnTrigger>();
    follow._previousTrigger = engine::Ref<Game::Trigger>(&first);
    next.SetActive(true);
    // Switched off after it had subscribed, so this checks that disabling ends the subscription.
    follow.SetEnabled(false);
    first.TryTrigger();
    EXPECT_FALSE(follow.HasTriggered());
    follow.SetEnabled(true);
    // The first trigger has already fired and would ignore another TryTrigger; a forced fire
    // raises its event again.
    first.ForceTrigger(true);
    EXPECT_TRUE(follow.HasTriggered());
}

TEST_F(TriggersTest, FollowOnDescriptionsNameWhatTheyFollowWithoutRepeatingThePrefix) {
    engine::SceneObject& o = engine::SceneObject::Create("Chain");
    // Everything stays inactive: descriptions and gizmos are worked out from the fields alone.
    o.SetActive(false);
    TestTrigger& start = o.Add<TestTrigger>();
    start.description = "Area Trigger";
    RecordingAction& action = AddAction(o, "song");
    Game::FollowOnTrigger& a = o.Add<Game::FollowOnTrigger>();
    Game::FollowOnTrigger& b = o.Add<Game::FollowOnTrigger>();
    Game::FollowOnTrigger& c = o.Add<Game::FollowOnTrigger>();
    EXPECT_EQ(a.GetDescription(), "");
    EXPECT_TRUE(a.GetTriggerGizmos().empty());
    a._previousTrigger = engine::Ref<Game::Trigger>(&start);
    EXPECT_EQ(a.GetDescription(), "Follow on: Area Trigger");
    b._previousTrigger = engine::Ref<Game::Trigger>(&a);
    // What b follows already starts with the prefix, so its text is taken over whole. Otherwise
    // the line would grow by one "Follow on: " with each link of the chain.
    EXPECT_EQ(b.GetDescription(), "Follow on: Area Trigger");
    b._previousAction = engine::Ref<Game::TriggerAction>(&action);
    // With both references set, the trigger comes first, then the action, under a single prefix.
    EXPECT_EQ(b.GetDescription(), "Follow on: Area Trigger OR Record song");
    c._previousAction = engine::Ref<Game::TriggerAction>(&action);
    EXPECT_EQ(c.GetDescription(), "Follow on: Record song");
    // A previous follow-on whose own description lacks the prefix is left as it is.
    c._previousAction = {};
    c._previousTrigger = engine::Ref<Game::Trigger>(&b);
    EXPECT_EQ(c.GetDescription(), "Follow on: Area Trigger OR Record song");

    const std::vector<Game::TriggerGizmo> gizmos = b.GetTriggerGizmos();
    // One arrow for each thing followed: the trigger and the action.
    ASSERT_EQ(gizmos.size(), 2u);
    for (const Game::TriggerGizmo& g : gizmos) {
        const auto& arrow = std::get<Game::TriggerGizmo::Arrow>(g.Shape);
        // Both arrows point at the same object because the trigger and the action b follows sit on
        // it together with b.
        EXPECT_EQ(arrow.TargetObject.TryGet(), &o);
        EXPECT_FALSE(arrow.IsOutgoing);
        EXPECT_EQ(g.Importance, Game::GizmoImportance::Important);
    }
}

// Builds an answering machine with a lit button and a flare, and gives the tests access to both.
class AnsweringMachineTest : public TriggersTest {
protected:
    // Three separate instances: the checks compare shared pointers, so they test which material is
    // in a slot and not how it looks.
    std::shared_ptr<engine::Material> lit = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> off = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> body = std::make_shared<engine::Material>();

    // Builds the machine inactive with the button as its child and the flare below the button, and
    // switches it on as the last step. Components therefore come alive with the whole hierarchy
    // and both references in place.
    Game::AnsweringMachine& Machine() {
        // With gravity off, any velocity the body has later comes from a kick.
        engine::Physics::SetGravity({});
        engine::SceneObject& o = engine::SceneObject::Create("Answering Machine");
        o.SetActive(false);
        o.SetLayer(Game::Layer::Prop);
        o.Add<engine::BoxCollider>();
        o.Add<engine::Rigidbody>();
        o.Add<Game::PhysicsObject>();
        engine::SceneObject& button = engine::SceneObject::Create("Button");
        button.GetTransform().SetParent(&o.GetTransform(), engine::KeepWorld::No);
        engine::MeshRenderer& renderer = button.Add<engine::MeshRenderer>();
        // Slot 0 is the casing and slot 1 the light. The tests expect only slot 1 to be exchanged.
        renderer.SetSharedMaterials({body, lit});
        engine::SceneObject& glow = engine::SceneObject::Create("Glow");
        glow.GetTransform().SetParent(&button.GetTransform(), engine::KeepWorld::No);
        glow.Add<engine::LensFlare>();
        Game::AnsweringMachine& m = o.Add<Game::AnsweringMachine>();
        m._buttonRenderer = engine::Ref<engine::Renderer>(&renderer);
        m._buttonOffMaterial = off;
        o.SetActive(true);
        return m;
    }
    // Dereferences the search result, so it must be given a machine made by Machine().
    static engine::MeshRenderer& Button(Game::AnsweringMachine& m) {
        return *m.Owner().FindInChildren<engine::MeshRenderer>();
    }
    // Searches inactive objects too, so the flare can be inspected after it has gone out.
    static engine::LensFlare& Flare(Game::AnsweringMachine& m) {
        return *m.Owner().FindInChildren<engine::LensFlare>(engine::Inactive::Include);
    }
};

TEST_F(AnsweringMachineTest, TheFirstKickPlaysTheMessageAndTheSecondKnocksTheMachineAway) {
    Game::AnsweringMachine& m = Machine();
    AddAction(m.Owner(), "message");
    Frames(8);  // game time 0.125: sin(0.625) lifts the flare above 1
    EXPECT_GT(Flare(m).brightness, 1.0f);
    EXPECT_LE(Flare(m).brightness, 2.0f);

    // The kick points along +z. The message plays within the call, as neither the trigger nor the
    // action has a delay.
    m.OnKicked(Kick(), m.GetTransform().Position(), {0, 0, 1}, nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"message"});
    EXPECT_EQ(Button(m).SharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{body, off}));
    // The first kick is taken as pressing the button and gives the body no push.
    EXPECT_TRUE(engine::ApproxEqual(m.Owner().Get<engine::Rigidbody>()->Velocity(), Vec3::Zero()));
    // The flare goes out in the machine's next frame, not in the kick itself.
    Frames(1);
    EXPECT_FALSE(Flare(m).IsEnabled());

    // The machine has fired by now, so the same kick is treated as one on an ordinary physics
    // object.
    m.OnKicked(Kick(), m.GetTransform().Position(), {0, 0, 1}, nullptr);
    Frames(1);
    // The push follows the kick's direction, and the frame above gives physics time to apply it.
    // The journal keeps its single entry, so the message is not played again.
    EXPECT_GT(m.Owner().Get<engine::Rigidbody>()->Velocity().z, 0.5f);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(AnsweringMachineTest, TheButtonGoesOffEvenWhenTheConditionsFail) {
    Game::AnsweringMachine& m = Machine();
    // Placed on the machine's own object, where the trigger looks for conditions by default.
    FixedCondition& condition = AddCondition(m.Owner(), false);
    Frames(1);
    m.OnKicked(Kick(), {}, {0, 0, 1}, nullptr);
    EXPECT_FALSE(m.HasTriggered());
    // The light is changed by the kick itself, whether or not the trigger fires.
    EXPECT_EQ(Button(m).SharedMaterials()[1], off);
    // Not fired yet, so the next kick tries again rather than knocking it away.
    condition.result = true;
    m.OnKicked(Kick(), {}, {0, 0, 1}, nullptr);
    Frames(1);
    EXPECT_TRUE(m.HasTriggered());
    // This is the kick that fires the trigger, so it is still not passed on as a push, though it
    // is the second one.
    EXPECT_TRUE(engine::ApproxEqual(m.Owner().Get<engine::Rigidbody>()->Velocity(), Vec3::Zero()));
}

}  // namespace trigger_test

namespace trigger_test {

// A stored template wires a trigger to actions and a follow-on trigger; each copy keeps its
// scene data with its references turned to the copy's own objects.
TEST_F(TriggersTest, TriggersLoadFromStoredDataAndEachCopyIsWiredToItself) {
    // Each $ref number names an id in this template. The start trigger (2) targets Next (5) and
    // then Lights (3); the follow-on (6) listens to trigger 2 and targets Lamp (7). Enumerations
    // may be stored by name, as in _actionTargetMode, or by number, as in _conditionMode.
    engine::Assets::AddFile("Templates/Hall.template", R"({"objects":[
      {"id":1,"name":"Hall","components":[
        {"id":2,"type":"Game.OnStartTrigger","fields":{
          "_delay":{"_floatValue":0.25,"_isUnscaled":true},
          "_actionTargetMode":"MultipleSceneObjects","_targetActionObjects":[{"$ref":5},{"$ref":3}],
          "_conditionMode":1}}]},
      {"id":3,"name":"Lights","parent":1,"components":[
        {"id":4,"type":"Game.ActivateDeactivateAction","fields":{"_deactivateObjects":[{"$ref":7}]}}]},
      {"id":5,"name":"Next","parent":1,"components":[
        {"id":6,"type":"Game.FollowOnTrigger","fields":{"_previousTrigger":{"$ref":2},"_actionTargetMode":"AnotherSceneObject","_targetActionObject":{"$ref":7}}},
        {"id":8,"type":"Game.LogDebugMessageAction","fields":{"_message":"lights out","_delay":{"_floatValue":0.5}}}]},
      {"id":7,"name":"Lamp","parent":1,"components":[
        {"id":9,"type":"Game.LogDebugMessageAction","fields":{"_message":"lamp"}}]}]})");
    const engine::Ref<engine::Template> hall = engine::Assets::Load<engine::Template>("Templates/Hall");
    ASSERT_TRUE(hall);
    // Two copies of one template, so that a reference leading into the wrong copy would show.
    engine::SceneObject& copy = hall->Instantiate({}, engine::Quat::Identity()).Get();
    engine::SceneObject& other = hall->Instantiate({}, engine::Quat::Identity()).Get();
    auto* start = copy.Get<Game::OnStartTrigger>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->_delay.FloatValue(), 0.25f);
    EXPECT_TRUE(start->_delay.UseUnscaledTime());
    // The stored number 1 reads as AnyOneCondition.
    EXPECT_EQ(start->ConditionEvaluationMode(), Game::Trigger::ConditionMode::AnyOneCondition);
    // Any-one with no condition: it never fires by itself.
    Frames(30);
    EXPECT_FALSE(start->HasStartedTriggering());
    EXPECT_TRUE(log.Messages(engine::LogLevel::Info).empty());

    // A forced fire skips the conditions, which could not pass here, and with true it skips the
    // 0.25 s delay as well: the log is complete without a frame.
    start->ForceTrigger(true);
    // Next comes first in the target list, but its action waits 0.5 s, so Lights is the first to
    // log. Then the follow-on hears the event and runs Lamp's action, although Lamp was switched
    // off just before: without a delay an action runs on an inactive object too.
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"[FORCE TRIGGER] On Start", "[ACTION] Deactivate: Lamp\nLights",
                                        "[TRIGGER] Follow on: On Start\nNext", "[ACTION] Log Message: lamp\nLamp",
                                        "lamp"}));
    EXPECT_FALSE(copy.GetTransform().FindChild("Lamp")->Owner().IsActiveFlag());
    // The second copy's lamp is untouched, so the first copy's reference was turned to its own
    // lamp.
    EXPECT_TRUE(other.GetTransform().FindChild("Lamp")->Owner().IsActiveFlag());
    log.Clear();
    // 32 frames of 1/64 s are exactly the 0.5 s delay. One message, not two, shows that the second
    // copy did not start its action.
    Frames(32);  // the delayed action on the follow-on's object
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"[ACTION] Log Message: lights out\nNext", "lights out"}));
}

}  // namespace trigger_test
