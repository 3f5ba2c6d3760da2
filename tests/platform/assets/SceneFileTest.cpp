/*
 * Takes scene text through parsing, building, writing back and cloning, and checks templates and
 * the asset store on the same data. Parse turns text into data, Build makes live objects from it
 * and wires their references, and only then do the creation hooks run. The hooks of the small test
 * components append to one shared event list, so a test can compare both the order of creation and
 * what was wired by then. The fixture clears that list and stores one sound asset before each
 * test, which the scene texts refer to by path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Assets.h"
#include "platform/assets/SceneFile.h"
#include "platform/scene/Clone.h"
#include "platform/scene/testing.h"

namespace scenefile_test {

using namespace engine;

// One list for the whole process, filled by the creation hooks. The fixture empties it before each
// test, and some tests clear it again midway to look at a single step.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Scene text gives the value by its registered name, such as "Right"; a name outside the list,
// such as "Up", is reported.
enum class Hinge : int32_t { Left = 0, Right = 1 };
ENGINE_ENUM(Hinge, "Test.Hinge", Left, Right)

struct Swing {
    // A plain value with no base type, stored inside a component. It covers nested objects and
    // lists of vectors in the data form.
    ENGINE_TYPE(Swing, NoBase, "Test.Swing");
    float speed = 1;
    std::vector<Vec2> keys;
};

// An asset that can refer to another of its own type, so two of them can form a ring.
class Sound : public DataAsset {
    ENGINE_TYPE(Sound, DataAsset, "Test.Audio.Sound");

public:
    float volume = 1;
    Ref<Sound> next;
    // Not described as a field, so data cannot set it. It counts the OnEnabled calls, and the
    // tests expect exactly 1 for a loaded or newly created asset.
    int enabled = 0;

protected:
    void OnEnabled() override { ++enabled; }
};

// Has a field for each kind of link the loader must resolve: transform, component, object, asset
// and a list of components, next to an enum and a nested value.
class Door : public Behaviour {
    ENGINE_TYPE(Door, Behaviour, "Test.World.Door");

public:
    float _openAngle = 90;
    Hinge _side = Hinge::Left;
    Ref<Transform> _hinge;
    Ref<Door> _partner;
    Ref<SceneObject> _frame;
    Ref<Sound> _sound;
    Swing _swing;
    std::vector<Ref<Door>> _others;

protected:
    // The partner and hinge names are added only if those handles already resolve. A line such as
    // "create Gate partner Right hinge Left Hinge" therefore proves that wiring was finished
    // before the hook ran.
    void OnCreate() override {
        Events().push_back("create " + Name() + (_partner ? " partner " + _partner->Name() : "") +
                           (_hinge ? " hinge " + _hinge->Name() : ""));
    }
};

class Lock : public Behaviour {
    ENGINE_TYPE(Lock, Behaviour, "Test.World.Lock");

public:
    int32_t code = 0;

protected:
    void OnCreate() override { Events().push_back("create lock " + Name()); }
};
// Build runs creation hooks by this key, so a lock comes before a door on the same object even
// when the file lists the door first. Template copies are expected in file order instead, as
// kGateCreated shows.
ENGINE_EXECUTION_ORDER(Lock, -10);

// Its constructor throws while Breaks() is set.
class Brittle : public Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Brittle, Behaviour, "Test.World.Brittle");

public:
    // A switch shared by all instances and off by default. It outlives a test, so whoever turns it
    // on must turn it off again.
    static bool& Breaks() {
        static bool breaks = false;
        return breaks;
    }
    Brittle() {
        // The message matters: the template test expects this text in the log behind the file
        // name.
        if (Breaks()) throw InvalidOperation("a brittle component broke");
    }
};

// Cannot be copied.
class Sealed : public Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Sealed, Behaviour, "Test.World.Sealed");

public:
    // A unique_ptr member removes the implicit copy constructor, so this component cannot be
    // duplicated by copying it.
    std::unique_ptr<int> contents = std::make_unique<int>(1);
};

ENGINE_DESCRIBE(Swing) {
    ENGINE_FIELD(speed);
    ENGINE_FIELD(keys);
}
ENGINE_DESCRIBE(Sound) {
    // The range belongs to the field's description and not to the C++ member, so code can still
    // assign any float directly.
    ENGINE_FIELD(volume).Range(0, 1);
    ENGINE_FIELD(next);
}
ENGINE_DESCRIBE(Door) {
    ENGINE_FIELD(_openAngle).Range(0, 180);
    // The data may use either name: the house scene writes "side" and the bad scene writes
    // "_side".
    ENGINE_FIELD_ALIAS(_side, "side");
    ENGINE_FIELD(_hinge);
    ENGINE_FIELD(_partner);
    ENGINE_FIELD(_frame);
    ENGINE_FIELD(_sound);
    ENGINE_FIELD(_swing);
    ENGINE_FIELD(_others);
}
ENGINE_DESCRIBE(Lock) { ENGINE_FIELD(code); }

}  // namespace scenefile_test

namespace {

using namespace engine;
using scenefile_test::Door;
using scenefile_test::Events;
using scenefile_test::Lock;
using scenefile_test::Sound;
using engine::detail::HandleTable;

// Objects and components share one set of ids: 3 and 6 are doors, the others objects. References
// may point forward to items not built yet, as door 3 does to 4 and 6. Types appear both in full
// ("Test.World.Door") and by last part ("Door", "Lock").
const char* kHouse = R"({"objects":[
  {"id":1,"name":"House","layer":3,"tag":"Building","transform":{"p":[1,2,3],"r":[0,0,0,1],"s":[2,2,2]}},
  {"id":2,"name":"Front Door","parent":1,"transform":{"p":[0,0,5]},
   "components":[{"id":3,"type":"Test.World.Door","fields":{"_openAngle":400,"side":"Right",
       "_hinge":{"$ref":4},"_partner":{"$ref":6},"_frame":{"$ref":3},"_sound":{"$asset":"Sounds/Creak"},
       "_swing":{"speed":2.5,"keys":[[0,0],[1,"Infinity"]]},"_others":[{"$ref":6},null]}},
     {"type":"Lock","fields":{"code":1234}}]},
  {"id":4,"name":"Hinge","parent":2},
  {"id":5,"name":"Back Door","active":true,
   "components":[{"id":6,"type":"Door","enabled":false,"fields":{"_partner":{"$ref":3}}}]}
]})";

// Children listed after a sibling's own child: file order is not tree order.
const char* kGate = R"({"objects":[
  {"id":1,"name":"Gate","components":[{"id":10,"type":"Door","fields":{"_hinge":{"$ref":4},"_partner":{"$ref":30},
       "_frame":{"$ref":30},"_sound":{"$asset":"Sounds/Creak"}}}]},
  {"id":2,"name":"Left","parent":1,"components":[{"type":"Door","fields":{"_hinge":{"$ref":4}}}]},
  {"id":3,"name":"Right","parent":1,"components":[{"type":"Lock","fields":{"code":7}},
       {"id":30,"type":"Door","fields":{"_partner":{"$ref":10}}}]},
  {"id":4,"name":"Left Hinge","parent":2,"transform":{"p":[0,1,0]},"components":[{"type":"Lock"}]}
]})";

// A gate's creation hooks: attach order, which is file order.
const std::vector<std::string> kGateCreated = {"create Gate partner Right hinge Left Hinge",
                                               "create Left hinge Left Hinge", "create lock Right",
                                               "create Right partner Gate", "create lock Left Hinge"};

// Checks one copy of kGate: its handles lead into itself, the asset handle is kept.
void ExpectWiredGate(SceneObject& gate) {
    // A failed ASSERT leaves only this helper, so the child counts are checked before the children
    // are fetched. Left Hinge is last in the file but must hang below Left, which leaves Gate with
    // two children.
    ASSERT_EQ(gate.GetTransform().ChildCount(), 2u);
    SceneObject& left = gate.GetTransform().Child(0).Owner();
    SceneObject& right = gate.GetTransform().Child(1).Owner();
    ASSERT_EQ(left.GetTransform().ChildCount(), 1u);
    SceneObject& hinge = left.GetTransform().Child(0).Owner();
    EXPECT_EQ(hinge.Name(), "Left Hinge");
    Door* door = gate.Get<Door>();
    ASSERT_TRUE(door && left.Get<Door>() && right.Get<Door>());
    EXPECT_EQ(&door->_hinge->Owner(), &hinge);
    EXPECT_EQ(door->_partner.TryGet(), right.Get<Door>());
    // The data gives id 30, a door, for a field that holds an object; it resolves to that door's
    // owner, Right.
    EXPECT_EQ(door->_frame.TryGet(), &right);
    EXPECT_EQ(right.Get<Door>()->_partner.TryGet(), door);
    EXPECT_EQ(&left.Get<Door>()->_hinge->Owner(), &hinge);
    EXPECT_EQ(right.Get<Lock>()->code, 7);
    EXPECT_TRUE(door->_sound);
    // Handles of a copy must lead into the copy, but an asset is shared: this is the same handle
    // the store gives out.
    EXPECT_EQ(door->_sound, Assets::Load<Sound>("Sounds/Creak"));
}

// Counts the object itself and everything below it. For the gate that is 1 + (1 + 1) + 1 = 4.
size_t TreeSize(const SceneObject& o) {
    size_t n = 1;
    for (Transform* c : o.GetTransform().Children()) n += TreeSize(c->Owner());
    return n;
}

// Write takes a list of roots, so a single one is wrapped in an array. The text serves to compare
// whole trees at once.
std::string Written(SceneObject& root) {
    SceneObject* roots[] = {&root};
    return SceneFile::Write(roots);
}

class SceneFileTest : public ::testing::Test {
protected:
    // Stored with the extension but referred to as "Sounds/Creak" in the scenes. The volume of 0.5
    // differs from the member's default of 1, so a test can tell that the data was read.
    void SetUp() override {
        Events().clear();
        Assets::AddFile("Sounds/Creak.asset", R"({"type":"Test.Audio.Sound","fields":{"volume":0.5}})");
    }
    engine::testing::Harness h;
};

TEST_F(SceneFileTest, BuildsObjectsHierarchyComponentsAndWiring) {
    engine::testing::ScopedLogCapture log;
    auto data = SceneFile::Parse(kHouse, "house.scene");
    ASSERT_NE(data, nullptr);
    // Build returns only the roots. Four objects are listed, but Front Door and Hinge have
    // parents, which leaves House and Back Door.
    auto roots = SceneFile::Build(*data, h.StartingScene());
    // The one problem: an angle beyond its range.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"house.scene: object 2 \"Front Door\", component Test.World.Door._openAngle: "
                                       "400 is outside the range 0..180; clamped to 180"});
    ASSERT_EQ(roots.size(), 2u);
    SceneObject& house = *roots[0];
    EXPECT_EQ(house.Name(), "House");
    EXPECT_EQ(house.Layer(), 3);
    EXPECT_EQ(house.Tag(), "Building");
    EXPECT_EQ(house.GetTransform().LocalScale(), Vec3(2, 2, 2));
    ASSERT_EQ(house.GetTransform().ChildCount(), 1u);
    SceneObject& front = house.GetTransform().Child(0).Owner();
    // The parent's scale applies to the child's offset: (1, 2, 3) + 2 * (0, 0, 5) = (1, 2, 13).
    EXPECT_EQ(front.GetTransform().Position(), Vec3(1, 2, 13));

    Door* d = front.Get<Door>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->_openAngle, 180.0f);  // clamped to its range
    EXPECT_EQ(d->_side, scenefile_test::Hinge::Right);
    EXPECT_EQ(d->_hinge->Name(), "Hinge");  // an object id stands for its transform
    EXPECT_EQ(d->_frame->Name(), "Front Door");  // a component id stands for its object
    Door* back = roots[1]->Get<Door>();
    // The two doors refer to each other, so neither can be wired until both exist.
    EXPECT_EQ(d->_partner.TryGet(), back);
    EXPECT_EQ(back->_partner.TryGet(), d);
    EXPECT_FALSE(back->IsEnabled());
    ASSERT_TRUE(d->_sound);
    EXPECT_EQ(d->_sound->volume, 0.5f);
    EXPECT_EQ(d->_sound->Name(), "Creak");
    EXPECT_EQ(d->_swing.speed, 2.5f);
    ASSERT_EQ(d->_swing.keys.size(), 2u);
    EXPECT_EQ(d->_swing.keys[1].y, std::numeric_limits<float>::infinity());
    // The null entry keeps its place in the list as an empty handle and is not dropped.
    ASSERT_EQ(d->_others.size(), 2u);
    EXPECT_EQ(d->_others[0].TryGet(), back);
    EXPECT_FALSE(d->_others[1]);
    EXPECT_EQ(front.Get<Lock>()->code, 1234);

    // Creation hooks after the wiring: the lock's lower key first, then file order.
    EXPECT_EQ(Events(), (std::vector<std::string>{"create lock Front Door",
                                                  "create Front Door partner Back Door hinge Hinge",
                                                  "create Back Door partner Front Door"}));
}

TEST_F(SceneFileTest, BadItemsAreReportedWithFileAndItemAndTheRestLoads) {
    engine::testing::ScopedLogCapture log;
    const char* text = R"({"objects":[
      {"id":1,"name":"A","layer":40,"parent":99,"components":[
         {"type":"Test.World.Window"},
         {"type":"Test.Audio.Sound"},
         {"type":"Engine.Transform"},
         {"id":2,"type":"Door","fields":{"_size":3,"_openAngle":"wide","_partner":{"$ref":77},
            "_others":[{"$ref":4}],"_frame":{"$ref":2},"_hinge":{"$ref":3},"_sound":{"$asset":"Sounds/None"},"_side":"Up"}}]},
      {"id":1,"name":"Twin"},
      {"id":3,"name":"B","components":[{"id":4,"type":"Lock"}]},
      "junk"
    ]})";
    // Bad items do not make the parse fail. It returns null only when the text as a whole is no
    // scene, as with the texts at the end of this test.
    auto data = SceneFile::Parse(text, "bad.scene");
    ASSERT_NE(data, nullptr);
    auto roots = SceneFile::Build(*data, h.StartingScene());
    // A and B remain: the second use of id 1 and the string entry are skipped, and A becomes a
    // root since its parent 99 does not exist.
    ASSERT_EQ(roots.size(), 2u);
    // Layer 40 is not clamped to 31; the object keeps the default layer 0.
    EXPECT_EQ(roots[0]->Layer(), 0);
    ASSERT_NE(roots[0]->Get<Door>(), nullptr);
    // A value of the wrong kind leaves the member at its default, unlike a number out of range,
    // which is clamped.
    EXPECT_EQ(roots[0]->Get<Door>()->_openAngle, 90.0f);
    EXPECT_TRUE(roots[0]->Get<Door>()->_hinge);  // the valid references still wired
    EXPECT_EQ(roots[0]->Get<Door>()->_frame.TryGet(), roots[0].TryGet());
    ASSERT_NE(roots[1]->Get<Lock>(), nullptr);

    // Fragments of the expected lines. They are searched for in any order, so the list does not
    // fix when each problem is found.
    const std::vector<std::string> expected = {
        "object 1 \"A\": the layer must be an integer from 0 to 31",
        "object 1 \"Twin\": id 1 is used twice; skipped",
        "objects[3] is not a JSON object; skipped",
        "object 1 \"A\": unknown parent 99; kept at the root",
        "object 1 \"A\", component Test.World.Window: unknown type; skipped",
        "object 1 \"A\", component Test.Audio.Sound: not a component type that can be added; skipped",
        "object 1 \"A\", component Engine.Transform: not a component type that can be added; skipped",
        "has no field \"_size\"",
        "_openAngle: expected System.Single, found a string",
        "_partner: unknown reference 77",
        "_others[0]: reference 4 is not a Test.World.Door",
        "_sound: no Test.Audio.Sound asset at \"Sounds/None\"",
        "has no value named \"Up\"",
    };
    const auto errors = log.Messages(LogLevel::Error);
    for (const std::string& e : expected) {
        bool found = false;
        // The rfind from position 0 tests whether the line begins with the file name; the find
        // then looks for the fragment anywhere in it.
        for (const std::string& m : errors) found |= m.rfind("bad.scene: ", 0) == 0 && m.find(e) != std::string::npos;
        EXPECT_TRUE(found) << e;
    }
    // The loop shows that no expected line is missing; the equal count shows that there are no
    // others.
    EXPECT_EQ(errors.size(), expected.size());

    // A second build of the same parsed file does not repeat the lines.
    log.Clear();
    SceneFile::Build(*data, h.StartingScene());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // In turn: nothing at all, a list at the top, "objects" that is no list, text cut off early,
    // and a control character. Each gives null and exactly one error line.
    for (const char* notScene : {"", "[]", "{\"objects\":3}", "{\"objects\":[", "\x01"}) {
        log.Clear();
        EXPECT_EQ(SceneFile::Parse(notScene, "x.scene"), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}

TEST_F(SceneFileTest, WriteThenBuildGivesTheSameTreeWithReferencesRemapped) {
    auto data = SceneFile::Parse(kHouse, "house.scene");
    auto roots = SceneFile::Build(*data, h.StartingScene());
    std::vector<SceneObject*> raw;
    for (auto& r : roots) raw.push_back(r.TryGet());
    const std::string text = SceneFile::Write(raw);

    engine::testing::ScopedLogCapture log;
    auto again = SceneFile::Parse(text, "written.scene");
    ASSERT_NE(again, nullptr);
    auto copies = SceneFile::Build(*again, h.StartingScene());
    // The angle was clamped to 180 before it was written, so reading it back no longer leaves the
    // range and logs nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    ASSERT_EQ(copies.size(), 2u);
    Door* d = copies[0]->GetTransform().Child(0).Owner().Get<Door>();
    Door* back = copies[1]->Get<Door>();
    ASSERT_NE(d, nullptr);
    // The references below must lead to the second set of objects. With the first set still alive,
    // a handle that pointed back at it would resolve without any error, hence the checks by
    // address.
    EXPECT_NE(d, roots[0]->GetTransform().Child(0).Owner().Get<Door>());
    EXPECT_EQ(d->_partner.TryGet(), back);
    EXPECT_EQ(back->_partner.TryGet(), d);
    EXPECT_EQ(&d->_hinge->Owner(), &copies[0]->GetTransform().Child(0).Child(0).Owner());
    EXPECT_EQ(d->_sound->Name(), "Creak");
    EXPECT_EQ(d->_swing.keys[1].y, std::numeric_limits<float>::infinity());
    EXPECT_EQ(copies[0]->Layer(), 3);
    EXPECT_EQ(copies[0]->Tag(), "Building");
    EXPECT_FALSE(back->IsEnabled());
    EXPECT_EQ(d->_openAngle, 180.0f);

    std::vector<SceneObject*> rawCopies;
    for (auto& r : copies) rawCopies.push_back(r.TryGet());
    // Writing the copies gives the same text to the last character, so the ids in it depend on the
    // shape of the tree and not on which live objects are written.
    EXPECT_EQ(SceneFile::Write(rawCopies), text);
}

TEST_F(SceneFileTest, TemplatesInstantiateIndependentWiredCopies) {
    Assets::AddFile("Props/Crate.template", R"({"objects":[
      {"id":1,"name":"Crate","components":[{"type":"Door","fields":{"_hinge":{"$ref":2}}}]},
      {"id":2,"name":"Lid","parent":1,"transform":{"p":[0,1,0]}}]})");
    Assets::AddFile("Props/Sleeping.template", R"({"objects":[
      {"id":1,"name":"Sleeper","active":false,"components":[{"type":"Lock"}]}]})");
    Ref<Template> crate = Assets::Load<Template>("Props/Crate");
    ASSERT_TRUE(crate);
    EXPECT_TRUE(Events().empty());  // a stored template has no live objects

    SceneObject& parent = SceneObject::Create("Shelf");
    parent.GetTransform().SetPosition({10, 0, 0});
    Ref<SceneObject> a = crate->Instantiate({1, 0, 0}, Quat::Identity());
    // The typed form returns the root's component instead of the object. The position is in world
    // space even with a parent: the shelf is at x = 10, so x = 12 becomes a local 2.
    Ref<Door> b = crate->Instantiate<Door>({12, 0, 0}, Quat::Identity(), &parent.GetTransform());
    ASSERT_TRUE(a && b);
    // Each copy logs its own hinge, so the reference was already wired to a lid when the hook ran.
    EXPECT_EQ(Events(), (std::vector<std::string>{"create Crate hinge Lid", "create Crate hinge Lid"}));
    EXPECT_EQ(&a->Get<Door>()->_hinge->Owner(), &a->GetTransform().Child(0).Owner());
    EXPECT_EQ(&b->_hinge->Owner(), &b->GetTransform().Child(0).Owner());
    EXPECT_EQ(b->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(b->GetTransform().Position(), Vec3(12, 0, 0));
    EXPECT_EQ(b->GetTransform().LocalPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(a->GetTransform().Child(0).Position(), Vec3(1, 1, 0));

    Events().clear();
    Ref<SceneObject> sleeper = Assets::Load<Template>("Props/Sleeping")->Instantiate({}, Quat::Identity());
    ASSERT_TRUE(sleeper);
    EXPECT_FALSE(sleeper->IsActiveFlag());
    // An inactive object is built and wired, but its creation hook waits until it is first
    // activated.
    EXPECT_TRUE(Events().empty());
    sleeper->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"create lock Sleeper"}));
}

TEST_F(SceneFileTest, TemplateCopiesAreIndependentClonesCreatedInFileOrder) {
    Assets::AddFile("Props/Gate.template", kGate);
    Ref<Template> gate = Assets::Load<Template>("Props/Gate");
    ASSERT_TRUE(gate);
    SceneObject& wall = SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({0, 0, 10});

    Ref<SceneObject> a = gate->Instantiate({1, 0, 0}, Quat::Identity());
    ASSERT_TRUE(a);
    // The events are compared right after the call and before any frame, so the hooks cannot have
    // been put off until later.
    EXPECT_EQ(Events(), kGateCreated);  // inside the call
    Ref<SceneObject> b = gate->Instantiate({0, 0, 12}, Quat::Identity(), &wall.GetTransform());
    ASSERT_TRUE(b);
    EXPECT_EQ(Events().size(), 2 * kGateCreated.size());
    ExpectWiredGate(*a);
    ExpectWiredGate(*b);
    EXPECT_NE(a->Get<Door>()->_hinge, b->Get<Door>()->_hinge);
    // Left Hinge has the local offset (0, 1, 0) and Left has none, so the copy at (1, 0, 0) puts
    // it at (1, 1, 0).
    EXPECT_EQ(a->GetTransform().Child(0).Child(0).Position(), Vec3(1, 1, 0));
    EXPECT_EQ(b->GetTransform().Parent(), &wall.GetTransform());
    EXPECT_EQ(b->GetTransform().LocalPosition(), Vec3(0, 0, 2));

    // A later copy comes from the file's tree, not from an earlier copy.
    a->Get<Door>()->_openAngle = 5;
    a->GetTransform().Child(1).Owner().Get<Lock>()->code = 99;
    a->GetTransform().Child(0).Owner().SetActive(false);
    // The first copy is changed and then destroyed before the third is made. If copies were taken
    // from it, c would show the angle 5, the code 99 or dead handles.
    DestroyNow(Ref<Object>(a));
    Ref<SceneObject> c = gate->Instantiate({}, Quat::Identity());
    ASSERT_TRUE(c);
    ExpectWiredGate(*c);
    EXPECT_EQ(c->Get<Door>()->_openAngle, 90.0f);
    EXPECT_TRUE(c->GetTransform().Child(0).Owner().IsActiveInTree());
    ExpectWiredGate(*b);

    // The tree the copies come from is in no scene: no lookup, root list or hook sees it.
    EXPECT_EQ(FindAll<Door>(Inactive::Include).size(), 6u);
    // Only b and c are alive. Three doors and two locks in each give 6 and 4; the template's own
    // tree would add 3 and 2 if it were visible.
    EXPECT_EQ(FindAll<Lock>(Inactive::Include).size(), 4u);
    EXPECT_EQ(h.StartingScene().RootCount(), 2u);  // the wall (holding b) and c
    // Three copies with five hooks each make 15 events. A sixteenth would mean that a hook ran on
    // the template's own tree.
    EXPECT_EQ(Events().size(), 3 * kGateCreated.size());
}

TEST_F(SceneFileTest, ATemplateOutlivesResetsAndReloadsAndReleasesWhatItBuilt) {
    // Made directly from parsed data and owned by this test, not by the asset store, so resetting
    // the store does not take the template away.
    auto gate = std::make_unique<Template>(SceneFile::Parse(kGate, "gate.template"));
    Ref<SceneObject> a = gate->Instantiate({}, Quat::Identity());
    ASSERT_TRUE(a);
    Ref<Sound> creak = a->Get<Door>()->_sound;
    ASSERT_TRUE(creak);

    // The store reloads: copies refer to the asset now stored.
    Assets::Reset();
    Assets::AddFile("Sounds/Creak.asset", R"({"type":"Test.Audio.Sound","fields":{"volume":0.25}})");
    // The reset empties handles to the old asset even though the same path is already stored
    // again.
    EXPECT_FALSE(creak);
    Ref<SceneObject> b = gate->Instantiate({}, Quat::Identity());
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->Get<Door>()->_sound);
    // The new volume shows that the copy refers to the reloaded asset. A handle kept from the
    // first copy would be empty by now.
    EXPECT_EQ(b->Get<Door>()->_sound->volume, 0.25f);

    // A harness reset destroys every object; the template builds again.
    engine::testing::ResetAll();
    // The asset is stored again after the reset, because the check of the gate below loads it by
    // path.
    Assets::AddFile("Sounds/Creak.asset", R"({"type":"Test.Audio.Sound"})");
    Events().clear();
    Ref<SceneObject> c = gate->Instantiate({}, Quat::Identity());
    ASSERT_TRUE(c);
    EXPECT_EQ(Events(), kGateCreated);
    ExpectWiredGate(*c);

    // Destroying a template releases its tree.
    const size_t live = HandleTable::LiveCount();
    {
        // The inner scope ends the template's life before the count is taken. The copy it makes is
        // destroyed at once, so only what the template itself holds could remain.
        Template again(SceneFile::Parse(kGate, "gate.template"));
        DestroyNow(Ref<Object>(again.Instantiate({}, Quat::Identity())));
    }
    EXPECT_EQ(HandleTable::LiveCount(), live);
}

TEST_F(SceneFileTest, ABadTemplateReportsOnceAndEveryCopyGivesTheRestOrNothing) {
    // These two types are otherwise named only as strings in the data below. Asking for them here
    // makes them known before a template looks them up.
    TypeOf<scenefile_test::Brittle>();
    TypeOf<scenefile_test::Sealed>();
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> errors;
        size_t objects;  // per copy; 0 for none
    };
    // The first three cases have faults in the data itself; the last two have sound data but a
    // component that fails when it is built or copied. The sealed case expects no error and both
    // objects, so such a tree must still give complete copies.
    const Case cases[] = {
        {"unknown type",
         R"({"objects":[{"id":1,"name":"Crate","components":[{"type":"Test.World.Window"},{"type":"Door"}]},
                        {"name":"Lid","parent":1,"components":[{"type":"Lock","fields":{"code":3}}]}]})",
         {"bad.template: object 1 \"Crate\", component Test.World.Window: unknown type; skipped"}, 2},
        {"two roots",
         R"({"objects":[{"name":"Crate","components":[{"type":"Door"}]},
                        {"name":"Spare","components":[{"type":"Lock"}]}]})",
         {"bad.template: a template has one root; only the first is kept"}, 1},
        {"no object", R"({"objects":["junk",{"id":-1}]})",
         {"bad.template: objects[0] is not a JSON object; skipped",
          "bad.template: objects[1]: the id must be a positive integer; skipped"},
         0},
        {"a component that throws",
         R"({"objects":[{"id":1,"name":"Crate","components":[{"type":"Door"}]},
                        {"name":"Shard","parent":1,"components":[{"type":"Test.World.Brittle"}]}]})",
         {"bad.template: a brittle component broke"}, 0},
        {"a component that cannot be copied",
         R"({"objects":[{"id":1,"name":"Crate","components":[{"type":"Door"}]},
                        {"name":"Seal","parent":1,"components":[{"type":"Test.World.Sealed"},{"type":"Lock"}]}]})",
         {}, 2},
    };
    scenefile_test::Brittle::Breaks() = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string expected;  // the tree as the data reads
        if (c.objects) {
            // The reference build reports the same problems. They are caught here, under another
            // file name, and this capture ends before the one that is checked begins.
            engine::testing::ScopedLogCapture quiet;
            auto built = SceneFile::Build(*SceneFile::Parse(c.text, "same.template"), h.StartingScene());
            // Only the first root is written, since a template keeps just that one; in the
            // two-root case the second is built here and thrown away.
            expected = Written(*built.front());
            for (auto& r : built) DestroyNow(Ref<Object>(r));
        }
        Template t(SceneFile::Parse(c.text, "bad.template"));
        // Taken after the template exists and before its first copy, so the template itself does
        // not count as something left behind.
        const size_t live = HandleTable::LiveCount();
        const size_t roots = h.StartingScene().RootCount();
        Events().clear();
        engine::testing::ScopedLogCapture log;
        std::vector<Ref<SceneObject>> copies;
        for (int i = 0; i < 3; ++i) copies.push_back(t.Instantiate({}, Quat::Identity()));

        // The whole list is compared after three copies, so a problem repeated for each copy would
        // show as extra lines.
        EXPECT_EQ(log.Messages(LogLevel::Error), c.errors);
        // A throwing constructor ends up as an ordinary error line with the file name, and the
        // exception does not leave Instantiate.
        EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
        for (const Ref<SceneObject>& copy : copies) {
            if (!c.objects) {
                EXPECT_FALSE(copy);
                continue;
            }
            ASSERT_TRUE(copy);
            EXPECT_EQ(TreeSize(*copy), c.objects);
            // Equal text means that names, parents, components and field values match a direct
            // build of the same data.
            EXPECT_EQ(Written(*copy), expected);
            for (Component* comp : copy->FindAllInChildren<Component>()) EXPECT_TRUE(comp->IsCreated());
        }
        EXPECT_EQ(h.StartingScene().RootCount(), roots + (c.objects ? 3 : 0));
        if (!c.objects) {
            // Crate comes before the shard that throws, so whatever was already made for it has to
            // be released again.
            EXPECT_EQ(HandleTable::LiveCount(), live);  // nothing left behind
        }
        for (auto& copy : copies) DestroyNow(Ref<Object>(copy));
    }
    scenefile_test::Brittle::Breaks() = false;
}

TEST_F(SceneFileTest, TheDataFolderIsIndexedByRelativePath) {
    // The process id keeps test runs at the same time from sharing a folder.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("assets-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "My" / "Textrues");
    std::ofstream(root / "My" / "Textrues" / "12.asset") << R"({"type":"Test.Audio.Sound","fields":{"volume":0.25}})";
    std::ofstream(root / "Loud.asset") << R"({"type":"Test.Audio.Sound"})";
    Assets::SetDataFolder(root);
    // The key is the path below the data folder without the extension. The file gives no name of
    // its own, so the asset is named after the last part, "12".
    Ref<Sound> icon = Assets::Load<Sound>("My/Textrues/12");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->volume, 0.25f);
    EXPECT_EQ(icon->Name(), "12");
    EXPECT_TRUE(Assets::Load<Sound>("Sounds/Creak"));  // in-memory files stay
    EXPECT_FALSE(Assets::Load<Sound>((root / "Loud.asset").string()));  // never a file name
    // Two from the folder and Creak from memory.
    EXPECT_EQ(Assets::LoadAll<Sound>().size(), 3u);
    EXPECT_TRUE(TypeOf<Sound>().Has(TypeFlags::DataAsset));
    EXPECT_TRUE(TypeOf<Door>().Has(TypeFlags::Component));
    std::filesystem::remove_all(root);
}

TEST_F(SceneFileTest, ClonesRemapRegisteredHandlesIntoTheCopy) {
    auto data = SceneFile::Parse(kHouse, "house.scene");
    auto roots = SceneFile::Build(*data, h.StartingScene());
    SceneObject& front = roots[0]->GetTransform().Child(0).Owner();
    Door* source = front.Get<Door>();
    // Cloning a component copies its whole object with the children: Front Door and the Hinge
    // below it. Back Door is not part of that, which decides below which handles change.
    Door& copy = Clone(*source, {0, 0, 0}, Quat::Identity());
    EXPECT_NE(&copy, source);
    EXPECT_EQ(&copy._hinge->Owner(), &copy.Owner().GetTransform().Child(0).Owner());  // inside: remapped
    EXPECT_EQ(copy._frame.TryGet(), &copy.Owner());
    EXPECT_EQ(copy._partner.TryGet(), roots[1]->Get<Door>());  // outside: kept
    EXPECT_EQ(copy._others[0].TryGet(), roots[1]->Get<Door>());
    EXPECT_EQ(copy._sound, source->_sound);
    EXPECT_EQ(copy._swing.keys, source->_swing.keys);
}

TEST_F(SceneFileTest, AssetStoreLookups) {
    engine::testing::ScopedLogCapture log;
    Assets::AddFile("Sounds/Boom.asset", R"({"type":"Sound","name":"Big Boom","fields":{"next":{"$asset":"Sounds/Creak"}}})");
    // Replaces the text stored by the fixture, so that Creak and Boom now refer to each other.
    Assets::AddFile("Sounds/Creak.asset",
                    R"({"type":"Test.Audio.Sound","fields":{"volume":0.5,"next":{"$asset":"Sounds/Boom.asset"}}})");
    Assets::AddFile("Sounds/Broken.asset", R"({"type":"Test.Audio.Sound","fields":)");
    Assets::AddFile("Assets/Resources/Sound Settings.asset", R"({"type":"Test.Audio.Sound"})");
    Assets::AddFile("Sound.asset", R"({"type":"Test.Audio.Sound"})");
    Assets::AddFile("Readme.txt", "not an asset");

    Ref<Sound> boom = Assets::Load<Sound>("Sounds/Boom");
    ASSERT_TRUE(boom);
    EXPECT_EQ(boom->Name(), "Big Boom");
    // Being reached both directly and through Creak must not enable it twice.
    EXPECT_EQ(boom->enabled, 1);
    // The extension is optional, and both spellings give the same asset, not two.
    EXPECT_EQ(Assets::Load<Sound>("Sounds/Boom.asset"), boom);
    EXPECT_EQ(boom->next->next, boom);  // assets may refer to each other
    EXPECT_EQ(Assets::PathOf(*boom), "Sounds/Boom.asset");
    EXPECT_FALSE(Assets::Load<Door>("Sounds/Boom"));  // another type
    EXPECT_FALSE(Assets::Load<Template>("Sounds/Boom"));
    EXPECT_FALSE(Assets::Load<Sound>("Sounds/../Sounds/Boom"));  // paths are keys, not file names
    EXPECT_FALSE(Assets::Load<Sound>("Readme"));
    EXPECT_TRUE(Assets::Load<Sound>("Assets/Resources/Sound Settings.asset"));

    // The failed lookups above log nothing: an unknown path or another type just gives an empty
    // handle. Only a stored file that cannot be read is an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(Assets::Load<Sound>("Sounds/Broken"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(Assets::Load<Sound>("Sounds/Broken"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // reported once

    std::vector<std::string> names;
    for (auto& s : Assets::LoadAll<Sound>()) names.push_back(Assets::PathOf(*s));
    // Sorted by path, where "Sound.asset" comes before "Sounds/" because '.' sorts before 's'. The
    // broken file is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Assets/Resources/Sound Settings.asset", "Sound.asset",
                                               "Sounds/Boom.asset", "Sounds/Creak.asset"}));
    // The argument is a folder and not a bare prefix: "Sound.asset" at the top does not match.
    // Boom and Creak remain.
    EXPECT_EQ(Assets::LoadAll<Sound>("Sounds").size(), 2u);
    // Asking for the base type also finds assets of derived types.
    EXPECT_EQ(Assets::LoadAll<DataAsset>("Sounds").size(), 2u);
    // Finds the asset stored under the type's last name part, "Sound".
    EXPECT_EQ(Assets::LoadByTypeName<Sound>(), Assets::Load<Sound>("Sound"));

    const uint64_t epoch = Assets::Epoch();
    Ref<Sound> made = Assets::CreateDataAsset<Sound>("Runtime");
    EXPECT_EQ(made->enabled, 1);
    EXPECT_EQ(made->Name(), "Runtime");
    EXPECT_GT(Assets::Epoch(), epoch);
    // Still the four stored files: an asset made at run time has no path and is not listed.
    EXPECT_EQ(Assets::LoadAll<Sound>().size(), 4u);
    // A door is a component and not a data asset, so the type is refused.
    EXPECT_THROW(Assets::CreateDataAsset(TypeOf<Door>()), ArgumentError);

    // Ends the life of both kinds, the loaded asset and the one made at run time; handles to them
    // turn empty.
    Assets::Reset();
    EXPECT_FALSE(boom);
    EXPECT_FALSE(made);
}

}  // namespace
