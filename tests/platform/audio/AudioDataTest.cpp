// Audio components, clips and mixers named by data files, and the filter collection rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/assets/Assets.h"
#include "platform/assets/SceneFile.h"
#include "platform/audio/AudioFilter.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/testing.h"
#include "platform/reflect/JsonCodec.h"
#include "platform/scene/testing.h"

namespace audiodata_test {

using namespace engine;

// A data asset with the audio value kinds, as a sound bank would hold them.
class Bank : public DataAsset {
    ENGINE_TYPE(Bank, DataAsset, "Test.Audio.Bank");

public:
    // Elements may be null, and a null is read and written back as JSON null.
    std::vector<AudioClipPtr> clips;
    AudioMixerGroup output;
    AudioMixerSnapshot snapshot;
    AudioMixer mixer;
    Curve volume;
};

// The names listed here are the keys used under "fields" in the bank JSON, and the fields are read
// and written through this description. A member left out would be neither loaded nor saved.
ENGINE_DESCRIBE(Bank) {
    ENGINE_FIELD(clips);
    ENGINE_FIELD(output);
    ENGINE_FIELD(snapshot);
    ENGINE_FIELD(mixer);
    ENGINE_FIELD(volume);
}

// A filter kind of its own is still that filter.
class SoftLowPass : public AudioLowPassFilter {
    ENGINE_TYPE_NO_MEMBERS(SoftLowPass, AudioLowPassFilter, "Test.Audio.SoftLowPass");
};

}  // namespace audiodata_test

namespace {

using namespace engine;
using audiodata_test::Bank;

// Three groups are listed and Master is implied, giving four in all. Each parent comes before its
// children. Parameters and snapshots may name a group by its full path or by its last part alone,
// as "Music" and "SFX" do.
const char* kMixer = R"({"name":"Main",
  "groups":[{"path":"Master/Music Master","volume":-6},
            {"path":"Master/Music Master/Music","pitch":0.5},
            {"path":"Master/SFX"}],
  "parameters":[{"name":"MusicVolume","group":"Master/Music Master","property":"Volume"},
                {"name":"MusicPitch","group":"Music","property":"Pitch"},
                {"name":"Lowpass","group":"SFX","property":"Stored"}],
  "snapshots":[{"name":"Normal"},
               {"name":"Bullet Time","groups":{"Master/SFX":{"volume":-12,"pitch":0.25},"Music":{"volume":-3}}}]})";

// Returns the raw bytes of a mono 8000 Hz tone, so 4000 frames last 0.5 s. The tone writer works
// on a path, hence the round trip through a temporary file. The check is EXPECT because ASSERT
// can't be used in a function that returns a value.
std::string SineWav(int64_t frames) {
    const auto path = std::filesystem::temp_directory_path() / ("audiodata_" + std::to_string(getpid()) + ".wav");
    EXPECT_TRUE(engine::testing::WriteSineFile(path, engine::testing::TestAudioFormat::Wav, 1, 8000, frames, 440.0f));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

class AudioData : public ::testing::Test {
protected:
    void SetUp() override {
        // The audio types are registered before any test loads an asset or scene that names them.
        RegisterAudioTypes();
        // Both files are added under asset paths from memory; tests then load them with or without
        // the extension.
        Assets::AddFile("Audio/Main.mixer", kMixer);
        Assets::AddFile("Sounds/Door Break.wav", SineWav(4000));
    }
    engine::testing::Harness h;
    engine::testing::ScopedNullAudio audio;
};

}  // namespace

TEST_F(AudioData, AMixerFileGivesGroupsByPathParametersAndSnapshots) {
    Ref<AudioMixerAsset> asset = Assets::Load<AudioMixerAsset>("Audio/Main");
    ASSERT_TRUE(asset);
    AudioMixer mixer = asset->Mixer();
    EXPECT_EQ(mixer.Name(), "Main");
    ASSERT_EQ(mixer.GroupCount(), 4);
    AudioMixerGroup music = mixer.FindGroup("Master/Music Master/Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music.Parent().Name(), "Music Master");
    EXPECT_EQ(music.Parent().VolumeDecibels(), -6.0f);
    EXPECT_EQ(music.Pitch(), 0.5f);

    // The parameter drives the volume of "Music Master", the parent. The child's path gain takes
    // in its ancestors, so it drops to exactly zero although its own volume is untouched.
    EXPECT_TRUE(mixer.SetParameter("MusicVolume", -144.0f));
    EXPECT_EQ(music.PathGain(), 0.0f);  // the parameter really silences the group's children
    // Cleared before the snapshot checks, which expect the parent's own -6 dB again.
    EXPECT_TRUE(mixer.ClearParameter("MusicVolume"));
    EXPECT_EQ(mixer.GetParameter("MusicPitch"), 0.5f);
    // A "Stored" parameter that was never set reads as zero.
    EXPECT_EQ(mixer.GetParameter("Lowpass"), 0.0f);

    // Listed groups take the snapshot's values; the others keep their own.
    ASSERT_TRUE(mixer.TransitionTo("Bullet Time", 0.0f));
    // A transition time of zero applies the values at once, with no frame stepped in between.
    EXPECT_EQ(mixer.FindGroup("SFX").VolumeDecibels(), -12.0f);
    EXPECT_EQ(mixer.FindGroup("SFX").Pitch(), 0.25f);
    EXPECT_EQ(music.VolumeDecibels(), -3.0f);
    // The snapshot gives Music a volume but no pitch, so the pitch from the group list stays.
    EXPECT_EQ(music.Pitch(), 0.5f);
    EXPECT_EQ(music.Parent().VolumeDecibels(), -6.0f);
    // "Normal" lists no groups, so SFX returns to its own 0 dB rather than holding the -12 dB of
    // the snapshot before.
    ASSERT_TRUE(mixer.TransitionTo("Normal", 0.0f));
    EXPECT_EQ(mixer.FindGroup("SFX").VolumeDecibels(), 0.0f);
}

TEST_F(AudioData, BadMixerItemsAreReportedAndSkipped) {
    engine::testing::ScopedLogCapture log;
    // Good and bad entries are mixed on purpose: the first "Master/C", the first "Z" and the first
    // "S" are usable, and the entries around them must not take them down.
    Assets::AddFile("Audio/Bad.mixer", R"({"groups":[{"path":"Master/A/B"},{"path":"Master"},{"path":"Master/A","volume":"loud"},
        {"path":"Master/C"},{"path":"Master/C"}],
      "parameters":[{"name":"X","group":"Nowhere"},{"name":"Y","group":"C","property":"Colour"},{"name":"Z","group":"C"},
        {"name":"Z","group":"C"}],
      "snapshots":[{"name":"S","groups":{"Nowhere":{"volume":1},"C":{"volume":"NaN"}}},{"name":"S"},7]})");
    Ref<AudioMixerAsset> asset = Assets::Load<AudioMixerAsset>("Audio/Bad.mixer");
    ASSERT_TRUE(asset);
    // The JSON has no name, so the mixer is called after its file.
    EXPECT_EQ(asset->Mixer().Name(), "Bad");
    EXPECT_EQ(asset->Mixer().GroupCount(), 2);  // Master and C
    // "Z" names no property and is still accepted, while "X" is dropped because its group doesn't
    // exist.
    EXPECT_TRUE(asset->Mixer().GetParameter("Z"));
    EXPECT_FALSE(asset->Mixer().GetParameter("X"));
    EXPECT_TRUE(asset->Mixer().FindSnapshot("S"));
    const auto errors = log.Messages(LogLevel::Error);
    // Eleven is four from the groups (missing parent, listed Master, bad volume, repeated C),
    // three from the parameters (unknown group, unknown property, repeated Z) and four from the
    // snapshots (unknown group, NaN volume, repeated S, a bare number).
    ASSERT_EQ(errors.size(), 11u);
    // A search limited to position 0 is a prefix test: every message must start with the asset's
    // path.
    for (const std::string& e : errors) EXPECT_EQ(e.rfind("Audio/Bad.mixer: ", 0), 0u) << e;
    EXPECT_NE(errors[0].find("its parent \"Master/A\" is not listed before it"), std::string::npos) << errors[0];

    // Text that doesn't parse fails the whole load, unlike a bad item inside a valid file.
    Assets::AddFile("Audio/Broken.mixer", "[1,2");
    EXPECT_FALSE(Assets::Load<AudioMixerAsset>("Audio/Broken.mixer"));
}

TEST_F(AudioData, ADataAssetNamesClipsGroupsSnapshotsAndCurvesAndWritesThemBack) {
    // The references mix paths with and without an extension, and the curve lists its later key
    // first, so the load has to settle both. The infinite tangent is a string because JSON has no
    // number for it.
    Assets::AddFile("Banks/Door.asset", R"({"type":"Test.Audio.Bank","fields":{
        "clips":[{"$asset":"Sounds/Door Break"},null],
        "output":{"$asset":"Audio/Main.mixer","group":"Master/Music Master/Music"},
        "snapshot":{"$asset":"Audio/Main","snapshot":"Bullet Time"},
        "mixer":{"$asset":"Audio/Main"},
        "volume":[{"t":1,"v":0,"in":-1,"out":-1},{"t":0,"v":1,"in":0,"out":"-Infinity"}]}})");
    engine::testing::ScopedLogCapture log;
    Ref<Bank> bank = Assets::Load<Bank>("Banks/Door");
    ASSERT_TRUE(bank);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Messages().empty() ? "" : log.Messages()[0]);
    ASSERT_EQ(bank->clips.size(), 2u);
    ASSERT_TRUE(bank->clips[0]);
    EXPECT_EQ(bank->clips[0]->Name(), "Door Break");
    EXPECT_EQ(bank->clips[0]->Length(), 0.5f);
    EXPECT_TRUE(bank->clips[0]->HasSamples());
    EXPECT_FALSE(bank->clips[1]);
    ASSERT_TRUE(bank->output);
    EXPECT_EQ(bank->output.Path(), "Master/Music Master/Music");
    // The group was reached through "Audio/Main.mixer" and the mixer through "Audio/Main"; both
    // spellings must lead to one mixer.
    EXPECT_EQ(bank->output.Mixer(), bank->mixer);
    EXPECT_EQ(bank->snapshot, bank->mixer.FindSnapshot("Bullet Time"));
    // The curve's keys are sorted; the infinite out tangent holds the first value.
    ASSERT_EQ(bank->volume.KeyCount(), 2u);
    EXPECT_EQ(bank->volume.Keys()[0].time, 0.0f);
    EXPECT_EQ(bank->volume.Evaluate(0.5f), 1.0f);
    // A clip loaded twice is one clip.
    EXPECT_EQ(Assets::Load<AudioClipAsset>("Sounds/Door Break.wav")->Clip(), bank->clips[0]);

    detail::JsonWriteContext ctx;
    // Writes the loaded bank back, where differences from the input show what loading settled:
    // references carry the full file name, and curve keys come out in time order.
    const detail::Json written = detail::WriteFields(TypeOf<Bank>(), bank.TryGet(), ctx);
    EXPECT_EQ(written["clips"].dump(), R"([{"$asset":"Sounds/Door Break.wav"},null])");
    EXPECT_EQ(written["output"].dump(), R"({"$asset":"Audio/Main.mixer","group":"Master/Music Master/Music"})");
    EXPECT_EQ(written["snapshot"].dump(), R"({"$asset":"Audio/Main.mixer","snapshot":"Bullet Time"})");
    EXPECT_EQ(written["mixer"].dump(), R"({"$asset":"Audio/Main.mixer"})");
    EXPECT_EQ(written["volume"].dump(),
              R"([{"t":0.0,"v":1.0,"in":0.0,"out":"-Infinity"},{"t":1.0,"v":0.0,"in":-1.0,"out":-1.0}])");

    // Values made in memory have no path and are written as none.
    Bank fresh;
    // A metadata clip comes from no asset file, so there is no path to write for it.
    fresh.clips = {AudioClip::Metadata("tone", 10, 1, 10)};
    fresh.mixer = AudioMixer::Create("Loose");
    fresh.output = fresh.mixer.Master();
    const detail::Json loose = detail::WriteFields(TypeOf<Bank>(), &fresh, ctx);
    EXPECT_EQ(loose["clips"].dump(), "[null]");
    EXPECT_TRUE(loose["output"].is_null());
    EXPECT_TRUE(loose["mixer"].is_null());
}

TEST_F(AudioData, WrongAudioValuesAreReportedAndKeepTheirValue) {
    // This file exists but doesn't decode. Its case below expects the same message as a missing
    // file.
    Assets::AddFile("Sounds/Noise.wav", "not a sound file");
    struct Case {
        const char* field;
        const char* json;
        const char* message;
    };
    // Each row puts one JSON value into one field and names a piece of the first problem reported.
    // The rows cover missing assets, undecodable data, the wrong JSON kind, unknown group or
    // snapshot names and bad curve keys.
    const Case cases[] = {
        {"clips", R"([{"$asset":"Sounds/Missing"}])", "clips[0]: no audio clip at \"Sounds/Missing\""},
        {"clips", R"([{"$asset":"Sounds/Noise"}])", "clips[0]: no audio clip at \"Sounds/Noise\""},
        {"clips", R"(["Sounds/Door Break"])", "clips[0]: expected {\"$asset\": path} or null, found a string"},
        {"output", R"({"$asset":"Audio/Main"})", "output: expected {\"$asset\": path, \"group\": name} or null"},
        {"output", R"({"$asset":"Audio/Main","group":"Voices"})", "the mixer \"Audio/Main\" has no group \"Voices\""},
        {"output", R"({"$asset":"Sounds/Door Break","group":"Master"})", "output: no audio mixer at \"Sounds/Door Break\""},
        {"snapshot", R"({"$asset":"Audio/Main","snapshot":"Slow"})", "has no snapshot \"Slow\""},
        {"volume", R"({"t":0})", "volume: expected an array of curve keys, found an object"},
        {"volume", R"([{"t":"NaN","v":3},5,{"t":2,"v":4}])", "volume[0]: a key's time must be a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh bank with recognisable values for each row, so a field that was overwritten
        // shows up and rows can't affect each other.
        Bank bank;
        bank.clips = {AudioClip::Metadata("kept", 10, 1, 10)};
        bank.mixer = AudioMixer::Create("Kept");
        bank.output = bank.mixer.Master();
        bank.volume = Curve::Constant(7.0f);
        // Copies taken before the read, to compare with afterwards.
        const auto beforeClips = bank.clips;
        const AudioMixerGroup beforeOutput = bank.output;
        const Curve beforeVolume = bank.volume;
        std::vector<std::string> problems;
        detail::JsonReadContext ctx;
        // Problems go to this callback, which collects them in order for the checks on count and
        // text.
        ctx.report = [&](const std::string& p) { problems.push_back(p); };
        engine::testing::ScopedLogCapture log;
        // Wraps the row's value into an object with a single key, such as {"volume":[...]}, so the
        // other fields are absent and must stay as they were.
        detail::ReadFields(detail::ParseJson(std::string(R"({")") + c.field + "\":" + c.json + "}"), TypeOf<Bank>(),
                           &bank, ctx, "Bank");
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
        // Only the array row gets here. Its bad keys are skipped one by one and the list still
        // replaces the old curve, unlike the object row, which leaves the constant 7 in place.
        if (std::string(c.field) == "volume" && c.json[0] == '[') {
            EXPECT_EQ(problems.size(), 2u);  // the NaN time and the number
            ASSERT_EQ(bank.volume.KeyCount(), 1u);  // the good key is read
            // The one surviving key is at time 2 with value 4, and a curve with a single key gives
            // that value at time 0 too.
            EXPECT_EQ(bank.volume.Evaluate(0.0f), 4.0f);
            continue;
        }
        if (std::string(c.field) == "clips") {
            // The old "kept" clip is gone: a readable list replaces the field even when an element
            // in it fails.
            ASSERT_EQ(bank.clips.size(), 1u);
            EXPECT_EQ(bank.clips[0], nullptr);  // the list was read; its bad element is none
        } else {
            EXPECT_EQ(bank.clips, beforeClips);
        }
        // A rejected reference leaves the earlier group in place instead of clearing it.
        EXPECT_EQ(bank.output, beforeOutput);
        EXPECT_EQ(bank.volume, beforeVolume);
    }
}

TEST_F(AudioData, SceneFilesBuildSourcesListenersAndFiltersWithTheirFields) {
    // Component types are named in full, as "Engine.Audio.AudioSource", or by the short name, as
    // "AudioListener". The reverb is disabled but still carries fields, to show that they are
    // loaded all the same.
    const char* scene = R"({"objects":[
      {"id":1,"name":"Radio","components":[
        {"type":"Engine.Audio.AudioSource","fields":{"clip":{"$asset":"Sounds/Door Break.wav"},
           "outputAudioMixerGroup":{"$asset":"Audio/Main","group":"Music"},"volume":0.25,"pitch":1.5,"loop":true,
           "spatialBlend":1,"minDistance":2,"maxDistance":20,"rolloffMode":"Linear","priority":10,"mute":true}},
        {"type":"AudioLowPassFilter","fields":{"cutoffFrequency":800,"lowpassResonanceQ":2}},
        {"type":"AudioReverbFilter","enabled":false,"fields":{"reverbPreset":"Cave","decayTime":3.5}},
        {"type":"AudioEchoFilter","fields":{"delay":250,"wetMix":0.5}},
        {"type":"AudioChorusFilter","fields":{"depth":0.1}},
        {"type":"AudioDistortionFilter","fields":{"distortionLevel":0.75}},
        {"type":"AudioHighPassFilter","fields":{"cutoffFrequency":120}}]},
      {"id":2,"name":"Ears","components":[{"type":"AudioListener"}]}]})";
    engine::testing::ScopedLogCapture log;
    auto data = SceneFile::Parse(scene, "radio.scene");
    ASSERT_NE(data, nullptr);
    // The roots come back in the order the file lists them: Radio first, then Ears.
    auto roots = SceneFile::Build(*data, h.StartingScene());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Messages().empty() ? "" : log.Messages()[0]);
    ASSERT_EQ(roots.size(), 2u);
    AudioSource* source = roots[0]->Get<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->Clip());
    EXPECT_EQ(source->Clip()->Name(), "Door Break");
    // The scene names the group only as "Music"; it resolves to the full path.
    EXPECT_EQ(source->OutputGroup().Path(), "Master/Music Master/Music");
    EXPECT_EQ(source->Volume(), 0.25f);
    EXPECT_EQ(source->Pitch(), 1.5f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->Is3D());
    EXPECT_EQ(source->MinDistance(), 2.0f);
    EXPECT_EQ(source->MaxDistance(), 20.0f);
    EXPECT_EQ(source->RolloffMode(), AudioRolloffMode::Linear);
    EXPECT_EQ(source->Priority(), 10);
    EXPECT_TRUE(source->Mute());
    EXPECT_FALSE(source->IsPlaying());  // nothing plays by itself
    ASSERT_NE(roots[1]->Get<AudioListener>(), nullptr);

    // The chain is gathered straight from the components, so nothing has to be playing yet.
    const AudioFilterChain chain = CollectFilters(*roots[0]);
    ASSERT_TRUE(chain.lowPass);
    EXPECT_EQ(chain.lowPass->cutoffFrequency, 800.0f);
    EXPECT_EQ(chain.lowPass->resonanceQ, 2.0f);
    EXPECT_FALSE(chain.reverb);  // disabled
    // The chain leaves out a disabled filter, but the component itself holds the loaded preset and
    // decay time.
    EXPECT_EQ(roots[0]->Get<AudioReverbFilter>()->Preset(), ReverbPreset::Cave);
    EXPECT_EQ(roots[0]->Get<AudioReverbFilter>()->DecayTime(), 3.5f);
    ASSERT_TRUE(chain.echo);
    EXPECT_EQ(chain.echo->delay, 250.0f);
    EXPECT_EQ(chain.echo->wetMix, 0.5f);
    EXPECT_EQ(chain.echo->decayRatio, 0.5f);  // absent fields keep their defaults
    ASSERT_TRUE(chain.chorus && chain.distortion && chain.highPass);
    EXPECT_EQ(chain.distortion->distortionLevel, 0.75f);
    EXPECT_EQ(chain.highPass->cutoffFrequency, 120.0f);

    // Played, the loaded source reaches the back-end with its group's pitch.
    source->Play();
    const auto* spy = audio.Spy(*source);
    ASSERT_NE(spy, nullptr);
    // The source's pitch of 1.5 times the Music group's 0.5 gives 0.75.
    EXPECT_EQ(spy->settings.pitch, 0.75f);
}

TEST_F(AudioData, TheFirstFilterOfEachKindDecidesEvenWhenDisabled) {
    auto& object = SceneObject::Create("Speaker");
    // The subclass is added first, so it is the one that decides for low-pass filters on this
    // object.
    auto& first = object.Add<audiodata_test::SoftLowPass>();
    first.SetCutoffFrequency(100.0f);
    auto& second = object.Add<AudioLowPassFilter>();
    second.SetCutoffFrequency(200.0f);
    auto& echo = object.Add<AudioEchoFilter>();
    // The second echo's delay of 10 differs from the default, which makes it easy to tell which
    // echo was collected.
    object.Add<AudioEchoFilter>().SetDelay(10.0f);
    echo.SetEnabled(false);

    AudioFilterChain chain;
    CollectFilters(object, chain);
    ASSERT_TRUE(chain.lowPass);
    EXPECT_EQ(chain.lowPass->cutoffFrequency, 100.0f);  // a subclass counts as its kind
    EXPECT_FALSE(chain.echo);  // the later enabled echo stays hidden
    first.SetEnabled(false);
    echo.SetEnabled(true);
    // The same chain object is filled again, so collecting must also empty entries left from the
    // last call, as the low-pass check shows.
    CollectFilters(object, chain);
    // The second low-pass is enabled, but the disabled first one still hides it.
    EXPECT_FALSE(chain.lowPass);
    ASSERT_TRUE(chain.echo);
    // This is the default delay of the first echo, not the 10 set on the second.
    EXPECT_EQ(chain.echo->delay, 500.0f);
    // Takes effect without a frame, so the next collection finds the second low-pass as the first
    // of its kind. The reference to the destroyed filter must not be used after this.
    DestroyNow(Ref<Object>(&first));
    CollectFilters(object, chain);
    ASSERT_TRUE(chain.lowPass);
    EXPECT_EQ(chain.lowPass->cutoffFrequency, 200.0f);
}

TEST_F(AudioData, TheEffectPlanFollowsFilterAndSendChangesWhilePlaying) {
    auto& object = SceneObject::Create("Speaker");
    auto& source = object.Add<AudioSource>();
    source.SetClip(AudioClip::Metadata("long", 8000, 1, 8000));
    source.SetLoop(true);
    // The echo is added before the reverb, and the sends checked below come in that order.
    auto& echo = object.Add<AudioEchoFilter>();
    object.Add<AudioReverbFilter>();
    source.Play();
    h.Frame({.unscaled = 0.125});
    const auto* spy = audio.Spy(source);
    ASSERT_NE(spy, nullptr);
    EXPECT_EQ(spy->settings.efx.sendCount, 2);
    // No filter changes here; the lower limit alone must make the next frame rebuild the plan.
    audio.Backend().SetMaxSends(1);
    h.Frame({.unscaled = 0.125});
    ASSERT_EQ(spy->settings.efx.sendCount, 1);
    EXPECT_EQ(spy->settings.efx.sends[0].type, EfxEffectType::Reverb);  // the first sends are dropped
    // With room again, the echo returns as send 0. The new decay ratio is set in the same step and
    // arrives as the echo's feedback.
    audio.Backend().SetMaxSends(4);
    echo.SetDecayRatio(0.25f);
    h.Frame({.unscaled = 0.125});
    ASSERT_EQ(spy->settings.efx.sendCount, 2);
    EXPECT_EQ(spy->settings.efx.sends[0].echo.feedback, 0.25f);
    echo.SetEnabled(false);
    h.Frame({.unscaled = 0.125});
    // Only the reverb is left, this time because the echo is disabled and not because of the send
    // limit.
    EXPECT_EQ(spy->settings.efx.sendCount, 1);
}
