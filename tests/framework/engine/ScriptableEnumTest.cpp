/*
 * Checks families of named values that are stored as assets and looked up by index, name or GUID,
 * along with the dictionary and mask types built on them. The fixture writes a fixed set of value
 * files before each test, and the first query then builds the lists and name tables from them.
 * Tests change the set by adding files, creating runtime values, destroying values or asking for a
 * reload, and then check what the next query sees. Expected indices, GUIDs and log lines depend on
 * the file paths and on the order of the fixture's calls.
 */
#include "framework/engine/ScriptableEnum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/engine/ScriptableEnumDictionary.h"
#include "framework/engine/ScriptableEnumMask.h"
#include "platform/assets/Assets.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"
#include "platform/scene/testing.h"

namespace valueset_test {

using Framework::ScriptableEnum;

// Has stored values of its own as well as a derived family, so its list mixes both.
class Colour : public ScriptableEnum {
    ENGINE_TYPE_NO_MEMBERS(Colour, ScriptableEnum, "SetTest.Colour");
};
class Shade final : public Colour {
    ENGINE_TYPE_NO_MEMBERS(Shade, Colour, "SetTest.Shade");
};
class Tool final : public ScriptableEnum {
    ENGINE_TYPE_NO_MEMBERS(Tool, ScriptableEnum, "SetTest.Tool");
};
// Registered but never given a stored value, which makes it the family for the no-values cases.
class Empty final : public ScriptableEnum {
    ENGINE_TYPE_NO_MEMBERS(Empty, ScriptableEnum, "SetTest.Empty");
};
// No stored value has this exact type; its list comes entirely from Bird and Fish.
class Creature : public ScriptableEnum {
    ENGINE_TYPE_NO_MEMBERS(Creature, ScriptableEnum, "SetTest.Creature");
};
class Bird final : public Creature {
    ENGINE_TYPE_NO_MEMBERS(Bird, Creature, "SetTest.Bird");
};
class Fish final : public Creature {
    ENGINE_TYPE_NO_MEMBERS(Fish, Creature, "SetTest.Fish");
};
// Kept out of the fixture's files, so the test that needs more than 32 values can fill it alone.
class Digit final : public ScriptableEnum {
    ENGINE_TYPE_NO_MEMBERS(Digit, ScriptableEnum, "SetTest.Digit");
};

// Gives the mask a registered type of its own, so that an asset can hold it as a described field.
class ToolMask final : public Framework::ScriptableEnumMask<Tool> {
    ENGINE_TYPE(ToolMask, engine::NoBase, "SetTest.ToolMask");
};
// Passes on the base mask's field descriptions, through which _isEverything and _values are read
// from stored data.
ENGINE_DESCRIBE(ToolMask) { ToolMask::DescribeMaskFields(type); }

class Loadout final : public engine::DataAsset {
    ENGINE_TYPE(Loadout, engine::DataAsset, "SetTest.Loadout");

public:
    ToolMask tools;
};
ENGINE_DESCRIBE(Loadout) { ENGINE_FIELD(tools); }

// Stored files name their type as text, so the types have to be registered before any of those
// files is loaded.
void RegisterAll() {
    engine::TypeOf<Colour>();
    engine::TypeOf<Shade>();
    engine::TypeOf<Tool>();
    engine::TypeOf<Empty>();
    engine::TypeOf<Bird>();
    engine::TypeOf<Fish>();
    engine::TypeOf<Digit>();
}

// Numbers only the values added without an explicit GUID, so inserting such a call in SetUp shifts
// the GUIDs of those after it.
int guidCounter = 0;

// Writes one value file as JSON. With an empty name the name key is left out, and the value is
// then called after its file: Blue.asset gives "Blue". The arguments go into the JSON unescaped,
// so they must not contain quotes or backslashes.
void AddValue(const std::string& path, const std::string& type, const std::string& name = "",
              std::string guid = "") {
    if (guid.empty()) guid = "guid-" + std::to_string(++guidCounter);
    std::string json = R"({"type":")" + type + R"(")";
    if (!name.empty()) json += R"(,"name":")" + name + R"(")";
    json += R"(,"fields":{"_guid":")" + guid + R"("}})";
    engine::Assets::AddFile(path, json);
}

// Keeps order and repeats, so comparing the result checks the positions of values as well as their
// presence.
std::vector<std::string> Names(const std::vector<engine::Ref<ScriptableEnum>>& values) {
    std::vector<std::string> out;
    for (const auto& v : values) out.push_back(v->Name());
    return out;
}
template <class T>
std::vector<std::string> Names(const std::vector<engine::Ref<T>>& values) {
    std::vector<std::string> out;
    for (const auto& v : values) out.push_back(v->Name());
    return out;
}

}  // namespace valueset_test

namespace {

using namespace valueset_test;
using Framework::ScriptableEnumDictionary;
using engine::Ref;

// The harness is a member, so it already exists when SetUp runs and is torn down after each test.
class ScriptableEnumTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAll();
        // The counter is a global that outlives a test. Without this reset, the generated GUIDs
        // would depend on which tests ran earlier in the process.
        guidCounter = 0;
        AddValue("Values/Colour/Blue.asset", "SetTest.Colour", "", "colour-blue");
        AddValue("Values/Colour/Red.asset", "SetTest.Colour", "", "colour-red");
        AddValue("Values/Shade/Crimson.asset", "SetTest.Shade");
        AddValue("Values/Shade/Red.asset", "SetTest.Shade");  // shares a name with a Colour
        // File names and value names differ on purpose: the list follows the paths A, B, C and
        // gives Hammer, Saw, Drill, which is not alphabetical.
        AddValue("Values/Tool/A.asset", "SetTest.Tool", "Hammer");
        AddValue("Values/Tool/B.asset", "SetTest.Tool", "Saw");
        AddValue("Values/Tool/C.asset", "SetTest.Tool", "Drill");
        // Fish and Bird alternate, so a list grouped by type would differ from one in load order.
        AddValue("Values/Zoo/1.asset", "SetTest.Fish", "Trout");
        AddValue("Values/Zoo/2.asset", "SetTest.Bird", "Robin");
        AddValue("Values/Zoo/3.asset", "SetTest.Fish", "Pike");
    }
    engine::testing::Harness h;
};

TEST_F(ScriptableEnumTest, LooksUpValuesByIndexAndName) {
    EXPECT_EQ(ScriptableEnum::GetCount<Tool>(), 3);
    const std::vector<Ref<Tool>> tools = ScriptableEnum::GetValues<Tool>();
    EXPECT_EQ(Names(tools), (std::vector<std::string>{"Hammer", "Saw", "Drill"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tools[static_cast<size_t>(i)]->Index(), i);
        EXPECT_EQ(ScriptableEnum::GetValue<Tool>(i), tools[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(ScriptableEnum::GetValue<Tool>("Saw"), tools[1]);
    // Crimson, the Shade named Red and Hammer take guid-1 to guid-3, which leaves guid-4 for Saw.
    // The two Colours have explicit GUIDs and use no number.
    EXPECT_EQ(tools[1]->GUID(), "guid-4");
    EXPECT_EQ(ScriptableEnum::GetValueFromGUID("colour-red")->Name(), "Red");

    try {
        // Name lookup is case-sensitive: "Saw" exists, "saw" does not. FAIL is reached only if
        // nothing is thrown.
        ScriptableEnum::GetValue<Tool>("saw");
        FAIL();
    } catch (const engine::KeyNotFound& e) {
        EXPECT_STREQ(e.what(), "No ScriptableEnum value with name: saw");
    }
    EXPECT_THROW(ScriptableEnum::GetValue<Tool>(3), engine::ArgumentOutOfRange);
    EXPECT_THROW(ScriptableEnum::GetValue<Tool>(-1), engine::ArgumentOutOfRange);
    EXPECT_THROW(ScriptableEnum::GetValueFromGUID("nothing"), engine::KeyNotFound);

    engine::testing::ScopedRandomScript random;
    // Scripts the next integer draw as 2, which must select the value at index 2. The recorded
    // bounds show that the draw was asked for with 0 and the value count, 3.
    random.Int(2);
    EXPECT_EQ(ScriptableEnum::GetRandomValue<Tool>(), tools[2]);
    ASSERT_EQ(random.Draws().size(), 1u);
    EXPECT_EQ(random.Draws()[0].min, 0);
    EXPECT_EQ(random.Draws()[0].max, 3);
}

TEST_F(ScriptableEnumTest, AFamilyWithoutValuesIsEmptyAndRefusesLookups) {
    EXPECT_EQ(ScriptableEnum::GetCount<Empty>(), 0);
    EXPECT_TRUE(ScriptableEnum::GetValues<Empty>().empty());
    // Runs a call and returns the text of its ArgumentError. A call that does not throw yields "no
    // error", which then fails the comparison.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const engine::ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "type");
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { ScriptableEnum::GetValue<Empty>("A"); }), "No ScriptableEnum values of type: SetTest.Empty");
    EXPECT_EQ(message([] { ScriptableEnum::GetValue<Empty>(0); }), "No ScriptableEnum values of type: SetTest.Empty");
    EXPECT_EQ(message([] { ScriptableEnum::GetRandomValue<Empty>(); }), "No ScriptableEnums of Type: SetTest.Empty");
    // A null type is reported as an argument error too, with nothing after the colon because there
    // is no name to print.
    EXPECT_EQ(message([] { ScriptableEnum::GetValue(nullptr, 0); }), "No ScriptableEnum values of type: ");
}

TEST_F(ScriptableEnumTest, DerivedFamiliesJoinTheirBaseListsAndNameTables) {
    engine::testing::ScopedLogCapture log;
    // The base's own values come first and the derived ones follow. Both values named Red stay in
    // the list; only the name table has to choose between them.
    EXPECT_EQ(Names(ScriptableEnum::GetValues<Colour>()), (std::vector<std::string>{"Blue", "Red", "Crimson", "Red"}));
    EXPECT_EQ(Names(ScriptableEnum::GetValues<Shade>()), (std::vector<std::string>{"Crimson", "Red"}));
    // The base's own value keeps the shared name there; the derived one is a duplicate.
    EXPECT_EQ(ScriptableEnum::GetValue<Colour>("Red")->GUID(), "colour-red");
    EXPECT_EQ(ScriptableEnum::GetValue<Colour>("Crimson"), ScriptableEnum::GetValue<Shade>("Crimson"));
    const Ref<Shade> shadeRed = ScriptableEnum::GetValue<Shade>("Red");
    // Index is the position within the value's own type: this one is 1 among Shades, although it
    // stands at position 3 in the Colour list.
    EXPECT_EQ(shadeRed->Index(), 1);
    // Several queries have run by now, yet there is one message, because the duplicate is logged
    // when the tables are built and not at each lookup.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"Duplicate ScriptableEnum name: Red (SetTest.Shade)"});
    EXPECT_EQ(log.Entries()[0].context, shadeRed.TryGet());

    // A type with no values of its own lists its derived families' values in load order.
    EXPECT_EQ(Names(ScriptableEnum::GetValues<Creature>()), (std::vector<std::string>{"Trout", "Robin", "Pike"}));
    EXPECT_EQ(ScriptableEnum::GetValue<Creature>("Robin"), ScriptableEnum::GetValue<Bird>(0));

    std::vector<std::string> types;
    for (const engine::TypeInfo* t : ScriptableEnum::GetAllTypes()) types.push_back(t->FullName());
    // Empty and Digit are missing, having neither stored values nor a query in this test.
    // Creature, which has values only through its derived types, comes last.
    EXPECT_EQ(types, (std::vector<std::string>{"SetTest.Colour", "SetTest.Shade", "SetTest.Tool", "SetTest.Fish",
                                               "SetTest.Bird", "SetTest.Creature"}));
}

TEST_F(ScriptableEnumTest, DuplicateNamesAreLoggedAtEveryRebuildAndTheFirstKeepsTheName) {
    AddValue("Values/Tool/D.asset", "SetTest.Tool", "Hammer");
    engine::testing::ScopedLogCapture log;
    EXPECT_EQ(ScriptableEnum::GetCount<Tool>(), 4);
    EXPECT_EQ(ScriptableEnum::GetValue<Tool>("Hammer"), ScriptableEnum::GetValue<Tool>(0));
    EXPECT_EQ(ScriptableEnum::GetValue<Tool>(3)->Index(), 3);
    // Only marks the tables as stale; the GetCount call that follows does the rebuild and logs the
    // duplicate a second time.
    ScriptableEnum::MarkAssetsForReload();
    EXPECT_EQ(ScriptableEnum::GetCount<Tool>(), 4);
    int duplicates = 0;
    // Each matching message adds 1. The filter is needed because the shared name Red is logged in
    // the same builds.
    for (const std::string& m : log.Messages(engine::LogLevel::Error))
        duplicates += m == "Duplicate ScriptableEnum name: Hammer (SetTest.Tool)";
    EXPECT_EQ(duplicates, 2);
}

TEST_F(ScriptableEnumTest, DuplicateAndMissingIdentifiersAreLoggedAndTheFirstKept) {
    // Reuses the GUID of the Blue colour, so the clash is between two different families.
    AddValue("Values/Tool/E.asset", "SetTest.Tool", "Chisel", "colour-blue");
    // Written by hand because AddValue always puts a GUID in the file.
    engine::Assets::AddFile("Values/Tool/F.asset", R"({"type":"SetTest.Tool","name":"File"})");
    engine::testing::ScopedLogCapture log;
    EXPECT_EQ(ScriptableEnum::GetValueFromGUID("colour-blue")->Name(), "Blue");
    // A bad identifier does not keep a value out of its list: three fixture tools plus Chisel and
    // File make 5.
    EXPECT_EQ(ScriptableEnum::GetCount<Tool>(), 5);
    std::vector<std::string> guidLines;
    for (const std::string& m : log.Messages(engine::LogLevel::Error))
        if (m.find("GUID") != std::string::npos) guidLines.push_back(m);
    EXPECT_EQ(guidLines,
              (std::vector<std::string>{"Duplicate ScriptableEnum GUID: colour-blue on Chisel (SetTest.Tool)",
                                        "ScriptableEnum value has no GUID: File (SetTest.Tool)"}));
}

TEST_F(ScriptableEnumTest, RuntimeValuesJoinTheTablesUntilTheNextRebuild) {
    // Builds the tables before the capture starts, so the fixture's own duplicate, Red, is not
    // among the messages checked below.
    EXPECT_EQ(ScriptableEnum::GetCount<Colour>(), 4);
    engine::testing::ScopedLogCapture log;
    // A runtime value joins its own family and the base's: Shade goes from 2 to 3 and Colour from
    // 4 to 5.
    Ref<Shade> dusk = ScriptableEnum::CreateRuntimeValue<Shade>("Dusk");
    Ref<Tool> saw = ScriptableEnum::CreateRuntimeValue<Tool>("Saw");
    ASSERT_TRUE(dusk);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"Duplicate ScriptableEnum name: Saw (SetTest.Tool)"});
    EXPECT_EQ(ScriptableEnum::GetCount<Shade>(), 3);
    EXPECT_EQ(ScriptableEnum::GetCount<Colour>(), 5);
    EXPECT_EQ(ScriptableEnum::GetValue<Shade>("Dusk"), dusk);
    EXPECT_EQ(ScriptableEnum::GetCount<Tool>(), 4);
    // The runtime Saw is counted as a tool, but the stored one was first and keeps the name.
    EXPECT_NE(ScriptableEnum::GetValue<Tool>("Saw"), saw);
    // Reading the index here makes the value remember it. The index of saw is deliberately not
    // read before the rebuild, and the end of the test relies on that difference.
    EXPECT_EQ(dusk->Index(), 2);

    // Loading another stored value enables it: the next query rebuilds from the store.
    AddValue("Values/Tool/G.asset", "SetTest.Tool", "Plane");
    ASSERT_TRUE(engine::Assets::Load<Tool>("Values/Tool/G"));
    // Four again, but not the same four: Plane has come in from the store and the runtime Saw is
    // gone.
    EXPECT_EQ(ScriptableEnum::GetCount<Tool>(), 4);
    EXPECT_EQ(ScriptableEnum::GetCount<Shade>(), 2);
    EXPECT_EQ(ScriptableEnum::GetValue<Tool>("Plane")->Index(), 3);
    EXPECT_EQ(dusk->Index(), 2);  // cached before the rebuild
    try {
        // With no remembered index, the value has to be found in the rebuilt list, where it no
        // longer is.
        saw->Index();
        FAIL();
    } catch (const engine::KeyNotFound& e) {
        EXPECT_STREQ(e.what(), "No ScriptableEnum value in asset list for type: SetTest.Tool, with value: Saw");
    }
}

TEST_F(ScriptableEnumTest, DestroyedValuesLeaveTheTablesAtTheNextQuery) {
    Ref<Tool> saw = ScriptableEnum::GetValue<Tool>("Saw");
    engine::AssetAccess::Destroy(saw.Get());
    EXPECT_EQ(Names(ScriptableEnum::GetValues<Tool>()), (std::vector<std::string>{"Hammer", "Drill"}));
    // With Saw gone the later values close up, so Drill moves from index 2 to 1.
    EXPECT_EQ(ScriptableEnum::GetValue<Tool>("Drill")->Index(), 1);
    EXPECT_THROW(ScriptableEnum::GetValue<Tool>("Saw"), engine::KeyNotFound);

    Ref<Tool> hammer = ScriptableEnum::GetValue<Tool>("Hammer");
    engine::Assets::Reset();  // destroys every value
    // The reset dropped the stored files as well, so this single file makes up the whole family
    // afterwards.
    AddValue("Values/Tool/A.asset", "SetTest.Tool", "Wrench");
    EXPECT_FALSE(hammer);
    EXPECT_EQ(Names(ScriptableEnum::GetValues<Tool>()), std::vector<std::string>{"Wrench"});
    EXPECT_EQ(ScriptableEnum::GetValue<Tool>("Wrench")->Index(), 0);
}

TEST_F(ScriptableEnumTest, DictionaryHoldsOneElementPerValue) {
    // Takes its size from the family when it is constructed, one element per tool, each starting
    // at the default value.
    ScriptableEnumDictionary<Tool, bool> shown;
    EXPECT_EQ(shown.Count(), 3);
    for (bool b : shown) EXPECT_FALSE(b);
    const Ref<Tool> drill = ScriptableEnum::GetValue<Tool>("Drill");
    // A reference, a value and a plain index all reach the same element: Drill has index 2, so
    // shown[2] reads what is set here.
    shown[drill] = true;
    EXPECT_TRUE(shown[2]);
    EXPECT_FALSE(shown[0]);
    ScriptableEnumDictionary<Tool, std::string> labels;
    labels[*drill] = "bits";
    EXPECT_EQ(labels[drill->Index()], "bits");

    EXPECT_THROW(shown[3], engine::IndexOutOfRange);
    EXPECT_THROW(shown[-1], engine::IndexOutOfRange);
    // The new tool gets index 3, but the dictionary keeps the three elements it was made with, so
    // the lookup is out of range.
    Ref<Tool> late = ScriptableEnum::CreateRuntimeValue<Tool>("Late");
    EXPECT_THROW(shown[late], engine::IndexOutOfRange);
}

TEST_F(ScriptableEnumTest, MaskSubsetsEverythingAndBitMasks) {
    const std::vector<Ref<Tool>> tools = ScriptableEnum::GetValues<Tool>();
    ToolMask mask;
    EXPECT_TRUE(mask.IsNothing());
    mask.Add(tools[2]);
    mask.Add(tools[0]);
    // Adding a value twice has no effect, so the count stays at 2.
    mask.Add(tools[2]);
    EXPECT_EQ(mask.Count(), 2);
    EXPECT_EQ(mask[0], tools[2]);
    // Bits come from family indices, not from the order of adding: Hammer sets bit 0 and Drill bit
    // 2, giving 0b101, while mask[0] is still Drill.
    EXPECT_EQ(mask.GetBitMask(), 0b101);
    EXPECT_FALSE(mask.Contains(tools[1]));
    // Removing a value that is not in the mask changes nothing.
    mask.Remove(tools[1]);
    EXPECT_EQ(mask.Count(), 2);
    EXPECT_THROW(mask[2], engine::ArgumentOutOfRange);

    mask.SetAsEverything();
    EXPECT_TRUE(mask.IsEverything());
    EXPECT_EQ(mask.Count(), 3);
    EXPECT_TRUE(mask.Contains(tools[1]));
    // While the mask is everything, its elements follow the family order rather than the order in
    // which values were added.
    EXPECT_EQ(mask[1], tools[1]);
    EXPECT_EQ(mask.GetBitMask(), 0b111);
    EXPECT_EQ(Names(mask.GetRawValues()), (std::vector<std::string>{"Hammer", "Saw", "Drill"}));

    // Bits 1 and 2 select Saw and Drill, and leaving out bit 0 ends the everything state.
    mask.SetFromBitMask(0b110);
    EXPECT_FALSE(mask.IsEverything());
    EXPECT_EQ(Names(mask.GetRawValues()), (std::vector<std::string>{"Saw", "Drill"}));
    // All bits of -1 are set, including those beyond the three tools, and that is taken as
    // everything.
    mask.SetFromBitMask(-1);
    EXPECT_TRUE(mask.IsEverything());
    EXPECT_EQ(mask.Count(), 3);
    EXPECT_TRUE(mask.GetRawValues().size() == 3);
}

TEST_F(ScriptableEnumTest, MaskBitsWrapEveryThirtyTwoValuesAndAnEmptyFamilyIsEverything) {
    for (int i = 0; i < 33; ++i) {
        char path[64], name[8];
        // Zero-padded numbers keep path order equal to number order; otherwise 10 would sort
        // before 2 and the indices would not match the names.
        std::snprintf(path, sizeof path, "Values/Digit/%02d.asset", i);
        std::snprintf(name, sizeof name, "D%d", i);
        AddValue(path, "SetTest.Digit", name);
    }
    Framework::ScriptableEnumMask<Digit> digits;
    // A value's bit is its index modulo 32, so index 32 shares bit 0 with index 0, and a mask of 1
    // selects both.
    digits.SetFromBitMask(1);
    EXPECT_EQ(Names(digits.GetRawValues()), (std::vector<std::string>{"D0", "D32"}));
    Framework::ScriptableEnumMask<Digit> last;
    // The way back loses information: D32 alone gives 1, which would be read as D0 and D32
    // together.
    last.Add(ScriptableEnum::GetValue<Digit>("D32"));
    EXPECT_EQ(last.GetBitMask(), 1);

    Framework::ScriptableEnumMask<Empty> empty;
    // With no values to leave out, even a bit mask of 0 covers the whole family.
    empty.SetFromBitMask(0);
    EXPECT_TRUE(empty.IsEverything());
}

TEST_F(ScriptableEnumTest, MaskLoadsFromStoredData) {
    // Values are stored as asset paths without the extension. Their stored order, Drill before
    // Hammer, is kept although it is the reverse of index order.
    engine::Assets::AddFile("Loadouts/Basic.asset", R"({"type":"SetTest.Loadout","fields":{"tools":
        {"_isEverything":false,"_values":[{"$asset":"Values/Tool/C"},{"$asset":"Values/Tool/A"}]}}})");
    engine::Assets::AddFile("Loadouts/All.asset",
                            R"({"type":"SetTest.Loadout","fields":{"tools":{"_isEverything":true,"_values":[]}}})");
    Ref<Loadout> basic = engine::Assets::Load<Loadout>("Loadouts/Basic");
    Ref<Loadout> all = engine::Assets::Load<Loadout>("Loadouts/All");
    ASSERT_TRUE(basic);
    ASSERT_TRUE(all);
    EXPECT_EQ(Names(basic->tools.GetRawValues()), (std::vector<std::string>{"Drill", "Hammer"}));
    EXPECT_TRUE(all->tools.IsEverything());
    // The stored value list is empty, so the count of 3 comes from the family itself.
    EXPECT_EQ(all->tools.Count(), 3);
}

}  // namespace
