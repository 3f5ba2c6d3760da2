// Every type named in the sources with a registration macro is found by name once the one
// registration entry has run (the test main runs it), so no folder forgets a type.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/reflect/Type.h"

namespace {

struct Declared {
    std::string name;
    std::string where;
};

std::vector<Declared> DeclaredTypes() {
    namespace fs = std::filesystem;
    // ENGINE_TYPE(T, Base, "Name"), ENGINE_TYPE_NO_MEMBERS(...), ENGINE_INTERFACE(T, "Name"),
    // ENGINE_ENUM(E, "Name", ...) and ENGINE_NESTED_ENUM(E, "Name", ...).
    const std::regex macro(
        R"(^\s*ENGINE_(TYPE|TYPE_NO_MEMBERS|INTERFACE|ENUM|NESTED_ENUM)\s*\([^"]*"([^"]+)\")");
    std::vector<Declared> out;
    for (const char* top : {"platform", "framework", "sound", "game", "frontend"}) {
        const fs::path base = fs::path(GAME_SOURCE_DIR) / top;
        if (!fs::exists(base)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (std::regex_search(line, m, macro))
                    out.push_back({m[2], fs::relative(entry.path(), GAME_SOURCE_DIR).string() + ":" +
                                             std::to_string(number)});
            }
        }
    }
    return out;
}

TEST(AllTypes, EveryDeclaredTypeIsRegistered) {
    const std::vector<Declared> declared = DeclaredTypes();
    ASSERT_GT(declared.size(), 50u) << "the source walk found too few types; is GAME_SOURCE_DIR right?";
    for (const Declared& d : declared)
        EXPECT_NE(engine::TypeRegistry::FindExact(d.name), nullptr) << d.name << " (" << d.where << ")";
}

TEST(AllTypes, NamesCarryTheirLayersPrefix) {
    const std::pair<const char*, const char*> prefixes[] = {
        {"platform/", "Engine."}, {"framework/", "Framework."}, {"sound/", "SoundManager."},
        {"game/", "Game."},       {"frontend/", "Game."}};
    for (const Declared& d : DeclaredTypes())
        for (const auto& [folder, prefix] : prefixes) {
            // A type in the global namespace (BlendMode) has no prefix.
            if (d.where.starts_with(folder) && d.name.find('.') != std::string::npos) {
                EXPECT_TRUE(d.name.starts_with(prefix))
                    << d.name << " (" << d.where << ") should start with " << prefix;
            }
        }
}

}  // namespace
