// The record reader on arbitrary text. Whatever it accepts must write out and read back to
// the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTypes.h"
#include "platform/core/Log.h"
#include "platform/storage/RecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetDefaultSinksEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::Record r;
    if (!engine::Json::Read(text, r)) return 0;
    const std::string once = engine::Json::Write(r);
    fuzz::Record back;
    if (!engine::Json::Read(once, back)) __builtin_trap();
    if (engine::Json::Write(back) != once) __builtin_trap();
    return 0;
}
