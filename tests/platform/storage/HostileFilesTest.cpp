// Files a careless or hostile player might hand the game: each must load what it can, say
// what it could not, and never crash, hang, lose other data or write where it should not.
#include <gtest/gtest.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/SceneFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/testing.h"
#include "platform/scene/Clone.h"
#include "platform/scene/testing.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/testing.h"
#include "tests/platform/storage/TempFolder.h"

namespace hostile_test {

using namespace engine;

// Feeds damaged, oversized and oddly encoded scene and preference files to the loaders, then adds
// planted links, locked folders and quit signals, and checks both the result and the log. Scene
// cases go through Parse and Build into a Harness scene, where the fields of a Knob show what was
// read. Preference cases run on a store in memory or on real files in a temporary folder. A log
// capture is opened before the actions whose messages a test counts. Tests that need a second
// process fork one, and the log test runs its own program again.
class Knob : public Behaviour {
    ENGINE_TYPE(Knob, Behaviour, "Test.Hostile.Knob");

public:
    float volume = 0.5f;
    float gain = 1;
    int32_t steps = 4;
};

ENGINE_DESCRIBE(Knob) {
    ENGINE_FIELD(volume).Range(0, 1);
    ENGINE_FIELD(gain);
    ENGINE_FIELD(steps).Range(0, 10);
}

}  // namespace hostile_test

namespace {

using namespace engine;
using hostile_test::Knob;
namespace fs = std::filesystem;
using Entry = PreferenceStore::Entry;

// Runs `work` on a thread with a phone main thread's stack.
void RunWithStack(size_t bytes, const std::function<void()>& work) {
    // The stack size has to be set through pthread attributes, because std::thread has no setting
    // for it.
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer that pthread_create takes,
    // so the work travels through the void pointer. Only its address is passed; the join below
    // keeps the caller's function alive until the thread is done.
    auto body = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// At 100000 levels, 1048576 bytes leave about ten bytes a level, so a walk that calls itself once
// per object cannot fit.
constexpr size_t kPhoneStack = 1 << 20;

// Objects 1..n, each the child of the one before, in the writer's order or reversed.
std::string Chain(int n, bool reversed) {
    std::string s = "{\"objects\":[";
    for (int k = 0; k < n; ++k) {
        // For n = 3 the ids run 1, 2, 3 with parents 0, 1, 2, or 3, 2, 1 with parents 2, 1, 0 when
        // reversed. Ids start at 1, so parent 0 matches no object and object 1 becomes the root.
        const int i = reversed ? n - k : k + 1;
        if (k) s += ',';
        s += "{\"id\":" + std::to_string(i) + ",\"name\":\"n\",\"parent\":" + std::to_string(i - 1) + "}";
    }
    return s + "]}";
}

size_t ChainDepth(const SceneObject& root) {
    size_t depth = 1;
    // The walk stops at a transform with no child or with several, so a count equal to the chain's
    // length also shows that nothing branched. It is a loop because it runs on the small stack
    // too.
    for (const Transform* t = &root.GetTransform(); t->ChildCount() == 1; t = &t->Child(0)) ++depth;
    return depth;
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character further on, so overlapping matches would count; the quoted
    // key searched for below cannot overlap itself.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(HostileFiles, DeepChainsLoadWriteCloneAndDestroyOnAPhoneStack) {
    constexpr int kDepth = 100000;
    RunWithStack(kPhoneStack, [&] {
        // Created inside the work, so that tearing the scene down also happens on the small stack.
        engine::testing::Harness h;
        // Children listed before their parents build the same chain.
        for (bool reversed : {true, false}) {
            auto data = SceneFile::Parse(Chain(kDepth, reversed), "deep.scene");
            ASSERT_NE(data, nullptr);
            auto roots = SceneFile::Build(*data, h.StartingScene());
            ASSERT_EQ(roots.size(), 1u);
            SceneObject* root = roots[0].TryGet();
            EXPECT_EQ(ChainDepth(*root), static_cast<size_t>(kDepth));
            // The reversed pass checks only building and destroying; the pose, writing and cloning
            // checks run once, on the chain in the writer's order.
            if (reversed) {
                DestroyNow(Ref<Object>(root));
                continue;
            }
            // The deepest object's world pose reads through the whole chain.
            const Transform* tip = &root->GetTransform();
            while (tip->ChildCount()) tip = &tip->Child(0);
            // Only the root moves, so the tip reads x = 1 only if the change passes through every
            // link between them.
            root->GetTransform().SetLocalPosition({1, 0, 0});
            EXPECT_EQ(tip->Position().x, 1.0f);
            // Every object is written once, with its parent.
            SceneObject* written[] = {root};
            const std::string out = SceneFile::Write(written);
            // The count is kDepth and not kDepth - 1, so the root's record carries the key as
            // well.
            EXPECT_EQ(Occurrences(out, "\"parent\""), static_cast<size_t>(kDepth));
            SceneObject& copy = Clone(*root);
            EXPECT_EQ(ChainDepth(copy), static_cast<size_t>(kDepth));
            EXPECT_NE(root->FindInChildren<Transform>(), nullptr);
            DestroyNow(Ref<Object>(&copy));
            DestroyNow(Ref<Object>(root));
        }
        // Re-parenting one object at a time under the deepest builds the same chain; the
        // cycle check does not climb the whole chain each time.
        SceneObject& top = SceneObject::Create("top");
        Transform* deepest = &top.GetTransform();
        // Starts at 1 because top is already the first object of the chain.
        for (int i = 1; i < kDepth; ++i) {
            Transform& t = SceneObject::Create("n").GetTransform();
            t.SetParent(deepest, KeepWorld::Yes);
            deepest = &t;
        }
        EXPECT_EQ(ChainDepth(top), static_cast<size_t>(kDepth));
        // The one request that must be refused: the root under its own deepest descendant, the
        // longest cycle this chain allows.
        EXPECT_THROW(top.GetTransform().SetParent(deepest, KeepWorld::No), ArgumentError);
        DestroyNow(Ref<Object>(&top));
    });
}

// ---- scene files --------------------------------------------------------------------

std::string KnobScene(const std::string& fields, const std::string& extra = "") {
    // The fields are spliced in as raw text, so a case can write numbers such as 1e999 that no C++
    // float or double could supply.
    return R"({"objects":[{"id":1,"name":"K")" + extra + R"(,"components":[{"id":2,"type":"Test.Hostile.Knob","fields":{)" +
           fields + "}}]}]}";
}

std::string WideFields(int unknown) {
    std::string s = "\"volume\":0.25";
    // For unknown = 2 this gives volume, then f0 and f1. The one known field comes first, and its
    // value must still be read when the rest are refused.
    for (int i = 0; i < unknown; ++i) s += ",\"f" + std::to_string(i) + "\":" + std::to_string(i);
    return s;
}

struct SceneCase {
    const char* name;
    std::string text;
    // Error lines, each after "t.scene: "; a line ending in '*' is matched as a prefix.
    std::vector<std::string> errors;
    // Checks the knob (absent when the file does not load).
    std::function<void(const Knob&, const SceneObject&)> check;
};

TEST(HostileFiles, SceneFilesLoadWhatTheyCanAndSayWhereTheRestWent) {
    const std::string knob = "object 1 \"K\", component Test.Hostile.Knob.";
    std::vector<std::string> wide;
    // The prefix ends in a dot for messages about one field; an unknown field is reported against
    // the component, so the dot is cut off.
    for (int i = 0; i < 10; ++i) wide.push_back(knob.substr(0, knob.size() - 1) + ": Test.Hostile.Knob has no field *");
    // Of the 10000 unknown fields, ten get a line of their own and one line sums up the other
    // 9,990, so a wide file cannot flood the log.
    wide.push_back("… and 9,990 more like *");
    const SceneCase cases[] = {
        {"wide component", KnobScene(WideFields(10000)), wide,
         [](const Knob& k, const SceneObject&) { EXPECT_EQ(k.volume, 0.25f); }},
        {"NaN in a range", KnobScene(R"("volume":"NaN","gain":"NaN")"),
         {knob + "volume: NaN is not a number in the range 0..1; the value is kept"},
         [](const Knob& k, const SceneObject&) {
             // NaN compares false with both limits, so there is no nearer end to clamp to, and the
             // field stays at its initial 0.5.
             EXPECT_EQ(k.volume, 0.5f);
             EXPECT_TRUE(std::isnan(k.gain));  // no range: NaN is a value like any other
         }},
        {"beyond the ranges", KnobScene(R"("volume":7,"steps":-3,"gain":1e39)"),
         {knob + "volume: 7 is outside the range 0..1; clamped to 1",
          knob + "steps: -3 is outside the range 0..10; clamped to 0",
          knob + "gain: 1E+39 is beyond the range of System.Single; read as Infinity"},
         [](const Knob& k, const SceneObject&) {
             EXPECT_EQ(k.volume, 1.0f);
             EXPECT_EQ(k.steps, 0);
             // 1e39 fits a double but lies beyond the largest float, about 3.4e38, so the message
             // can quote it. In the next case -1e999 is beyond the double range too, and the
             // message gives no number.
             EXPECT_EQ(k.gain, std::numeric_limits<float>::infinity());
         }},
        {"beyond the double range", KnobScene(R"("gain":-1e999)"),
         {knob + "gain: the number is beyond the range of System.Single; read as -Infinity"},
         [](const Knob& k, const SceneObject&) { EXPECT_EQ(k.gain, -std::numeric_limits<float>::infinity()); }},
        {"whole numbers written with a fraction",
         R"({"objects":[{"id":1.0,"name":"K","layer":2.0,"components":[{"id":2.0,"type":"Test.Hostile.Knob","fields":{"steps":3.0}}]}]})",
         {},
         [](const Knob& k, const SceneObject& o) {
             EXPECT_EQ(k.steps, 3);
             EXPECT_EQ(o.Layer(), 2);
         }},
        {"syntax error", "{\"objects\":[\n  {\"id\":1,}\n]}", {"not JSON: line 2, column 11: *"}, nullptr},
        {"trailing bytes", "{\"objects\":[]} {}", {"not JSON: line 1, column 16: *"}, nullptr},
        {"a NUL byte", std::string("{\"objects\":[]}\0{\"objects\":[{}]}", 31),
         {"not JSON: line 1, column 15: a NUL byte, which JSON text cannot hold"}, nullptr},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene and a new capture for each case, so that one case's objects and errors are
        // not counted in the next.
        engine::testing::Harness h;
        engine::testing::ScopedLogCapture log;
        // The string carries its own length, so the case with the NUL byte keeps all 31 bytes; its
        // first object takes 14 columns, which puts the NUL at column 15.
        auto data = SceneFile::Parse(c.text, "t.scene");
        std::vector<Ref<SceneObject>> roots;
        if (data) roots = SceneFile::Build(*data, h.StartingScene());
        const auto errors = log.Messages(LogLevel::Error);
        // This has to stop the test on a mismatch, since the loop below indexes both lists with
        // one counter.
        ASSERT_EQ(errors.size(), c.errors.size()) << (errors.empty() ? "" : errors.back());
        for (size_t i = 0; i < errors.size(); ++i) {
            const std::string want = "t.scene: " + c.errors[i];
            if (want.back() == '*')
                EXPECT_EQ(errors[i].substr(0, want.size() - 1), want.substr(0, want.size() - 1));
            else
                EXPECT_EQ(errors[i], want);
        }
        // The check doubles as the expected outcome: a case without one must fail to parse, and a
        // case with one must give data.
        ASSERT_EQ(data != nullptr, c.check != nullptr);
        if (!c.check) continue;
        ASSERT_EQ(roots.size(), 1u);
        const Knob* k = roots[0]->Get<Knob>();
        ASSERT_NE(k, nullptr);
        c.check(*k, *roots[0]);
    }
}

// ---- preference files ----------------------------------------------------------------

std::string WidePreferences(int n) {
    std::string s = R"({"version":1,"entries":{)";
    for (int i = 0; i < n; ++i) {
        // Each value equals its key's number, so n = 2 gives k0 with 0 and k1 with 1, and a test
        // can tell what any key should hold.
        const std::string number = std::to_string(i);
        if (i) s += ',';
        s += "\"k";
        s += number;
        s += "\":{\"int\":";
        s += number;
        s += '}';
    }
    return s + "}}";
}

struct PreferenceCase {
    const char* name;
    std::string text;
    std::map<std::string, Entry> kept;  // a sample of what must read back
    // Needed beside the sample: the wide case compares two values but must load all 20000 entries.
    size_t entries;                     // how many entries load
    bool setAside;
    std::vector<std::string> warnings;  // substrings, one line each
    std::vector<std::string> errors;
    const char* backup;  // the backup kept before the first write, if any
};

TEST(HostileFiles, PreferenceFilesKeepEveryEntryTheyCan) {
    // The entry n is dropped on load, so writing the store back would lose it. That is why the
    // backup must hold this text unchanged.
    const std::string newer = R"({"version":7,"entries":{"a":{"int":1},"n":{"colour":[1,0,0]},"s":{"string":"x"}},"extra":1})";
    const PreferenceCase cases[] = {
        {"bad entries", R"({"version":1,"entries":{"a":{"int":1},"b":{"bool":true},"c":{"string":"x"},"d":{"int":1e10},"e":3}})",
         {{"a", 1}, {"c", std::string("x")}}, 2, false,
         {"the entry \"b\" is of an unknown kind \"bool\"; it is dropped", "the entry \"d\" holds no 32-bit integer",
          "the entry \"e\" is not {"},
         {}, nullptr},
        {"a newer version", newer, {{"a", 1}, {"s", std::string("x")}}, 2, false,
         {"written by a newer version (format 7)", "the entry \"n\" is of an unknown kind \"colour\""}, {}, "version-7"},
        {"wide", WidePreferences(20000), {{"k0", 0}, {"k19999", 19999}}, 20000, false, {}, {}, nullptr},
        {"trailing bytes", R"({"version":1,"entries":{"a":{"int":1}}}x)", {}, 0, true, {},
         {"preferences: not JSON: line 1, column 40", "not readable"}, nullptr},
        {"an invalid UTF-8 key", "{\"version\":1,\"entries\":{\"\xff\":{\"int\":1}}}", {}, 0, true, {},
         {"preferences: not JSON: line 1, column 26", "not readable"}, nullptr},
    };
    for (const PreferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::ScopedLogCapture log;
        engine::testing::ScopedMemoryPreferences prefs;
        // Must come before the first Preferences call, because that call is what loads the text.
        prefs.State().text = c.text;
        EXPECT_FALSE(Preferences::Has("absent"));  // reads the text
        for (const auto& [key, value] : c.kept) {
            // The stored type picks the overload of Get. The fallbacks, -1 and an empty string,
            // equal none of the kept values, so a missing entry fails instead of matching by
            // chance.
            if (const auto* i = std::get_if<int32_t>(&value))
                EXPECT_EQ(Preferences::Get(key, -1), *i) << key;
            else
                EXPECT_EQ(Preferences::Get(key, ""), std::get<std::string>(value)) << key;
        }
        // Text that is not JSON at all is set aside whole, and its case then loads 0 entries; a
        // single bad entry costs only itself.
        EXPECT_EQ(prefs.State().setAside, c.setAside ? 1u : 0u);
        const auto warnings = log.Messages(LogLevel::Warning);
        const auto errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(warnings.size(), c.warnings.size()) << (warnings.empty() ? "" : warnings.back());
        ASSERT_EQ(errors.size(), c.errors.size()) << (errors.empty() ? "" : errors.back());
        for (size_t i = 0; i < warnings.size(); ++i) EXPECT_NE(warnings[i].find(c.warnings[i]), std::string::npos) << warnings[i];
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];

        // The first write keeps the newer file first; later ones do not touch the backup.
        Preferences::Set("written", 1);
        ASSERT_TRUE(Preferences::Flush());
        if (c.backup) {
            ASSERT_EQ(prefs.State().backups.size(), 1u);
            EXPECT_EQ(prefs.State().backups[c.backup], c.text);
        } else {
            EXPECT_TRUE(prefs.State().backups.empty());
        }
        Preferences::Set("written", 2);
        ASSERT_TRUE(Preferences::Flush());
        EXPECT_EQ(prefs.State().backups.size(), c.backup ? 1u : 0u);
        const auto reread = PreferenceStore::Parse(*prefs.Text());
        ASSERT_TRUE(reread.has_value());
        // The extra entry is the one written above; setting it twice still makes one key. In the
        // first case that is 2 + 1 = 3, so the three dropped entries have not come back.
        EXPECT_EQ(reread->size(), c.entries + 1);
    }
}

TEST(HostileFiles, KeysAndTextsThatAreNotUtf8AreRefused) {
    engine::testing::ScopedLogCapture log;
    engine::testing::ScopedMemoryPreferences prefs;
    // Two keys that would both become U+FFFD in the file.
    Preferences::Set("\xff", 1);
    Preferences::Set("\xfe", 2);
    Preferences::Set("name", "caf\xe9");
    Preferences::Set("ok \xef\xbf\xbd", 3);  // a real U+FFFD is fine
    // Two keys and one text are refused. The bytes ff and fe occur nowhere in UTF-8, and e9 opens
    // a three-byte sequence that the text cuts short.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("must be valid UTF-8"));
    EXPECT_FALSE(Preferences::Has("\xff"));
    EXPECT_FALSE(Preferences::Has("name"));
    ASSERT_TRUE(Preferences::Flush());
    // Throws away what is in memory, so the read below proves that the key survived the trip
    // through the written text.
    prefs.Reload();
    EXPECT_EQ(Preferences::Get("ok \xef\xbf\xbd", 0), 3);
}

// ---- files on disk --------------------------------------------------------------------

// A folder of its own inside the test program's private home.
class Folder : public storage_test::TempFolder {
public:
    Folder() : TempFolder(std::getenv("HOME")) {}
};

std::string Read(const fs::path& p) { return storage_test::ReadFile(p); }

// The stream is a temporary, so the file is flushed and closed by the end of the statement and the
// next line can read it.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; }

// Restores an environment variable when it goes out of scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    // Empty means the variable was not set, which is not the same as set to an empty string; the
    // destructor unsets it only in the first case.
    std::optional<std::string> old_;
};

TEST(HostileFiles, WithoutHomeTheFoldersAreTheUsersOwnNeverATemporaryFolder) {
    const struct passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    // With these unset, the data and state folders have to be derived from the home directory,
    // which is what the loop varies.
    const ScopedEnv data("XDG_DATA_HOME", nullptr), state("XDG_STATE_HOME", nullptr);
    // The cast gives the list a single element type; a bare nullptr beside string literals would
    // not compile. Unset, empty and relative homes must all fall back to the user database.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        const ScopedEnv h("HOME", home);
        EXPECT_EQ(paths::HomeDirectory(), fs::path(pw->pw_dir));
        EXPECT_EQ(paths::DataDirectory(), fs::path(pw->pw_dir) / ".local/share" / paths::ProductFolder());
        EXPECT_FALSE(paths::StateDirectory().string().starts_with(fs::temp_directory_path().string()));
    }
}

TEST(HostileFiles, PreferenceWritesFollowNoLinkAndMakePrivateFolders) {
    Folder dir;
    const fs::path victim = dir.Path() / "victim";
    Write(victim, "precious");
    const fs::path file = dir.Path() / "data" / "preferences.json";
    {
        PreferenceStore store(std::make_unique<FilePreferenceStorage>(file));
        store.Set("a", 1);
        ASSERT_TRUE(store.Flush());
    }
    // The data folder did not exist before the flush, so its mode 0700 and the file's 0600 are the
    // store's doing.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Links planted at the file and at the temporary names this process would use next.
    fs::remove(file);
    fs::create_symlink(victim, file);
    // The number in the next temporary name is not known here, so links are planted at 0 to 63.
    for (int n = 0; n < 64; ++n)
        fs::create_symlink(victim, file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    engine::testing::ScopedLogCapture log;
    PreferenceStore store(std::make_unique<FilePreferenceStorage>(file));
    store.Set("b", 2);
    // Either result is accepted. A flush that finds a free name replaces the link, and one that
    // finds none reports the existing file; in both the link's target must be unchanged.
    const bool flushed = store.Flush();
    EXPECT_EQ(Read(victim), "precious");
    if (flushed) {
        EXPECT_FALSE(fs::is_symlink(file));  // the link itself was replaced
        EXPECT_EQ(PreferenceStore::Parse(Read(file))->count("b"), 1u);
    } else {
        EXPECT_TRUE(log.Contains("File exists"));
    }
}

// The log opens once per process, so the writing side is this test run again, alone.
TEST(HostileFiles, TheLogFollowsNoLinkAndSaysWhyItCannotOpen) {
    // The variable tells the two roles of this test apart. The second run writes one line and
    // returns before the fork, so it does not start a third.
    if (const char* state = std::getenv("HOSTILE_LOG_STATE")) {
        // The test program gave this run its own home; the log goes where the parent said.
        ::setenv("XDG_STATE_HOME", state, 1);
        // The sinks come on only after the folder is set, because the log has a single chance to
        // open its file.
        Log::SetDefaultSinksEnabled(true);
        Log::Error("a line for the log");
        return;
    }
    Folder dir;
    const fs::path victim = dir.Path() / "victim";
    Write(victim, "precious");
    const fs::path stateHome = dir.Path() / "state";
    fs::create_directories(stateHome / paths::ProductFolder());
    fs::create_symlink(victim, stateHome / paths::ProductFolder() / "game.log");
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::setenv("HOSTILE_LOG_STATE", stateHome.c_str(), 1);
        ::execl("/proc/self/exe", "test", "--gtest_filter=HostileFiles.TheLogFollowsNoLinkAndSaysWhyItCannotOpen",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string said;
    char buffer[512];
    // The read returns 0 only when no write end is open, so the parent had to close its own copy
    // first or this loop would never end. Reading before the wait also keeps the child from
    // blocking on a full pipe.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A status of 127 would mean that the program could not be started again. Zero also says that
    // the second run passed as a test.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_NE(said.find("Could not open the log file"), std::string::npos) << said;
    // This is the system's text for ELOOP, which an open that refuses links gives when the last
    // part of the path is one.
    EXPECT_NE(said.find("Too many levels of symbolic links"), std::string::npos) << said;
}

TEST(HostileFiles, UnreadableAndUnwritableFoldersSayWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    Folder dir;
    const fs::path locked = dir.Path() / "locked";
    fs::create_directories(locked);
    Write(locked / "preferences.json", WidePreferences(3));
    // The file keeps its own permissions; closing the folder alone stops both reading it and
    // creating a temporary file beside it.
    fs::permissions(locked, fs::perms::none);
    engine::testing::ScopedLogCapture log;
    {
        PreferenceStore store(std::make_unique<FilePreferenceStorage>(locked / "preferences.json"));
        EXPECT_FALSE(store.Has("k0"));
        store.Set("k0", 5);
        // The store holds only k0 after the failed read, so a flush that succeeded would replace
        // three entries with one.
        EXPECT_FALSE(store.Flush());
    }
    // Must come before the last check, which reads the file again, and before the temporary folder
    // is removed.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(log.Contains("Could not read the preference file " + (locked / "preferences.json").string() +
                             ": Permission denied"));
    EXPECT_TRUE(log.Contains("Permission denied"));
    // What was stored is still there.
    EXPECT_EQ(PreferenceStore::Parse(Read(locked / "preferences.json"))->size(), 3u);
}

TEST(HostileFiles, StaleTemporaryFilesGoAtLoadAndLiveOnesStay) {
    Folder dir;
    const fs::path file = dir.Path() / "preferences.json";
    Write(file, WidePreferences(2));
    // The child exits at once and is reaped below, which yields the id of a process that has
    // ended.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const fs::path stale = file.string() + ".tmp-" + std::to_string(gone) + "-0";
    const fs::path legacy = file.string() + ".tmp";
    // The parent process is still running, so its id plays the part of another live game.
    const fs::path live = file.string() + ".tmp-" + std::to_string(::getppid()) + "-0";
    for (const fs::path& p : {stale, legacy, live}) Write(p, "partial");
    PreferenceStore store(std::make_unique<FilePreferenceStorage>(file));
    // Reading a value makes sure the file has been loaded before the folder is inspected, since
    // loading is what clears the leftovers.
    EXPECT_EQ(store.Get("k1", 0), 1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(legacy));
    EXPECT_TRUE(fs::exists(live));  // another running game's write in progress
}

// A quit signal during a long load or flush ends the process at once; the file stays whole.
TEST(HostileFiles, AQuitSignalDuringALongFlushEndsTheProcessAndKeepsTheFileWhole) {
    Folder dir;
    const fs::path file = dir.Path() / "preferences.json";
    // The many entries make each load and flush slow, so that a signal is likely to arrive in the
    // middle of one.
    Write(file, WidePreferences(30000));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // Installed after the fork, so the test program's own signal handling is untouched.
        QuitSignals::Install();
        Log::SetDefaultSinksEnabled(false);
        for (int32_t n = 0;; ++n) {
            // Loading and flushing are nearly all the loop's time; between them a signal
            // would only be noted, and the parent sends another.
            PreferenceStore store(std::make_unique<FilePreferenceStorage>(file));
            store.Set("k0", n);
            store.Flush();
            // The byte goes out after one whole round, so the handlers are in place and the file
            // has been rewritten before the parent sends a signal.
            if (n == 0) {
                [[maybe_unused]] const ssize_t w = ::write(ready[1], "x", 1);
                ::close(ready[1]);
            }
        }
    }
    ::close(ready[1]);
    char byte = 0;
    // If the child died before writing, its end of the pipe closes and the read returns 0, so the
    // test fails here instead of hanging.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    int status = 0;
    bool ended = false;
    // SIGTERM and SIGINT alternate, 100 ms apart, for about ten seconds at most. With WNOHANG the
    // wait returns 0 while the child still runs, so only its end stops the loop early.
    for (int attempt = 0; attempt < 100 && !ended; ++attempt) {
        ::kill(child, attempt % 2 ? SIGINT : SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ended = ::waitpid(child, &status, WNOHANG) == child;
    }
    // The child's loop has no end of its own, so it must be killed and reaped before the assertion
    // below leaves the test.
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended) << "the quit signals were ignored";
    // The child must exit by itself and not be killed by the signal; the status is then 128 + 15 =
    // 143 for SIGTERM or 128 + 2 = 130 for SIGINT.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(WEXITSTATUS(status) == 128 + SIGTERM || WEXITSTATUS(status) == 128 + SIGINT) << WEXITSTATUS(status);
    engine::testing::ScopedLogCapture log;
    PreferenceStore store(std::make_unique<FilePreferenceStorage>(file));
    // The child changes only k0, so every other key should be as first written. A file cut short
    // would not parse, which would lose this key and log an error.
    EXPECT_TRUE(store.Has("k29999"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
