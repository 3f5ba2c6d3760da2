// Composite banks: when they are playable, what their fetch builds, and playing them through
// the typed and the base entry points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>

#include "CompositeSoundTestSupport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Error.h"
#include "sound/SoundManagerSettings.h"

namespace SoundManager {
namespace {

using testing::BankEntry;
using testing::ClipEntry;
using testing::CompositeSoundTest;
using testing::TestClip;

// Builds small composite banks in memory and checks what comes out of them: whether a play gives a
// sound at all, which children a fetch creates, and how mixers, filters and default values pass
// down. The table from Kinds() drives one shared test, so sequence, blend and ambience banks are
// held to the same rules. The tests draw on the pool behind Pool(), so checks for leftovers
// compare its active count before and after instead of expecting a fixed number. A fetch gives a
// built but silent sound; the test that looks at back-end voices plays the bank and runs a frame
// first.
class CompositeBank : public CompositeSoundTest {};

// One row per composite kind: a bank built with the given entry sound (empty for none), and
// how to play it through its own entry point.
struct KindCase {
    const char* name;
    // A reference is enough here, because type_info objects live as long as the program.
    const std::type_info& instanceType;
    // Given a null clip, this still builds a bank with entries, but each of them is an empty clip
    // slot.
    std::function<engine::Ref<SoundBank>(engine::AudioClipPtr)> make;
    std::function<engine::Ref<SoundInstance>(const engine::Ref<SoundBank>&)> play;
};

// Ambience has two rows because a sound in either of its lists must be enough to make the bank
// playable.
std::vector<KindCase> Kinds() {
    return {
        {"sequence", typeid(SequenceSoundInstance),
         [](engine::AudioClipPtr clip) {
             auto bank = engine::Assets::CreateDataAsset<SequenceSoundBank>("Tune");
             // The empty entry comes first, so a bank that judged itself by its first section
             // alone would wrongly count as silent.
             bank->SetSections({ClipEntry<SectionData>(nullptr), ClipEntry<SectionData>(clip)});
             return engine::Ref<SoundBank>(bank);
         },
         [](const engine::Ref<SoundBank>& b) -> engine::Ref<SoundInstance> {
             return SequenceSoundBankExtenstions::Play(engine::RefCast<SequenceSoundBank>(b));
         }},
        {"blend", typeid(BlendSoundInstance),
         [](engine::AudioClipPtr clip) {
             auto bank = engine::Assets::CreateDataAsset<BlendSoundBank>("Tune");
             bank->SetLayers({ClipEntry<LayerData>(nullptr), ClipEntry<LayerData>(clip)});
             return engine::Ref<SoundBank>(bank);
         },
         [](const engine::Ref<SoundBank>& b) -> engine::Ref<SoundInstance> {
             // This row plays at a point while the others play without a position, so the table
             // covers both forms of the call.
             return BlendSoundBankExtenstions::Play(engine::RefCast<BlendSoundBank>(b), engine::Vec3{1, 2, 3});
         }},
        {"ambience with loops only", typeid(AmbienceSoundInstance),
         [](engine::AudioClipPtr clip) {
             auto bank = engine::Assets::CreateDataAsset<AmbienceSoundBank>("Tune");
             bank->SetLoops({ClipEntry<LoopData>(clip)});
             // An empty effect beside a filled loop must not stop the ambience from playing; the
             // next row turns this round.
             bank->SetEffects({ClipEntry<EffectData>(nullptr)});
             return engine::Ref<SoundBank>(bank);
         },
         [](const engine::Ref<SoundBank>& b) -> engine::Ref<SoundInstance> {
             return AmbienceSoundBankExtenstions::Play(engine::RefCast<AmbienceSoundBank>(b));
         }},
        {"ambience with effects only", typeid(AmbienceSoundInstance),
         [](engine::AudioClipPtr clip) {
             auto bank = engine::Assets::CreateDataAsset<AmbienceSoundBank>("Tune");
             bank->SetLoops({ClipEntry<LoopData>(nullptr)});
             bank->SetEffects({ClipEntry<EffectData>(clip)});
             return engine::Ref<SoundBank>(bank);
         },
         [](const engine::Ref<SoundBank>& b) -> engine::Ref<SoundInstance> {
             return AmbienceSoundBankExtenstions::Play(engine::RefCast<AmbienceSoundBank>(b));
         }},
    };
}

// Each round plays a bank without sounds and then one with a single clip, through the kind's own
// Play and through the base one. The count is read afresh per round, so one kind's result does not
// depend on the kinds before it.
TEST_F(CompositeBank, EachKindPlaysWithOneSoundAndGivesNothingWithoutOne) {
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const int32_t before = Pool().ActiveCount();
        auto silent = kind.make(nullptr);
        EXPECT_FALSE(kind.play(silent));
        EXPECT_FALSE(SoundBankExtenstions::Play(silent));
        EXPECT_EQ(Pool().ActiveCount(), before);  // the pool is not touched
        // The last played time is infinite until a play succeeds, so an attempt that gives nothing
        // must not set it.
        EXPECT_TRUE(std::isinf(silent->LastPlayedTime()));

        auto bank = kind.make(TestClip("Hum", 1.0f));
        auto sound = kind.play(bank);
        ASSERT_TRUE(sound);
        // Comparing typeid of the object itself tests the exact dynamic type; a dynamic_cast would
        // also accept a derived kind.
        EXPECT_EQ(typeid(*sound), kind.instanceType);
        EXPECT_TRUE(sound->IsPlaying());
        EXPECT_EQ(sound->Owner().Name(), "Tune");
        EXPECT_EQ(bank->LastPlayedSound(), sound);

        // The base entry point reaches the same kind after the empty results of the others.
        auto viaBase = SoundBankExtenstions::Play(bank);
        ASSERT_TRUE(viaBase);
        EXPECT_EQ(typeid(*viaBase), kind.instanceType);
        // The first sound is still playing, so the second play must take another instance instead
        // of restarting it.
        EXPECT_NE(viaBase, sound);
        sound->StopAndDestroy();
        viaBase->StopAndDestroy();
        // Both composites and whatever they took from the pool must be back by now.
        EXPECT_EQ(Pool().ActiveCount(), before);
    }
}

// Four entries go in and two children come out. The section data must be dropped together with the
// missing children, or the indices of data and children would no longer match.
TEST_F(CompositeBank, FetchSkipsEmptyEntriesAndNestedBanksThatGiveNothing) {
    auto hollow = MakeBank<BlendSoundBank>("Hollow");  // no layers: gives nothing
    auto bank = MakeBank<SequenceSoundBank>("Tune");
    bank->SetSections({ClipEntry<SectionData>(nullptr), BankEntry<SectionData>(hollow),
                       ClipEntry<SectionData>(TestClip("B", 1.0f)), ClipEntry<SectionData>(TestClip("C", 1.0f))});
    auto sound = bank->Fetch(Pool());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->CurrentState(), SoundInstance::State::Fetched);
    ASSERT_EQ(sound->SectionCount(), 2);
    // B is the third entry of the bank but the first section of the sound, since the two entries
    // before it gave nothing.
    EXPECT_EQ(sound->GetCurrentData()->Sound.GetName(), "B");
    EXPECT_EQ(sound->GetNextData()->Sound.GetName(), "C");
    EXPECT_EQ(sound->ChildCount(), 2);

    // The sections' own rolloff reaches clip children; children never destroy themselves.
    auto& first = dynamic_cast<EffectSoundInstance&>(sound->GetCurrentSound().Get());
    // ClipEntry sets nothing but the sound, so 10 is the default rolloff of SectionData.
    EXPECT_EQ(first.RolloffDistance().Max(), 10.0f);
    // A sequence rewinds a section to repeat it, so the child must stay out of the pool after its
    // first play has ended.
    EXPECT_FALSE(first.AutoDestroy());
}

// A nested bank's own mixer holds as long as the outer bank has none; once the outer bank has one,
// it wins over the nested choice.
TEST_F(CompositeBank, AnEmptyOutputMixerLeavesNestedBanksTheirOwn) {
    auto mixer = engine::AudioMixer::Create("Mixer");
    auto music = mixer.AddGroup("Music", mixer.Master());
    auto sfx = mixer.AddGroup("SFX", mixer.Master());
    auto nested = MakeBank<EffectSoundBank>("Wind");
    nested->SetClips({TestClip("Gust", 1.0f)});
    nested->SetOutputMixer(sfx);
    auto bank = MakeBank<BlendSoundBank>("Map");
    bank->SetLayers({BankEntry<LayerData>(nested), ClipEntry<LayerData>(TestClip("Pad", 1.0f))});

    auto own = bank->Fetch(Pool());
    EXPECT_EQ(own->Layers()[0]->MixerGroup(), sfx);
    // A plain clip has no bank to bring a mixer, so its layer stays without a group.
    EXPECT_FALSE(own->Layers()[1]->MixerGroup());

    // The mixer is set after the first fetch, so the second fetch must read it from the bank
    // again.
    bank->SetOutputMixer(music);
    auto routed = bank->Fetch(Pool());
    EXPECT_EQ(routed->MixerGroup(), music);
    EXPECT_EQ(routed->Layers()[0]->MixerGroup(), music);
    // The group has to arrive at the platform source as well, not just in the instance's own
    // field.
    EXPECT_EQ(Effect(routed->Layers()[1]).AudioSource()->OutputGroup(), music);
}

TEST_F(CompositeBank, TheBanksEnabledFiltersReachEveryChild) {
    auto bank = MakeBank<BlendSoundBank>("Map");
    bank->SetLayers({ClipEntry<LayerData>(TestClip("A", 1.0f)), ClipEntry<LayerData>(TestClip("B", 1.0f))});
    // This is the one filter the test switches on, which is why the sound and each layer are
    // expected to list exactly one.
    bank->LowPassFilter() = LowPassSoundBankFilter(800, 1.0f);
    auto sound = BlendSoundBankExtenstions::Play(bank);
    ASSERT_EQ(sound->Filters().size(), 1u);
    Frame();
    for (const auto& layer : sound->Layers()) {
        ASSERT_EQ(layer->Filters().size(), 1u);
        // The addresses are compared: children point at the bank's own filter object, not at a
        // copy of it.
        EXPECT_EQ(layer->Filters()[0].get(), &bank->LowPassFilter());
        const auto* voice = audio.Spy(*Effect(layer).AudioSource());
        // The voice pointer may be null, so it is checked before its settings are read.
        ASSERT_TRUE(voice && voice->settings.filters.lowPass);
        EXPECT_EQ(voice->settings.filters.lowPass->cutoffFrequency, 800.0f);
    }
}

// A bank kind nested slots do not know.
class StrangeBank : public EffectSoundBank {
    // It derives from EffectSoundBank but is registered as a type of its own. Deriving from a
    // known kind does not make it usable in a nested slot: the fetch throws NotImplemented.
    ENGINE_TYPE_NO_MEMBERS(StrangeBank, EffectSoundBank, "Tests.StrangeBank");
};

// The first half nests a blend in a sequence and stops it from the top. The second half makes a
// play fail midway and checks that nothing stays taken from the pool.
TEST_F(CompositeBank, NestedCompositesPlayAndAnUnknownNestedKindLeavesNothingBehind) {
    auto inner = MakeBank<BlendSoundBank>("Inner");
    inner->SetLayers({ClipEntry<LayerData>(TestClip("Pad", 1.0f))});
    auto outer = MakeBank<SequenceSoundBank>("Outer");
    outer->SetSections({BankEntry<SectionData>(inner)});
    auto sound = SequenceSoundBankExtenstions::Play(outer);
    ASSERT_TRUE(sound);
    // The nested bank becomes a composite child of its own kind; its layers are not flattened into
    // the sequence.
    auto nested = engine::RefCast<BlendSoundInstance>(sound->GetCurrentSound());
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->NumLayers(), 1);
    sound->StopAndDestroy();
    // Stopping the outer sound must reach down through the levels, since nobody else would return
    // the nested blend.
    EXPECT_TRUE(nested->IsPooled());

    const int32_t before = Pool().ActiveCount();
    auto broken = MakeBank<SequenceSoundBank>("Broken");
    // The good clip stands before the strange bank, so a fetch that takes the entries in order
    // already holds a child when the exception comes. The count below shows that this child went
    // back too.
    broken->SetSections({ClipEntry<SectionData>(TestClip("A", 1.0f)), BankEntry<SectionData>(MakeBank<StrangeBank>())});
    EXPECT_THROW(SequenceSoundBankExtenstions::Play(broken), engine::NotImplemented);
    EXPECT_EQ(Pool().ActiveCount(), before);
    EXPECT_TRUE(std::isinf(broken->LastPlayedTime()));
}

TEST_F(CompositeBank, DefaultValuesGiveACompositeBankOnlyItsOutputMixer) {
    // The asset is in place before Instance() is asked for below; its field list is empty, so the
    // values that matter are set in code.
    engine::Assets::AddFile("Assets/Resources/Sound Manager Settings.asset",
                            R"({"type":"SoundManager.SoundManagerSettings","fields":{}})");
    auto mixer = engine::AudioMixer::Create("Mixer");
    SoundManagerSettings& settings = *SoundManagerSettings::Instance();
    // Each kind gets a different group, so a bank that read another kind's defaults would fail its
    // comparison.
    settings.MutableSequenceBank().OutputMixer = mixer.AddGroup("Tunes", mixer.Master());
    settings.MutableBlendBank().OutputMixer = mixer.AddGroup("Music", mixer.Master());
    settings.MutableAmbienceBank().OutputMixer = mixer.AddGroup("World", mixer.Master());
    // The value 4 differs from an entry's own default of 1, so it would show if the defaults were
    // written into existing sections.
    settings.MutableSequenceBank().SectionRepititions = 4;

    auto sequence = MakeBank<SequenceSoundBank>();
    sequence->SetSections({ClipEntry<SectionData>(TestClip("A", 1.0f))});
    sequence->ApplyDefaultValues();
    EXPECT_EQ(sequence->OutputMixer(), settings.SequenceBank().OutputMixer);
    // The section was set before the defaults were applied and must survive them.
    ASSERT_EQ(sequence->Sections().size(), 1u);
    EXPECT_EQ(sequence->Sections()[0].Repititions, 1);  // entries are not defaults

    auto blend = MakeBank<BlendSoundBank>();
    // A bank without layers can take its defaults as well.
    blend->ApplyDefaultValues();
    EXPECT_EQ(blend->OutputMixer(), settings.BlendBank().OutputMixer);

    auto ambience = MakeBank<AmbienceSoundBank>();
    ambience->ApplyDefaultValues();
    EXPECT_EQ(ambience->OutputMixer(), settings.AmbienceBank().OutputMixer);
}

}  // namespace
}  // namespace SoundManager
