// Clip selection, the last-play record and the slot of a clip or a bank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/testing.h"
#include "platform/core/Error.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"

namespace SoundManager {
namespace {

using testing::SoundTest;
using testing::TestClip;

// Checks how a bank chooses its next clip, how it records its last play, and how slots and stored
// banks present their contents. Picks() turns a run of choices into a string, so a whole sequence
// is compared at once. A bank remembers its place between choices, so what was picked earlier in a
// test matters to what follows. Random choices are scripted or watched through ScopedRandomScript.
// The closing tests load banks from JSON and look at the values that arrive.
class ClipSelection : public SoundTest {
protected:
    ClipSelection() : a(TestClip("A", 1)), b(TestClip("B", 1)), c(TestClip("C", 1)) {}

    // The names of the next `count` picks; "-" for an empty one.
    std::string Picks(EffectSoundBank& bank, int count) {
        // Each pick moves the bank on, so a second call continues where the first stopped.
        std::string out;
        for (int i = 0; i < count; ++i) {
            engine::AudioClipPtr clip = bank.GetNextClip();
            out += clip ? clip->Name() : "-";
        }
        return out;
    }

    engine::AudioClipPtr a, b, c;
};

TEST_F(ClipSelection, SequencesClampOrLoop) {
    struct Case {
        ClipSelectionMode mode;
        std::vector<engine::AudioClipPtr> clips;
        std::string expected;
    };
    // With {a, nullptr, c} the second pick passes over the empty entry and gives C. After that the
    // looping bank wraps to A, while the clamped one stays on its last entry.
    const std::vector<Case> cases = {
        {ClipSelectionMode::ClampedSequence, {a, b, c}, "ABCCC"},
        {ClipSelectionMode::LoopingSequence, {a, b, c}, "ABCAB"},
        {ClipSelectionMode::LoopingSequence, {a, nullptr, c}, "ACACA"},
        {ClipSelectionMode::ClampedSequence, {a, nullptr, c}, "ACCCC"},
        // A clamped sequence whose last entry is empty stays silent once it gets there.
        {ClipSelectionMode::ClampedSequence, {a, b, nullptr}, "AB---"},
    };
    for (const Case& k : cases) {
        // A new bank for each case, since the sequence position would otherwise carry over.
        auto bank = MakeBank<EffectSoundBank>();
        bank->SetClipSelection(k.mode);
        bank->SetClips(k.clips);
        EXPECT_EQ(Picks(*bank, 5), k.expected);
    }
}

TEST_F(ClipSelection, SkippedEmptyEntriesStillAdvanceTheSequence) {
    auto bank = MakeBank<EffectSoundBank>();
    bank->SetClipSelection(ClipSelectionMode::LoopingSequence);
    bank->SetClips({a, nullptr, c});
    bank->GetNextClip();
    EXPECT_EQ(bank->ClipIndex(), 1);
    bank->GetNextClip();  // passes the empty entry
    // The index counts entries passed, not clips given: 1 after A, then 3 after C, because the
    // empty entry counts too. It rests one past the last entry and is not wrapped back to 0 here.
    EXPECT_EQ(bank->ClipIndex(), 3);
}

// Both an empty list and a list of empty entries count as having no clip. Random mode redraws when
// it hits an empty entry, so without a check beforehand it could go on for ever here.
TEST_F(ClipSelection, NoPresentClipGivesEmptyWithoutDrawingOrAdvancing) {
    for (ClipSelectionMode mode : {ClipSelectionMode::Random, ClipSelectionMode::Shuffle,
                                   ClipSelectionMode::ClampedSequence, ClipSelectionMode::LoopingSequence}) {
        auto bank = MakeBank<EffectSoundBank>();
        bank->SetClipSelection(mode);
        for (const auto& clips : {std::vector<engine::AudioClipPtr>{}, std::vector<engine::AudioClipPtr>{nullptr, nullptr}}) {
            bank->SetClips(clips);
            // A new script for each list, so Draws() shows what this one pick did.
            engine::testing::ScopedRandomScript random;
            EXPECT_EQ(bank->GetNextClip(), nullptr);
            EXPECT_TRUE(random.Draws().empty());
            EXPECT_EQ(bank->ClipIndex(), 0);
        }
    }
}

TEST_F(ClipSelection, AnUnknownModeGivesEmpty) {
    auto bank = MakeBank<EffectSoundBank>();
    bank->SetClips({a, b});
    // The bank does have clips, so the empty result comes from the mode alone.
    bank->SetClipSelection(static_cast<ClipSelectionMode>(7));
    EXPECT_EQ(bank->GetNextClip(), nullptr);
}

TEST_F(ClipSelection, RandomDrawsOneIndexPerPickAndRedrawsOnEmptyEntries) {
    auto bank = MakeBank<EffectSoundBank>();
    bank->SetClips({a, nullptr, c});
    engine::testing::ScopedRandomScript random;
    // The first pick draws 1, finds it empty and draws 2, which is C; the second draws 0, which is
    // A. Two picks therefore take three draws. No mode is set, so the test also rests on Random
    // being the default.
    random.Int(1).Int(2).Int(0);
    EXPECT_EQ(bank->GetNextClip(), c);  // 1 is empty: drawn again
    EXPECT_EQ(bank->GetNextClip(), a);
    ASSERT_EQ(random.Draws().size(), 3u);
    EXPECT_EQ(random.Draws()[0].min, 0);
    // The bound is the number of entries, one past the last index of 2, and the empty entry is
    // included in it.
    EXPECT_EQ(random.Draws()[0].max, 3);
}

TEST_F(ClipSelection, ShuffleGivesEveryClipOnceBeforeRepeatingAndNeverTwiceInARow) {
    auto two = MakeBank<EffectSoundBank>();
    two->SetClipSelection(ClipSelectionMode::Shuffle);
    two->SetClips({a, b});
    engine::AudioClipPtr previous = two->GetNextClip();
    // With two clips, no repeats means strict alternation. The 21 picks cross ten borders between
    // rounds, where a new shuffle could otherwise start with the clip just given.
    for (int i = 0; i < 20; ++i) {
        engine::AudioClipPtr next = two->GetNextClip();
        EXPECT_NE(next, previous);
        previous = next;
    }

    auto one = MakeBank<EffectSoundBank>();
    one->SetClipSelection(ClipSelectionMode::Shuffle);
    one->SetClips({a});
    // A lone clip has to be let off the rule against repeats, or there would be nothing to pick.
    EXPECT_EQ(Picks(*one, 4), "AAAA");

    auto three = MakeBank<EffectSoundBank>();
    three->SetClipSelection(ClipSelectionMode::Shuffle);
    three->SetClips({a, b, c});
    for (int cycle = 0; cycle < 5; ++cycle) {
        // Three picks from a new bank make one full round, so each group must hold every clip.
        // Sorting removes the order, which is random.
        std::string names = Picks(*three, 3);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, "ABC");
    }
}

TEST_F(ClipSelection, EditingOrReloadingTheBankStartsTheSequenceAgain) {
    auto bank = MakeBank<EffectSoundBank>();
    bank->SetClipSelection(ClipSelectionMode::ClampedSequence);
    bank->SetClips({a, b, c});
    EXPECT_EQ(Picks(*bank, 2), "AB");
    // Puts the sequence back to its first entry, so the next picks are A and B again instead of C.
    bank->OnValuesEdited();
    EXPECT_EQ(Picks(*bank, 2), "AB");
    // New clips alone do not restart it.
    bank->SetClips({c, b, a});
    // Two picks were made since the restart, so the position is 2, and entry 2 of the new list is
    // A. A restart would have given C.
    EXPECT_EQ(Picks(*bank, 1), "A");
}

TEST_F(SoundTest, TheLastPlayRecordStartsEmpty) {
    auto bank = MakeBank<EffectSoundBank>();
    // Infinity is longer than any finite cooldown, so a bank that has not played yet is not held
    // back.
    EXPECT_TRUE(std::isinf(bank->TimeSinceLastPlayed()));
    EXPECT_GT(bank->TimeSinceLastPlayed(), 0.0f);
    EXPECT_EQ(bank->LastPlayedSound(), nullptr);
    Frame(0.5);
    // An empty reference still stamps the time, here 0.5, from which the next frame's 0.25 is
    // measured.
    bank->OnPlayed({});
    Frame(0.25);
    EXPECT_FLOAT_EQ(bank->TimeSinceLastPlayed(), 0.25f);
    EXPECT_FLOAT_EQ(bank->LastPlayedTime(), 0.5f);
}

TEST(ClipOrBankSlot, NamesAndPresenceFollowTheSelectedReference) {
    ClipOrBank slot;  // a bank slot by default
    slot.SetClip(TestClip("Knock", 1));
    // The slot stays a bank slot after a clip is set. Name and presence follow the selected kind,
    // so the clip does not count.
    EXPECT_TRUE(slot.IsBank());
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_EQ(slot.GetName(), "Empty");

    ClipOrBank clipSlot(false);
    clipSlot.SetClip(TestClip("Knock", 1));
    EXPECT_TRUE(clipSlot.HasValue());
    EXPECT_EQ(clipSlot.GetName(), "Knock");
}

}  // namespace
}  // namespace SoundManager

namespace SoundManager {
namespace {

TEST_F(SoundTest, BankAssetsLoadTheirStoredValues) {
    // Keys are the field names with their leading underscore, a range is a nested object, and the
    // selection mode is stored by its name.
    engine::Assets::AddFile("Sounds/Door.asset", R"({"type":"SoundManager.ImpactSoundBank","fields":{
        "_volumeRange":{"_min":0.2,"_max":0.4},"_cooldown":0.75,"_clipSelection":"Shuffle",
        "_velocityRange":{"_min":1,"_max":6}}})");
    auto bank = engine::Assets::Load<ImpactSoundBank>("Sounds/Door");
    ASSERT_TRUE(bank);
    // The name comes from the asset's path, as the file stores none.
    EXPECT_EQ(bank->Name(), "Door");
    EXPECT_FLOAT_EQ(bank->VolumeRange().Max(), 0.4f);
    EXPECT_EQ(bank->Cooldown(), 0.75f);
    EXPECT_EQ(bank->ClipSelection(), ClipSelectionMode::Shuffle);
    EXPECT_EQ(bank->VelocityRange().Max(), 6.0f);
    EXPECT_EQ(bank->PitchRange().Min(), 1.0f);  // not stored: the bank's own default
    // The play record is not among the stored values, so a loaded bank starts as one that has not
    // played.
    EXPECT_TRUE(std::isinf(bank->TimeSinceLastPlayed()));
}

TEST_F(SoundTest, BankAssetsNameTheirClipsAndOutputGroupByPath) {
    // Comes before the load, which has to resolve clip and mixer references by path.
    engine::RegisterAudioTypes();
    auto clip = engine::testing::SineClip("Kick", 1, 8000, 800, 440.0f);
    // The finished clip is placed under its path, so the loaded bank can be checked for sharing
    // this same clip.
    engine::Assets::Add("Sounds/Kick.wav", std::make_unique<engine::AudioClipAsset>(clip));
    engine::Assets::AddFile("Audio/Main.mixer", R"({"groups":[{"path":"Master/SFX"}]})");
    engine::Assets::AddFile("Sounds/Kicks.asset", R"({"type":"SoundManager.EffectSoundBank","fields":{
        "_outputMixer":{"$asset":"Audio/Main.mixer","group":"Master/SFX"},
        "_audioClips":[{"$asset":"Sounds/Kick.wav"},{"$asset":"Sounds/Missing.wav"}]}})");
    // Has to exist before the load, because the error for the missing clip is logged during it.
    engine::testing::ScopedLogCapture log;
    auto bank = engine::Assets::Load<EffectSoundBank>("Sounds/Kicks");
    ASSERT_TRUE(bank);
    // The missing clip keeps its place as an empty entry, so the positions of the others match the
    // stored list.
    ASSERT_EQ(bank->Clips().size(), 2u);
    EXPECT_EQ(bank->Clips()[0], clip);
    EXPECT_EQ(bank->Clips()[1], nullptr);  // a missing clip is an error line, not a crash
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(bank->OutputMixer().Path(), "Master/SFX");
}

}  // namespace
}  // namespace SoundManager
