// The preference store and the scene-file reader on wide and long files: their cost must grow
// in step with the size (100,000 entries at most 12 times 10,000). The peer parses the same
// text with nlohmann's ordered_json, whose member lookups are linear.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "bench/support/Ratios.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

namespace {

using engine::PreferenceStore;

const bool g_quiet = [] {
    engine::Log::SetDefaultSinksEnabled(false);
    return true;
}();

// n entries of the three kinds under keys like a player's: "Achievement_17", "Save_Level 42".
std::string UnsortedPreferenceText(int64_t n) {
    std::string s = R"({"version":1,"entries":{)";
    for (int64_t i = 0; i < n; ++i) {
        if (i) s += ',';
        switch (i % 3) {
            case 0: s += "\"Achievement_" + std::to_string(i) + "\":{\"int\":" + std::to_string(i) + "}"; break;
            case 1: s += "\"Best_Time " + std::to_string(i) + "\":{\"float\":" + std::to_string(i) + ".5}"; break;
            default: s += "\"Save_Level " + std::to_string(i) + "\":{\"string\":\"{\\\"Progress\\\":1}\"}"; break;
        }
    }
    return s + "}}";
}

// Hands the store its text and takes what it writes without keeping a copy, so that only the
// store's own work is timed.
class SinkStorage final : public engine::PreferenceStorage {
public:
    explicit SinkStorage(const std::string& text) : text_(text) {}
    std::optional<std::string> Read() override { return text_; }
    bool Write(const std::string& text) override {
        benchmark::DoNotOptimize(text.data());
        return !text.empty();
    }
    void SetAside() override {}
    bool WriteBackup(const std::string&, const std::string&) override { return true; }

private:
    const std::string& text_;
};

std::unique_ptr<PreferenceStore> StoreOver(const std::string& text) {
    return std::make_unique<PreferenceStore>(std::make_unique<SinkStorage>(text));
}

// The file as the store writes it: keys in order.
std::string PreferenceText(int64_t n) {
    const std::string unsorted = UnsortedPreferenceText(n);
    return StoreOver(unsorted)->Serialize();
}

void PreferencesLoad(benchmark::State& s) {
    const std::string text = PreferenceText(s.range(0));
    for (auto _ : s) {
        auto store = StoreOver(text);
        benchmark::DoNotOptimize(store->Has("Achievement_0"));
    }
}

void PreferencesFlush(benchmark::State& s) {
    const std::string text = PreferenceText(s.range(0));
    auto store = StoreOver(text);
    // Read before the clock starts: a load inside the first iteration would weigh more in the
    // larger cases, which run fewer iterations.
    benchmark::DoNotOptimize(store->Has("Achievement_0"));
    int32_t n = 0;
    for (auto _ : s) {
        store->Set("Achievement_0", ++n);
        benchmark::DoNotOptimize(store->Flush());
    }
}

void PeerPreferencesParse(benchmark::State& s) {
    const std::string text = PreferenceText(s.range(0));
    for (auto _ : s) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text).size());
}

std::string SceneObjects(int64_t n) {
    std::string s = R"({"objects":[)";
    for (int64_t i = 1; i <= n; ++i) {
        if (i > 1) s += ',';
        s += "{\"id\":" + std::to_string(i) + ",\"name\":\"Crate " + std::to_string(i) + "\",\"parent\":" +
             std::to_string(i / 2) + R"(,"transform":{"p":[1,2,3],"r":[0,0,0,1],"s":[1,1,1]}})";
    }
    return s + "]}";
}

std::string SceneWideComponent(int64_t fields) {
    std::string s = R"({"objects":[{"id":1,"components":[{"id":2,"type":"Engine.Audio.AudioSource","fields":{)";
    for (int64_t i = 0; i < fields; ++i) s += (i ? ",\"" : "\"") + ("field" + std::to_string(i)) + "\":" + std::to_string(i);
    return s + "}}]}]}";
}

void SceneParseObjects(benchmark::State& s) {
    const std::string text = SceneObjects(s.range(0));
    for (auto _ : s) benchmark::DoNotOptimize(engine::SceneFile::Parse(text, "bench.scene"));
}

void SceneParseWideComponent(benchmark::State& s) {
    const std::string text = SceneWideComponent(s.range(0));
    for (auto _ : s) benchmark::DoNotOptimize(engine::SceneFile::Parse(text, "bench.scene"));
}

void PeerSceneParseWideComponent(benchmark::State& s) {
    const std::string text = SceneWideComponent(s.range(0));
    for (auto _ : s) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text).size());
}

// Compared by their best runs (run with --benchmark_repetitions on the noisy shared machine).
BENCHMARK(PreferencesLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PreferencesFlush)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PeerPreferencesParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneParseObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneParseWideComponent)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(PeerSceneParseWideComponent)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

void bench::PrintRatios(const Times& times) {
    struct Pair {
        const char* label;
        const char* larger;
        const char* smaller;
        const char* target;
    };
    const Pair pairs[] = {
        {"preference load 100,000 / 10,000 entries", "PreferencesLoad/100000", "PreferencesLoad/10000", "<= 12"},
        {"preference flush 100,000 / 10,000 entries", "PreferencesFlush/100000", "PreferencesFlush/10000", "<= 12"},
        {"preference load 10,000 / 1,000 entries", "PreferencesLoad/10000", "PreferencesLoad/1000", "<= 12"},
        {"scene parse 10,000 / 1,000 objects", "SceneParseObjects/10000", "SceneParseObjects/1000", "<= 12"},
        {"scene parse 10,000 / 1,000-field component", "SceneParseWideComponent/10000",
         "SceneParseWideComponent/1000", "<= 12"},
        {"ordered_json parse 10,000 / 1,000 entries", "PeerPreferencesParse/10000", "PeerPreferencesParse/1000",
         "(the peer, for scale)"},
        {"ours load / ordered_json parse, 10,000 entries", "PreferencesLoad/10000", "PeerPreferencesParse/10000",
         "(lower is better)"},
        {"ours / ordered_json, 10,000-field component", "SceneParseWideComponent/10000",
         "PeerSceneParseWideComponent/10000", "(lower is better)"},
    };
    std::printf("\nratios of the best runs\n");
    for (const Pair& p : pairs)
        if (const auto r = BestRatio(times, p.larger, p.smaller))
            std::printf("  %-50s %6.2f  %s\n", p.label, *r, p.target);
}
