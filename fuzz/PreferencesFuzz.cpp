// The preference-file reader on arbitrary text. A text it accepts must write out and read
// back to the same entries; one it refuses leaves an empty store.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetDefaultSinksEnabled(false);
        return true;
    }();
    (void)quiet;
    using engine::testing::MemoryPreferenceStorage;
    auto state = std::make_shared<MemoryPreferenceStorage::State>();
    state->text = std::string(reinterpret_cast<const char*>(data), size);
    engine::PreferenceStore store(std::make_unique<MemoryPreferenceStorage>(state));
    const bool accepted = engine::PreferenceStore::Parse(*state->text).has_value();
    store.Set("fuzz", 1);
    if (!store.Flush()) __builtin_trap();
    const auto first = engine::PreferenceStore::Parse(*state->text);
    if (!first) __builtin_trap();
    engine::PreferenceStore again(std::make_unique<MemoryPreferenceStorage>(state));
    if (again.Serialize() != *state->text) __builtin_trap();
    if (!accepted && first->size() != 1) __builtin_trap();
    return 0;
}
