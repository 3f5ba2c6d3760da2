// Scene files, templates and data assets from arbitrary text: never a crash, never a leak.
// The first byte picks what the rest is read as.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTypes.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Log.h"
#include "platform/scene/testing.h"

// Each run gets its own harness, and the first byte modulo 3 chooses the route: 0 builds a scene,
// 1 a template, 2 a data asset, so a first byte of 4 gives a template. Text that is refused simply
// ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetDefaultSinksEnabled(false);
        engine::TypeOf<fuzz::Part>();
        engine::TypeOf<fuzz::Settings>();
        return true;
    }();
    (void)quiet;
    // Without this, data[0] would be read from nothing and size - 1 would wrap round.
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::testing::Harness h;
    // A well-formed asset is present in each run, so generated text has something real to refer
    // to.
    engine::Assets::AddFile("Settings/Other.asset", R"({"type":"Fuzz.Settings","fields":{"volume":0.5}})");
    switch (data[0] % 3) {
        case 0:
            if (auto parsed = engine::SceneFile::Parse(text, "fuzz.scene")) {
                auto roots = engine::SceneFile::Build(*parsed, h.StartingScene());
                std::vector<engine::SceneObject*> raw;
                for (auto& r : roots)
                    if (r) raw.push_back(r.TryGet());
                const std::string written = engine::SceneFile::Write(raw);
                // Whatever Write makes of a built scene must parse again. The frame afterwards
                // runs the objects' own code on the generated values.
                if (!engine::SceneFile::Parse(written, "written.scene")) __builtin_trap();
                h.Frame({.unscaled = 0.125});
            }
            break;
        case 1:
            engine::Assets::AddFile("Parts/Fuzz.template", text);
            if (auto t = engine::Assets::Load<engine::Template>("Parts/Fuzz"))
                t->Instantiate({1, 2, 3}, engine::Quat::Identity());
            break;
        default:
            engine::Assets::AddFile("Settings/Fuzz.asset", text);
            engine::Assets::LoadAll<fuzz::Settings>();
            break;
    }
    return 0;
}
