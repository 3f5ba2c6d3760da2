// Runs the fuzz bodies briefly over generated inputs: seeds and random mutations of them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fuzz/DataFuzzTargets.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromText(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Feeds each seed unchanged to the target, then mutated copies until the time is up, and returns
// the number of runs. No output is checked: a run passes when the target returns normally.
template <class Target>
size_t RunBriefly(Target target, const std::vector<Bytes>& seeds) {
    // The fixed seed repeats the same sequence of mutations, but the clock decides how far a run
    // gets into it, so the returned count varies.
    std::mt19937 rng(20261231);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    size_t runs = 0;
    for (const auto& s : seeds) {
        target(s.data(), s.size());
        ++runs;
    }
    const uint8_t interesting[] = {0, 1, '"', ',', ' ', 0x7F, 0x80, 0xC3, 0xA9, 0xD8, 0xDC, 0xFF};
    while (std::chrono::steady_clock::now() < until) {
        // The seed list must not be empty, since the remainder by zero is undefined; an empty seed
        // inside it is fine.
        Bytes input = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            const uint32_t kind = rng() % 4;
            // The position may equal the size, which lets an insertion append. Overwriting and
            // erasing need an existing byte, so at that position kinds 1 and 2 fall through to the
            // last branch.
            const size_t at = input.empty() ? 0 : rng() % (input.size() + 1);
            const uint8_t byte = rng() % 2 ? interesting[rng() % sizeof(interesting)] : static_cast<uint8_t>(rng());
            if (kind == 0 || input.empty()) {
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), byte);
            } else if (kind == 1 && at < input.size()) {
                input[at] = byte;
            } else if (kind == 2 && at < input.size()) {
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(at));
            } else {
                // Repeats a run of 1 to 8 bytes, cut off at the end: from 6 in 8 bytes allows at
                // most 2. The copy in piece is needed because a vector must not insert a range of
                // itself.
                const size_t from = rng() % input.size();
                const size_t n = std::min<size_t>(input.size() - from, 1 + rng() % 8);
                const Bytes piece(input.begin() + static_cast<std::ptrdiff_t>(from),
                                  input.begin() + static_cast<std::ptrdiff_t>(from + n));
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(std::min(at, input.size())), piece.begin(), piece.end());
            }
        }
        target(input.data(), input.size());
        ++runs;
    }
    return runs;
}

}  // namespace

TEST(FuzzSmoke, CsvLineReader) {
    std::vector<Bytes> seeds{
        FromText(""), FromText("a,b,c"), FromText("x, \"y, z\" ,w"), FromText("\"He said \"\"hi\"\"\""),
        FromText("a,,\"\",b,"), FromText(std::string("line\0a\1b,c\1\"q\"\1", 16)), FromText(std::string("\0\1\1", 3)),
        FromText("é,\"ü\",\xF0\x9F\x98\x80"),
    };
    // Strictly greater means that at least one mutated input ran after the seeds.
    EXPECT_GT(RunBriefly(fuzz::CsvLine, seeds), seeds.size());
}

TEST(FuzzSmoke, MemoryReader) {
    std::vector<Bytes> seeds{Bytes{}, Bytes{0}, Bytes{12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8},
                             Bytes{3, 0x78, 0x38, 0x29, 'A', 0, 'B', 0, 0xC3, 0xA9, 0xFF, 0xFF},
                             Bytes{2, 11, 23, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xBF, 0, 0, 0, 0, 0, 0, 0, 0x40}};
    EXPECT_GT(RunBriefly(fuzz::MemoryReader, seeds), seeds.size());
}
