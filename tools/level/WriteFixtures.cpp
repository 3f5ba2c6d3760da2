// Writes the named fixture levels as scene files: write_level_fixtures [assets folder].
// Uses the game's role types, so it writes only once the game registers them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AllTypes.h"
#include "platform/scene/Scene.h"
#include "tools/level/Fixtures.h"
#include "tools/level/LevelScene.h"

int main(int argc, char** argv) {
    RegisterAllTypes();
    const std::filesystem::path assets = argc > 1 ? argv[1] : "assets";
    const std::filesystem::path folder = assets / "Levels";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const LevelTools::Fixture& f : LevelTools::Fixtures()) {
        const engine::Scene scene = engine::Scenes::Create(f.name);
        engine::Scenes::SetActive(scene);
        const LevelTools::BuiltLevel level = LevelTools::BuildLevel(f.make());
        const std::filesystem::path path = folder / (f.name + ".scene");
        if (LevelTools::SaveLevel(level, path))
            std::printf("wrote %s\n", path.string().c_str());
        else
            ++failures;
        engine::Scenes::Unload(scene);
    }
    return failures == 0 ? 0 : 1;
}
