// Reading the stored level records of a 40-level catalogue through the save system, against a
// hand parse of the same texts with nlohmann::ordered_json; prints the time ratio.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AllTypes.h"
#include "bench/support/Ratios.h"
#include "game/state/Level.h"
#include "game/state/SaveSystem.h"
#include "platform/storage/AppVersion.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/testing.h"

namespace {

constexpr int kLevels = 40;

struct Catalogue {
    std::vector<Game::Level> levels;
    Catalogue() {
        RegisterAllTypes();
        // The memory storage must be in place before the first save, so that the records go there
        // and both benchmarks read the same ones.
        engine::Preferences::UseStorage(std::make_unique<engine::testing::MemoryPreferenceStorage>());
        for (int i = 0; i < kLevels; ++i) {
            // Every fourth level gets an added scene, for example Level 4 with Level 4 Extras,
            // which makes 10 of the 40.
            const bool added = i % 4 == 0;
            levels.emplace_back(Game::LevelType::Gameplay, "Level " + std::to_string(i),
                                added ? "Level " + std::to_string(i) + " Extras" : std::string());
            Game::LevelStats run;
            // Times run from 30 for level 0 to about 44.43 for level 39; the kills and the
            // feet-only flag also vary with the index.
            run.LevelTime = 30.0f + static_cast<float>(i) * 0.37f;
            run.TotalLevelEnemies = 8;
            run.GameStats.EnemiesKilled = i % 3 == 0 ? 8 : 3;
            run.FeetOnly = i % 2 == 0;
            Game::SaveSystem::SaveLevelCompletion(levels.back(), run);
        }
    }
};

// Both benchmarks call this before their timed loop. The static is built on the first call, so the
// saving happens once and outside the measurement, whichever runs first.
const Catalogue& Data() {
    static const Catalogue c;
    return c;
}

void OursGetLevelSave(benchmark::State& s) {
    const Catalogue& c = Data();
    for (auto _ : s) {
        // Summing the values read keeps the compiler from dropping the reads; a level without a
        // save adds nothing.
        float sum = 0;
        for (const Game::Level& level : c.levels)
            if (std::optional<Game::LevelSave> save = Game::SaveSystem::GetLevelSave(level))
                sum += save->BestCompletionTime + (save->HasCompletedPacfistRun ? 1.0f : 0.0f);
        benchmark::DoNotOptimize(sum);
    }
}

// JSON has no number for infinity, so that value is accepted as a string. A missing member or
// another type gives 0.
float TimeOf(const nlohmann::ordered_json& j, const char* member) {
    auto it = j.find(member);
    if (it == j.end()) return 0.0f;
    if (it->is_number()) return it->get<float>();
    if (it->is_string() && it->get_ref<const std::string&>() == "Infinity")
        return std::numeric_limits<float>::infinity();
    return 0.0f;
}

void HandParseWithOrderedJson(benchmark::State& s) {
    const Catalogue& c = Data();
    for (auto _ : s) {
        float sum = 0;
        for (const Game::Level& level : c.levels) {
            // The key has to equal the one the record was stored under, in the form Save_Level
            // 4+Level 4 Extras. On a mismatch the text comes back empty, the level is skipped and
            // the peer does less work than it should.
            std::string key = "Save_" + level.MainSceneName();
            if (level.HasAddedScene()) key += "+" + level.AddedSceneName();
            const std::string text = engine::Preferences::Get(key, "");
            if (text.empty()) continue;
            // With exceptions off, malformed text yields a discarded value, which the is_object
            // test turns into a skip.
            const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
            if (!j.is_object()) continue;
            Game::LevelSave save;
            if (auto v = j.find("Version"); v != j.end() && v->is_string()) save.Version = v->get<std::string>();
            // A record with another app version is left out before its times are read.
            if (save.Version != engine::AppVersion::Get()) continue;
            save.BestCompletionTime = TimeOf(j, "BestCompletionTime");
            save.BestAllGoonsTime = TimeOf(j, "BestAllGoonsTime");
            save.BestFeetOnlyTime = TimeOf(j, "BestFeetOnlyTime");
            if (auto p = j.find("HasCompletedPacfistRun"); p != j.end() && p->is_boolean())
                save.HasCompletedPacfistRun = p->get<bool>();
            // Forms the same sum as OursGetLevelSave, so the two loops owe the same result.
            sum += save.BestCompletionTime + (save.HasCompletedPacfistRun ? 1.0f : 0.0f);
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(OursGetLevelSave);
BENCHMARK(HandParseWithOrderedJson);

}  // namespace

void bench::PrintRatios(const Times& times) {
    std::printf("\nratio ours/peer (lower is better)\n");
    if (const auto r = Ratio(times.Best("OursGetLevelSave"), times.Best("HandParseWithOrderedJson")))
        std::printf("  %-48s %.2f  (target <= 2.0)\n", "GetLevelSave x40 / hand parse with ordered_json", *r);
}
