/*
 * Checks a growable set of flags packed into bytes, and the enumeration helpers that let enum
 * values serve as flag indices. The mask tests compare the stored bytes as well as the flags,
 * because bits beyond the flag count can persist and byte arrays of the wrong length can be
 * loaded. The enumeration tests use one type with a hand-written name table and one registered by
 * macro, with an alias and a negative value. Index errors are compared by their full message.
 */
#include "framework/data/BitMask.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/data/EnumUtils.h"
#include "platform/core/Error.h"
#include "platform/reflect/Reflect.h"

using Framework::BitMask;
using Framework::EnumType;
using Framework::EnumUtils;

namespace {

enum class PostState { Normal, Slowed, Dead };
// Needs more than 32 bits, so it shows whether an index is narrowed on its way to the range check.
enum class Other : int64_t { Far = int64_t{1} << 40 };

// A registered enumeration with an alias (Stunned = Slow) and a negative value.
enum class Gait : int32_t { Back = -1, Stand = 0, Slow = 1, Stunned = 1, Run = 4 };
ENGINE_ENUM(Gait, "BitMaskTest.Gait", Back, Stand, Slow, Stunned, Run)

std::string IndexMessage(const std::function<void()>& f) {
    // Catches the index error alone; another exception type would escape and fail the test. The
    // fallback text makes a missing error visible in the comparison.
    try {
        f();
    } catch (const engine::IndexOutOfRange& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

template <>
struct Framework::EnumTable<PostState> {
    // Lists the entries in declaration order, which the stepping helpers follow. The
    // specialization has to come before the first use of the table.
    static constexpr std::array<EnumEntry<PostState>, 3> entries{
        {{PostState::Normal, "Normal"}, {PostState::Slowed, "Slowed"}, {PostState::Dead, "Dead"}}};
};

TEST(BitMask, ConstructorsSizeTheByteArray) {
    struct Case {
        int flags;
        bool value;
        std::vector<uint8_t> bytes;
    };
    // The byte count is the flag count divided by 8, rounded up. Setting all flags leaves the
    // spare bits clear: 10 flags give 255 and then 3, the bits for flags 8 and 9.
    for (const Case& c : std::vector<Case>{{10, true, {255, 3}},
                                           {8, true, {255}},
                                           {0, true, {}},
                                           {9, false, {0, 0}},
                                           {17, true, {255, 255, 1}}}) {
        BitMask m(c.flags, c.value);
        EXPECT_EQ(m.NumFlags(), c.flags);
        EXPECT_EQ(m.StoredBytes(), c.bytes) << c.flags;
        EXPECT_EQ(m.CountTrueFlags(), c.value ? c.flags : 0);
    }
    const std::vector<bool> values{true, false, false, true, false, false, false, false, true};
    BitMask fromArray(values);
    // The lowest bit comes first: flags 0 and 3 give 1 + 8 = 0x09, and flag 8 is bit 0 of the
    // second byte.
    EXPECT_EQ(fromArray.StoredBytes(), (std::vector<uint8_t>{0x09, 0x01}));
    EXPECT_EQ(fromArray.ToArray(), values);
    EXPECT_TRUE(BitMask().StoredBytes().empty());
    EXPECT_THROW(BitMask(-1), engine::ArgumentOutOfRange);
}

TEST(BitMask, SetFlagExpandsOnlyWhenAsked) {
    BitMask m(10);
    EXPECT_EQ(IndexMessage([&] { m.SetFlag(12, true); }), "Invalid index (12) for BitMask of length: 10");
    EXPECT_EQ(m.NumFlags(), 10);
    // Growing to reach index 12 makes 13 flags, still two bytes; flag 12 is bit 4 of the second
    // byte.
    m.SetFlag(12, true, true);
    EXPECT_EQ(m.NumFlags(), 13);
    EXPECT_EQ(m.StoredBytes(), (std::vector<uint8_t>{0, 1u << 4}));
    // Expansion helps only past the end, so a negative index is an error even when growth is asked
    // for.
    EXPECT_EQ(IndexMessage([&] { m.SetFlag(-1, true, true); }), "Invalid index (-1) for BitMask of length: 13");
    EXPECT_EQ(m.NumFlags(), 13);
    m.SetFlag(12, false);
    m.InvertFlag(3);
    EXPECT_EQ(m.StoredBytes(), (std::vector<uint8_t>{8, 0}));
    EXPECT_TRUE(m.GetFlag(3));
}

TEST(BitMask, IndexErrorsAndSafeReads) {
    BitMask m(10, true);
    // 10 is the first index past the end, next to one below zero and one far beyond.
    for (int index : {10, -3, 100}) {
        EXPECT_FALSE(m.HasFlag(index));
        EXPECT_FALSE(m.GetFlagIfItExists(index));
        EXPECT_EQ(IndexMessage([&] { m.GetFlag(index); }),
                  "Invalid index (" + std::to_string(index) + ") for BitMask of length: 10");
        EXPECT_THROW(m.InvertFlag(index), engine::IndexOutOfRange);
    }
    EXPECT_TRUE(m.HasFlag(9));
    EXPECT_TRUE(m.GetFlagIfItExists(9));
    // The refused calls must not have touched the bytes.
    EXPECT_EQ(m.StoredBytes(), (std::vector<uint8_t>{255, 3}));
}

TEST(BitMask, EnumFlagsReadByTheValue) {
    BitMask m(2);
    m.SetFlag(1, true);
    EXPECT_FALSE(m.GetEnumFlag(PostState::Normal));
    EXPECT_TRUE(m.GetEnumFlag(PostState::Slowed));
    EXPECT_EQ(IndexMessage([&] { m.GetEnumFlag(PostState::Dead); }), "Invalid index (2) for BitMask of length: 2");
    // The message must show the full 2^40. Cut to 32 bits it would be 0, a valid index, and the
    // wrong flag would be read without an error.
    EXPECT_EQ(IndexMessage([&] { m.GetEnumFlag(Other::Far); }),
              "Invalid index (1099511627776) for BitMask of length: 2");
}

TEST(BitMask, CopyIsIndependent) {
    BitMask source(20);
    source.SetFlag(5, true);
    source.SetFlag(19, true);
    BitMask copy(source);
    EXPECT_EQ(copy.NumFlags(), 20);
    EXPECT_EQ(copy.StoredBytes().size(), 3u);
    EXPECT_EQ(copy.ToArray(), source.ToArray());
    // Clearing the flag in the copy must leave the source's byte alone, so the two cannot share
    // storage.
    copy.SetFlag(5, false);
    EXPECT_TRUE(source.GetFlag(5));
}

TEST(BitMask, ResizeKeepsOldBytesAsTheyAre) {
    BitMask m(12, true);
    m.Resize(3);
    // Twelve flags shrink to one byte, which keeps all eight bits although three are in range.
    // CountTrueFlags must therefore stop at the flag count instead of counting bits in bytes.
    EXPECT_EQ(m.StoredBytes(), (std::vector<uint8_t>{255}));
    EXPECT_EQ(m.CountTrueFlags(), 3);
    m.Resize(10);  // the bits above 3 come back with their old values
    // The byte added on growth starts at zero, so flags 8 and 9 come back false while 3 to 7 are
    // true.
    EXPECT_EQ(m.StoredBytes(), (std::vector<uint8_t>{255, 0}));
    EXPECT_EQ(m.CountTrueFlags(), 8);
    EXPECT_THROW(m.Resize(-2), engine::ArgumentOutOfRange);
}

TEST(BitMask, StoredMasksWithOddByteArrays) {
    // Too many bytes: clearing leaves exactly what the count needs.
    BitMask longer = BitMask::FromStored(4, {0xFF, 0xFF, 0xFF});
    EXPECT_EQ(longer.CountTrueFlags(), 4);
    longer.SetAllFlags(false);
    EXPECT_EQ(longer.StoredBytes(), (std::vector<uint8_t>{0}));

    // Too few bytes: flags whose byte is missing are an index error and nothing changes.
    BitMask shorter = BitMask::FromStored(20, {0x81});
    EXPECT_TRUE(shorter.GetFlag(0));
    EXPECT_TRUE(shorter.GetFlag(7));
    EXPECT_FALSE(shorter.GetFlagIfItExists(12));
    // HasFlag tests the index against the flag count alone. True here does not mean GetFlag will
    // succeed, as the next check shows.
    EXPECT_TRUE(shorter.HasFlag(12));
    EXPECT_EQ(IndexMessage([&] { shorter.GetFlag(12); }), "Invalid index (12) for BitMask of length: 20");
    EXPECT_THROW(shorter.SetFlag(8, true), engine::IndexOutOfRange);
    EXPECT_THROW(shorter.InvertFlag(19), engine::IndexOutOfRange);
    EXPECT_THROW(shorter.CountTrueFlags(), engine::IndexOutOfRange);
    EXPECT_EQ(shorter.StoredBytes(), (std::vector<uint8_t>{0x81}));
    // Fills the byte that exists and adds none, so flags 8 to 19 still have no storage afterwards.
    shorter.SetAllFlags(true);
    EXPECT_EQ(shorter.StoredBytes(), (std::vector<uint8_t>{0xFF}));
    EXPECT_EQ(shorter.NumFlags(), 20);
    BitMask none = BitMask::FromStored(5, {});
    none.SetAllFlags(true);
    EXPECT_TRUE(none.StoredBytes().empty());
}

TEST(EnumUtils, CountsAndParsesDeclaredNames) {
    EXPECT_EQ(EnumUtils::GetCount<PostState>(), 3);
    EXPECT_EQ(EnumUtils::GetCount(EnumType::Of<PostState>()), 3);
    EXPECT_EQ(EnumUtils::GetCount<PostState>(), 3);
    // An EnumType that names no enumeration is an error here, whereas TryParse answers it with
    // nullopt.
    EXPECT_THROW(EnumUtils::GetCount(EnumType()), engine::ArgumentError);

    EXPECT_EQ(EnumUtils::TryParse<PostState>("Slowed"), PostState::Slowed);
    EXPECT_EQ(EnumUtils::TryParse(EnumType::Of<PostState>(), "Dead"), 2);
    // Wrong case, an unknown name, an empty name and no name at all give nullopt instead of
    // throwing.
    for (const std::optional<std::string_view>& bad :
         {std::optional<std::string_view>("slowed"), std::optional<std::string_view>("Sleepy"),
          std::optional<std::string_view>(""), std::optional<std::string_view>()}) {
        EXPECT_EQ(EnumUtils::TryParse(EnumType::Of<PostState>(), bad), std::nullopt);
    }
    EXPECT_EQ(EnumUtils::TryParse(EnumType(), "Dead"), std::nullopt);
}

TEST(EnumUtils, RegisteredEnumerationsReadTheirDeclaredTable) {
    EXPECT_EQ(EnumUtils::GetCount<Gait>(), 5);  // one per declared name
    EXPECT_EQ(EnumUtils::TryParse<Gait>("Stunned"), Gait::Slow);
    EXPECT_EQ(EnumUtils::TryParse<Gait>("Walk"), std::nullopt);
    // The five names cover the values -1, 0, 1 and 4.
    EXPECT_EQ(EnumUtils::CountUnique<Gait>(), 4);
    EXPECT_EQ(EnumUtils::CountPositive<Gait>(), 3);  // Slow, Stunned and Run
    EXPECT_EQ(EnumUtils::CountUnique<PostState>(), 3);
    EXPECT_EQ(EnumUtils::CountPositive<PostState>(), 2);

    // Steps go by declaration order from the first declaration of the value, wrapping round.
    struct Step {
        Gait from, next, previous;
    };
    // Slow and Stunned share the value 1, which is looked up as its first declaration, at position
    // 2. The next is Stunned, equal to the value passed in, and the previous is Stand.
    for (const Step& c : {Step{Gait::Back, Gait::Stand, Gait::Run}, Step{Gait::Slow, Gait::Stunned, Gait::Stand},
                          Step{Gait::Run, Gait::Back, Gait::Slow}}) {
        EXPECT_EQ(EnumUtils::GetNextValueWrapped(c.from), c.next) << static_cast<int>(c.from);
        EXPECT_EQ(EnumUtils::GetPreviousValueWrapped(c.from), c.previous) << static_cast<int>(c.from);
    }
    EXPECT_EQ(EnumUtils::GetNextValueWrapped(PostState::Dead), PostState::Normal);
    // No declaration has the value 7, so there is no position to step from.
    EXPECT_THROW(EnumUtils::GetNextValueWrapped(static_cast<Gait>(7)), engine::ArgumentOutOfRange);
}

TEST(BitMask, EnumMembersIndexByTheValue) {
    BitMask all = BitMask::EnumMask<PostState>(true);
    EXPECT_EQ(all.NumFlags(), 3);
    EXPECT_EQ(all.GetTrueEnumFlags<PostState>(), (std::vector<PostState>{PostState::Normal, PostState::Slowed,
                                                                          PostState::Dead}));

    // Gait has five names but reaches value 4: the mask grows to hold it.
    const Gait set[] = {Gait::Run, Gait::Stunned};
    BitMask m = BitMask::EnumMask<Gait>(std::span<const Gait>(set));
    EXPECT_EQ(m.NumFlags(), 5);
    EXPECT_EQ(m.GetTrueEnumFlags<Gait>(), (std::vector<Gait>{Gait::Slow, Gait::Run}));  // each value once
    EXPECT_TRUE(m.HasEnumFlag(Gait::Run));
    // -1 can never be a flag index; the Has and IfItExists forms answer false for it, while
    // SetEnumFlag throws even with expansion.
    EXPECT_FALSE(m.HasEnumFlag(Gait::Back));
    EXPECT_FALSE(m.GetEnumFlagIfItExists(Gait::Back));
    // Clears Run, so the list below holds only the two flags set next.
    m.InvertEnumFlag(Gait::Run);
    m.SetEnumFlags(true, Gait::Stand, Gait::Slow);
    EXPECT_EQ(m.GetTrueEnumFlags<Gait>(), (std::vector<Gait>{Gait::Stand, Gait::Slow}));
    EXPECT_EQ(IndexMessage([&] { m.SetEnumFlag(Gait::Back, true, true); }),
              "Invalid index (-1) for BitMask of length: 5");
}
