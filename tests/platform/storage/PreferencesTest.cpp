/*
 * Tests a typed key-value preference store over two kinds of storage: one in memory, reached
 * through the static Preferences functions while a ScopedMemoryPreferences is alive, and a real
 * file under a PreferenceStore that the test builds itself. Edits live in memory until Flush
 * writes them as JSON text. To prove that something was stored, a test flushes first and then
 * reloads, or opens a second store on the same file, so the answer cannot come from the memory of
 * the first. The last test does this across processes, with a forked child as the writer and its
 * parent as the reader.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>
#include <thread>

#include "platform/math/Random.h"
#include "platform/core/testing.h"
#include "platform/reflect/JsonCodec.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/testing.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

using storage_test::ReadFile;

// In memory when the machine offers it: the kills then land inside writes, not in fsync.
class TempDir : public storage_test::TempFolder {
public:
    TempDir() : TempFolder(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") {}
};

// The reads before the first Flush are answered from memory. After Reload the same kind of reads
// go through the stored text, so a value lost in writing or parsing shows up only in that second
// group.
TEST(Preferences, TypedValuesDefaultsAndDeletion) {
    engine::testing::ScopedMemoryPreferences prefs;
    const std::string odd = "Achievement_Beat a level in under 45 seconds";
    Preferences::Set(odd, "{\"Progress\":1}");
    Preferences::Set("Save_Level 1+Level 1 Extra", 3);
    Preferences::Set("MouseSensitivity", 0.25f);
    // Path separators in a key carry no meaning. The key must come back unchanged after the reload
    // below, like the one in Cyrillic letters.
    Preferences::Set("../../etc/passwd", "not a path");
    Preferences::Set("ключ", -7);

    // The type of the default selects the type that is read: "" asks for a string, 0 for an int
    // and 1.0f for a float.
    EXPECT_EQ(Preferences::Get(odd, ""), "{\"Progress\":1}");
    EXPECT_EQ(Preferences::Get("Save_Level 1+Level 1 Extra", 0), 3);
    EXPECT_EQ(Preferences::Get("MouseSensitivity", 1.0f), 0.25f);
    EXPECT_EQ(Preferences::Get("ключ", 0), -7);
    // A read of another type, or of a missing key, gives the default.
    EXPECT_EQ(Preferences::Get("MouseSensitivity", 5), 5);
    // Even int to float is not converted: the stored 3 read as a float gives the default 2.5, not
    // 3.0.
    EXPECT_EQ(Preferences::Get("Save_Level 1+Level 1 Extra", 2.5f), 2.5f);
    EXPECT_EQ(Preferences::Get("Save_Level 1+Level 1 Extra", "dflt"), "dflt");
    EXPECT_EQ(Preferences::Get("missing", 9), 9);
    // Setting another type replaces the value.
    Preferences::Set("MouseSensitivity", "high");
    EXPECT_EQ(Preferences::Get("MouseSensitivity", 1.0f), 1.0f);
    EXPECT_EQ(Preferences::Get("MouseSensitivity", ""), "high");

    EXPECT_TRUE(Preferences::Has(odd));
    Preferences::Delete(odd);
    EXPECT_FALSE(Preferences::Has(odd));
    // Deleting a key that was never set has to pass without effect.
    Preferences::Delete("never there");
    EXPECT_EQ(prefs.FlushCount(), 0u);  // nothing is written before a flush

    ASSERT_TRUE(Preferences::Flush());
    prefs.Reload();
    EXPECT_EQ(Preferences::Get("ключ", 0), -7);
    EXPECT_EQ(Preferences::Get("../../etc/passwd", ""), "not a path");
    // This key was set and deleted before the first flush, so the stored text must not bring it
    // back.
    EXPECT_FALSE(Preferences::Has(odd));

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::Has("ключ"));
    // DeleteAll is an edit like the others and reaches the storage with the next Flush. Without
    // this flush and reload the test would show no more than that memory was cleared.
    ASSERT_TRUE(Preferences::Flush());
    prefs.Reload();
    EXPECT_FALSE(Preferences::Has("ключ"));
}

// FlushCount counts successful writes, not calls of Flush, so it tells a flush that found nothing
// to do from one that wrote.
TEST(Preferences, FlushWritesOnlyChangesAndRetriesAfterAFailure) {
    engine::testing::ScopedMemoryPreferences prefs;
    // With no edits pending, Flush reports success and does not touch the storage.
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_EQ(prefs.FlushCount(), 0u);
    Preferences::Set("a", 1);
    Preferences::Flush();
    Preferences::Flush();
    // Two calls but one write: the first leaves nothing pending for the second.
    EXPECT_EQ(prefs.FlushCount(), 1u);
    Preferences::Set("a", 1);  // same value: nothing changed
    Preferences::Flush();
    EXPECT_EQ(prefs.FlushCount(), 1u);

    // A failed write must keep the edit pending. No Set follows the failure, so the next Flush can
    // only write 2 if the store still remembers that it owes it. The failed attempt is not
    // counted, which takes the count from 1 to 2.
    prefs.State().failWrites = true;
    Preferences::Set("a", 2);
    EXPECT_FALSE(Preferences::Flush());
    prefs.State().failWrites = false;
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_EQ(prefs.FlushCount(), 2u);
    // Memory holds 2 whether or not it was written; reloading makes the next read depend on the
    // stored text.
    prefs.Reload();
    EXPECT_EQ(Preferences::Get("a", 0), 2);
}

// The file is written as text directly; it must be the JSON a reader expects, laid out as
// nlohmann lays it out (one tab per level), with every kind of character escaped.
TEST(Preferences, StoredTextIsNlohmannsLayoutOfTheEntries) {
    engine::testing::ScopedMemoryPreferences prefs;
    // An empty store still writes the version and an empty entries object. The arguments of dump
    // are an indent of one and the tab as the character to indent with.
    EXPECT_EQ(Preferences::Store().Serialize(), detail::ParseJson(R"({"version":1,"entries":{}})").dump(1, '\t'));
    // The nul is appended as a char because building a string from a literal stops at the first
    // nul, which would drop it and all that follows.
    const std::string odd = std::string("quote\" back\\ tab\t nl\n cr\r bell\x07 nul") + '\0' + " é 官";
    // The same text serves as key and value, so both have to be escaped.
    Preferences::Set(odd, odd);
    Preferences::Set("f", 0.1f);
    Preferences::Set("i", -3);
    Preferences::Set("inf", std::numeric_limits<float>::infinity());
    // Numbers in each of dump's forms: fixed, exponent, negative zero, words.
    const float floats[] = {-0.0f, 1e-45f, 3.4028235e38f, 1e20f, 1e-5f, 100.0f, 16777216.0f, 123.456f,
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // The keys are n0 to n9, one for each form in the array.
    for (size_t i = 0; i < std::size(floats); ++i) Preferences::Set(std::string("n").append(std::to_string(i)), floats[i]);
    const std::string text = Preferences::Store().Serialize();
    const detail::Json parsed = detail::ParseJson(text);
    ASSERT_TRUE(parsed.is_object()) << text;
    // Parsing and dumping again gives the same bytes only if whitespace, escapes and number forms
    // were already those of dump.
    EXPECT_EQ(parsed.dump(1, '\t'), text);
    // An entry is an object whose key names the type, as in {"string": ...}, {"float": ...} or
    // {"int": ...}. That is how the type survives next to the value.
    EXPECT_EQ(parsed["entries"][odd]["string"].get<std::string>(), odd);
    // The newline in the searched text proves that no digit follows 0.1. Widened to double, the
    // same float would print as 0.10000000149011612.
    EXPECT_NE(text.find("\"float\": 0.1\n"), std::string::npos) << text;
}

// Keys set, deleted and set again in any order, across writes and reloads: every read and
// every stored text agree with a plain map of the same edits, and the text lists the keys in
// order. The opening edits put new keys before, between and after the stored ones and after
// a deleted last one, and clear a store whose only entry was deleted and set again.
TEST(Preferences, EditsInAnyOrderMatchAMapAndAreStoredInKeyOrder) {
    engine::testing::ScopedMemoryPreferences prefs;
    std::map<std::string, int32_t> model;
    enum Op { kSet, kDelete, kDeleteAll, kFlush };
    // Makes one edit in both the store and the model, then compares the two for that key. The
    // value is what kSet stores; for kFlush its parity decides whether the store is reloaded. A
    // failed ASSERT returns from this lambda alone, so the caller has to look for it.
    const auto apply = [&](const std::string& key, Op op, int32_t value) {
        switch (op) {
            case kSet: Preferences::Set(key, value); model[key] = value; break;
            case kDelete: Preferences::Delete(key); model.erase(key); break;
            case kDeleteAll: Preferences::DeleteAll(); model.clear(); break;
            case kFlush: {
                ASSERT_TRUE(Preferences::Flush());
                // Nothing is written until something changed.
                const detail::Json stored = detail::ParseJson(prefs.Text().value_or(R"({"version":1,"entries":{}})"));
                std::vector<std::string> keys;
                for (const auto& [k, v] : stored["entries"].items()) keys.push_back(k);
                // The order is that of string comparison, so "k10" comes before "k2".
                EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
                // The store's own parser reads the text too, and its result is compared as a
                // whole, so an entry that should be gone is noticed as well as one that is
                // missing.
                const auto entries = PreferenceStore::Parse(stored.dump());
                ASSERT_TRUE(entries.has_value());
                std::map<std::string, int32_t> read;
                for (const auto& [k, v] : *entries) read[k] = std::get<int32_t>(v);
                ASSERT_EQ(read, model);
                // After an odd value the edits go on in the store that has just written, after an
                // even one in a store rebuilt from the text. The opening edits all pass 1 and so
                // never reload.
                if (value % 2 == 0) prefs.Reload();
                break;
            }
        }
        ASSERT_EQ(Preferences::Has(key), model.contains(key)) << key;
        const auto it = model.find(key);
        // The model never holds a negative value, which leaves -1 free to mean a missing key.
        ASSERT_EQ(Preferences::Get(key, -1), it == model.end() ? -1 : it->second) << key;
    };
    // Flush entries name "k", which is never set, so the check after them also covers a missing
    // key. After the first flush has stored k5 and k7, k1 goes before them, k6 between them and k9
    // after them; k9 is deleted and k8 takes the end. Before the final kDeleteAll only k1 is left,
    // itself deleted and set again.
    const std::pair<const char*, Op> opening[] = {{"k5", kSet},    {"k7", kSet},   {"k", kFlush}, {"k1", kSet},
                                                  {"k6", kSet},    {"k9", kSet},   {"k9", kDelete}, {"k8", kSet},
                                                  {"k7", kDelete}, {"k7", kSet},   {"k", kFlush}, {"k6", kDelete},
                                                  {"k5", kDelete}, {"k5", kSet},   {"k", kFlush}, {"k1", kDelete},
                                                  {"k1", kSet},    {"k5", kDelete}, {"k7", kDelete}, {"k8", kDelete},
                                                  {"k1", kDeleteAll}};
    for (const auto& [key, op] : opening) {
        SCOPED_TRACE(key);
        apply(key, op, 1);
    }
    // The fixed seed repeats the same sequence of edits in each run, so a failing step can be
    // reproduced by its number.
    Random::Seed(99);
    for (int32_t step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const int32_t roll = Random::Range(0, 100);
        // Of the rolls 0 to 99, 55 set, 40 delete, 4 flush and 1 clears everything. Many edits
        // therefore pile up between flushes.
        const Op op = roll < 55 ? kSet : roll < 95 ? kDelete : roll < 99 ? kFlush : kDeleteAll;
        // With about 150 keys over 3000 steps, a key comes up some 20 times, so deleting and
        // setting again happens often.
        apply(std::string("k").append(std::to_string(Random::Range(0, 150))), op, step);
        // Stops at the first mismatch; going on would repeat it for thousands of steps.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(Preferences, FloatsKeepTheirExactValueIncludingInfinities) {
    engine::testing::ScopedMemoryPreferences prefs;
    // Includes the smallest subnormal, 1e-45, and the largest finite float, the two ends where
    // printing or parsing with too little precision would give 0 or infinity.
    const float values[] = {0.1f, -0.0f, 1e-45f, 3.4028235e38f, std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    auto key = [](size_t i) { return std::string("f").append(std::to_string(i)); };
    for (size_t i = 0; i < std::size(values); ++i) Preferences::Set(key(i), values[i]);
    // The most negative int32_t has no positive counterpart, so it cannot be read as a positive
    // int32_t that is then negated.
    Preferences::Set("big", std::numeric_limits<int32_t>::min());
    ASSERT_TRUE(Preferences::Flush());
    prefs.Reload();
    for (size_t i = 0; i < std::size(values); ++i) {
        // The default 7.0 is none of the values, so a lost entry cannot pass for a stored one.
        const float back = Preferences::Get(key(i), 7.0f);
        EXPECT_EQ(back, values[i]);
        // -0.0 equals 0.0 in a comparison, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(back), std::signbit(values[i]));
    }
    EXPECT_EQ(Preferences::Get("big", 0), std::numeric_limits<int32_t>::min());
}

TEST(Preferences, ForeignOrCorruptTextIsSetAsideAndTheStoreStartsEmpty) {
    // Texts that are no preference file at all; bad entries in a good file are dropped one
    // by one instead (see the hostile files).
    const std::string bad[] = {"", "{", "[]", R"({"version":1})", R"({"version":0,"entries":{"a":{"int":1}}})",
                               R"({"version":"1","entries":{"a":{"int":1}}})",
                               R"({"version":1,"entries":[{"a":{"int":1}}]})",
                               std::string(R"({"version":1,"entries":{"a":{"int":1}}})") + '\0' + "{}"};
    // Most of these texts hold an entry "a" that looks fine, but have version 0, a version that is
    // a string, or an array of entries. The last one has a nul and more text after a complete
    // document, which a reader that stops at the nul would accept.
    for (const std::string& text : bad) {
        engine::testing::ScopedLogCapture log;
        engine::testing::ScopedMemoryPreferences prefs;
        // The text has to be in place before the first access, since that is when it is loaded and
        // judged.
        prefs.State().text = text;
        EXPECT_FALSE(Preferences::Has("a")) << text;
        EXPECT_EQ(prefs.State().setAside, 1u) << text;
        EXPECT_GE(log.Count(LogLevel::Error), 1u) << text;
        // A rejected text must not block the store: new values can still be set and written.
        Preferences::Set("b", 1);
        EXPECT_TRUE(Preferences::Flush());
    }
}

TEST(FilePreferences, AtomicFileInItsFolderAndCorruptFileMovedAside) {
    TempDir dir;
    // The folder "sub" does not exist yet, so the first Flush has to create it.
    const fs::path file = dir.Path() / "sub" / "preferences.json";
    {
        PreferenceStore store(std::make_unique<FilePreferenceStorage>(file));
        store.Set("Save_Player", "{}");
        store.Set("QualityLevel", 2);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_TRUE(fs::exists(file));
    // The write must leave nothing but the final file in the folder, in particular no temporary
    // one.
    for (const auto& e : fs::directory_iterator(file.parent_path())) EXPECT_EQ(e.path().filename(), "preferences.json");
    {
        PreferenceStore store(std::make_unique<FilePreferenceStorage>(file));
        EXPECT_EQ(store.Get("QualityLevel", 0), 2);
        EXPECT_EQ(store.Get("Save_Player", ""), "{}");
    }
    {
        // The unnamed stream closes at the end of this statement, so the cut-off JSON is on disk
        // before the next store opens it.
        std::ofstream(file, std::ios::trunc) << "{\"version\":1,\"entries\":{\"QualityLevel\":";
    }
    engine::testing::ScopedLogCapture log;
    PreferenceStore store(std::make_unique<FilePreferenceStorage>(file));
    EXPECT_FALSE(store.Has("QualityLevel"));
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
    // The broken file is moved, not copied: its old name is free again, and the bytes are found
    // unchanged under a name with a suffix.
    EXPECT_FALSE(fs::exists(file));
    int aside = 0;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        if (e.path().filename().string().starts_with("preferences.json.corrupt-")) {
            ++aside;
            EXPECT_EQ(ReadFile(e.path()), "{\"version\":1,\"entries\":{\"QualityLevel\":");
        }
    EXPECT_EQ(aside, 1);
    // The store that rejected the file goes on working and writes a new one under the original
    // name.
    store.Set("QualityLevel", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(fs::exists(file));
}

// A child flushes in a loop and is killed at random moments. Every kill leaves a file that
// reads back whole (a counter with the payload written with it), holding at least the last
// flush the child saw complete, and the next load leaves no temporary file behind.
TEST(FilePreferences, SurvivesBeingKilledDuringFlushes) {
    TempDir dir;
    const fs::path file = dir.Path() / "preferences.json";
    // Length and letter both follow from n, so a payload from another flush is recognised. For n =
    // 8 it is 2000 + 1 * 900 = 2900 times the letter 'i'. Lengths run from 2000 to 7400, so
    // successive files differ in size.
    auto payloadFor = [](int32_t n) { return std::string(static_cast<size_t>(2000 + (n % 7) * 900), char('a' + n % 26)); };
    Random::Seed(1234);
    // The counter found in the round before. The file is kept between rounds, so the counter may
    // never fall below it.
    int32_t last = -1;
    int sawProgress = 0;
    for (int round = 0; round < 100; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            PreferenceStore store(std::make_unique<FilePreferenceStorage>(file));
            // Carries on from the counter that the last killed child left behind. The loop has no
            // end of its own: the child leaves by _exit or by the kill.
            for (int32_t n = store.Get("counter", 0) + 1;; ++n) {
                store.Set("counter", n);
                store.Set("payload", payloadFor(n));
                // _exit skips the destructors and exit handlers inherited from the parent, which
                // could otherwise delete the shared folder or report test results twice. It also
                // means the child did not die by a signal, which the parent treats as a failure.
                if (!store.Flush()) ::_exit(1);
                // Each completed flush is reported; the first also starts the parent's clock.
                [[maybe_unused]] const ssize_t w = ::write(ready[1], &n, sizeof n);
            }
        }
        ::close(ready[1]);
        // The parent's write end has to be closed by now. While it is open the pipe never reports
        // its end, and the loop that drains it below would block forever.
        int32_t completed = -1;
        // Blocks until one flush is complete, so there is a whole file before any kill.
        ASSERT_EQ(::read(ready[0], &completed, sizeof completed), static_cast<ssize_t>(sizeof completed));
        // A random wait of up to about 2 ms spreads the kills over different points of the write.
        std::this_thread::sleep_for(std::chrono::microseconds(Random::Range(0, 2000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        // Drains the reports sent before the kill and keeps the newest. It may lag behind the
        // file: a child killed after flushing 41 but before reporting it leaves completed at 40
        // and 41 on disk. Hence the check below is "at least", not "equal".
        for (int32_t reported = 0; ::read(ready[0], &reported, sizeof reported) == sizeof reported;) completed = reported;
        ::close(ready[0]);

        engine::testing::ScopedLogCapture log;
        PreferenceStore store(std::make_unique<FilePreferenceStorage>(file));
        const int32_t n = store.Get("counter", -1);
        // An error in the log would mean that the file was found broken and set aside.
        ASSERT_EQ(log.Count(LogLevel::Error), 0u) << "round " << round;
        ASSERT_NE(n, -1) << "round " << round;
        ASSERT_GE(n, last) << "round " << round;
        ASSERT_GE(n, completed) << "round " << round;
        // Counter and payload were set separately but flushed together, so a file that mixes two
        // flushes fails here.
        ASSERT_EQ(store.Get("payload", ""), payloadFor(n)) << "round " << round;
        // Runs after the store has loaded, since it is the load that clears away what an
        // interrupted write left.
        for (const auto& e : fs::directory_iterator(dir.Path()))
            ASSERT_EQ(e.path().filename(), "preferences.json") << "round " << round;
        // Counts the rounds in which the stored counter moved on.
        if (n > last) ++sawProgress;
        last = n;
    }
    EXPECT_GT(sawProgress, 50);
}

}  // namespace
