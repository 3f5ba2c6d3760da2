/*
 * Pins down the byte format shared by MemoryWriter and MemoryReader. Values are stored low byte
 * first with no type marker, length or padding, so a reader must ask for the same types in the
 * same order as they were written. The tests cover exact layouts, a full round trip, reads past
 * the end, malformed text and dates. The date test changes the time zone of the whole process and
 * leaves it at UTC.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/data/MemoryStream.h"
#include "platform/core/Error.h"

using Framework::MemoryReader;
using Framework::MemoryWriter;
using Framework::TextEncoding;
using Bytes = std::vector<uint8_t>;

namespace {
// Passes the value on with its exact type, array literals included, because the type alone selects
// the Write overload and so the number of bytes.
template <class T>
Bytes BytesOf(const T& value) {
    MemoryWriter w;
    w.Write(value);
    return w.GetAllBytes();
}
}  // namespace

TEST(MemoryWriter, ByteLayout) {
    EXPECT_EQ(BytesOf(1), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(BytesOf(static_cast<int16_t>(-2)), (Bytes{0xFE, 0xFF}));
    // 1.0f has the bit pattern 0x3F800000, written from the low end.
    EXPECT_EQ(BytesOf(1.0f), (Bytes{0, 0, 0x80, 0x3F}));
    EXPECT_EQ(BytesOf(true), (Bytes{1}));
    EXPECT_EQ(BytesOf('A'), (Bytes{0x41, 0}));  // a char is a 16-bit unit, not an int
    EXPECT_EQ(BytesOf("AB"), (Bytes{0x41, 0, 0x42, 0}));  // a literal is text, not a bool
    // The default text encoding uses 16-bit units: this letter takes two bytes in the UTF-8 source
    // string, but becomes the single unit 0x00E9.
    EXPECT_EQ(BytesOf(std::string("é")), (Bytes{0xE9, 0}));
    EXPECT_EQ(BytesOf(static_cast<uint8_t>(200)), (Bytes{200}));
    EXPECT_EQ(BytesOf(0x0102030405060708LL), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(BytesOf(engine::Vec3{1, 2, 3}), (Bytes{0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40}));
    EXPECT_EQ(BytesOf(engine::Vec2i{-1, 2}), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
    // 0xC3 is the first byte of a two-byte UTF-8 sequence and no character by itself, so there is
    // no unit to write.
    EXPECT_THROW(BytesOf('\xC3'), engine::ArgumentError);

    MemoryWriter w;
    w.Write("é", TextEncoding::Utf8);
    w.Write("é", TextEncoding::Ascii);
    // The ASCII form gives one question mark for the character, not one for each of its UTF-8
    // bytes.
    EXPECT_EQ(w.GetAllBytes(), (Bytes{0xC3, 0xA9, '?'}));

    MemoryWriter twelve;
    twelve.Write(7);
    twelve.Write(2.5);
    EXPECT_EQ(twelve.GetAllBytes().size(), 12u);
}

TEST(MemoryWriter, StorageBytesAndDisposal) {
    MemoryWriter w;
    w.Write(0x11223344);
    // Storage holds 44 33 22 11, so offset 2 yields 22 11. Reading beyond the written part gives
    // zeros only while it stays inside the storage; the next call exceeds that and throws.
    EXPECT_EQ(w.GetBytes(2, 4), (Bytes{0x22, 0x11, 0, 0}));  // past the written end: zeros
    EXPECT_THROW(w.GetBytes(0, 100000), engine::ArgumentError);
    EXPECT_THROW(w.GetBytes(0, -1), engine::OverflowError);
    w.Dispose();
    EXPECT_THROW(w.Write(1), engine::ObjectDisposed);
    EXPECT_THROW(w.GetAllBytes(), engine::ObjectDisposed);
}

TEST(MemoryReader, ReadsBackWhatWasWritten) {
    MemoryWriter w;
    w.Write(static_cast<uint8_t>(9));
    w.Write(false);
    w.Write(u'Ω');
    w.Write(static_cast<int16_t>(-300));
    w.Write(static_cast<uint16_t>(65000));
    w.Write(-123456);
    w.Write(4000000000u);
    w.Write(-5000000000LL);
    w.Write(18000000000000000000ULL);
    w.Write(0.1f);
    w.Write(0.1);
    w.Write("héllo");
    w.Write(engine::Vec2{1.5f, -2});
    w.Write(engine::Vec3i{1, -2, 3});
    w.Write(engine::Quat{0, 0, 0, 1});
    w.Write(Bytes{1, 2, 3});

    // From here the reads must mirror the writes one by one; a single wrong width would spoil
    // every later value.
    MemoryReader r(w.GetAllBytes());
    EXPECT_EQ(r.ReadByte(), 9);
    EXPECT_FALSE(r.ReadBool());
    EXPECT_EQ(r.ReadChar(), u'Ω');
    EXPECT_EQ(r.ReadShort(), -300);
    EXPECT_EQ(r.ReadUShort(), 65000);
    EXPECT_EQ(r.ReadInt(), -123456);
    EXPECT_EQ(r.ReadUInt(), 4000000000u);
    EXPECT_EQ(r.ReadLong(), -5000000000LL);
    EXPECT_EQ(r.ReadULong(), 18000000000000000000ULL);
    EXPECT_EQ(r.ReadFloat(), 0.1f);
    EXPECT_EQ(r.ReadDouble(), 0.1);
    // The argument counts bytes, not characters: five letters take 10 bytes.
    EXPECT_EQ(r.ReadString(10), "héllo");
    EXPECT_EQ(r.ReadVector2(), (engine::Vec2{1.5f, -2}));
    EXPECT_EQ(r.ReadVector3Int(), (engine::Vec3i{1, -2, 3}));
    const engine::Quat q = r.ReadQuaternion();
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(r.ReadBytes(3), (Bytes{1, 2, 3}));
    // At the end ReadByte returns 255, unlike the wider reads, which fill up with zeros.
    EXPECT_EQ(r.ReadByte(), 255);
}

TEST(MemoryReader, ReadingPastTheEndGivesZeros) {
    MemoryReader r(Bytes{0x01, 0x02, 0x03});
    // The missing fourth byte counts as zero, giving 0x00030201.
    EXPECT_EQ(r.ReadInt(), 0x030201);
    EXPECT_EQ(r.ReadByte(), 255);
    EXPECT_EQ(r.ReadBytes(2), (Bytes{0, 0}));
    EXPECT_THROW(r.ReadBytes(-1), engine::OverflowError);

    // Markers are absent, so a narrower read shifts every later value.
    MemoryWriter w;
    w.Write(1);
    w.Write(2);
    MemoryReader shifted(w.GetAllBytes());
    // The bytes are 01 00 00 00 02 00 00 00. The short takes the first two, so the int covers 00
    // 00 02 00, which is 0x00020000.
    EXPECT_EQ(shifted.ReadShort(), 1);
    EXPECT_EQ(shifted.ReadInt(), 0x00020000);

    MemoryReader odd(Bytes{0x41, 0x00, 0x42});
    EXPECT_EQ(odd.ReadString(3), "A\uFFFD");  // half a unit is not a character
    // The unit 0xD800 is the first half of a surrogate pair and has no partner here, so it decodes
    // to the replacement character.
    MemoryReader lone(Bytes{0x00, 0xD8});
    EXPECT_EQ(lone.ReadString(2), "\uFFFD");
    // 0xC3 calls for a continuation byte. The letter is not one, so only the 0xC3 is replaced and
    // the letter survives.
    MemoryReader badUtf8(Bytes{0xC3, 'a'});
    EXPECT_EQ(badUtf8.ReadString(2, TextEncoding::Utf8), "\uFFFDa");

    odd.Dispose();
    EXPECT_THROW(odd.ReadByte(), engine::ObjectDisposed);
}

TEST(MemoryReader, DatesKeepTheirKindAndInstant) {
    ASSERT_EQ(setenv("TZ", "Europe/Berlin", 1), 0);
    // The new zone takes effect before the first conversion; ToLocalTime below depends on it.
    tzset();
    const engine::DateTime utc{engine::DateTime::kUnixEpochTicks + 1700000000LL * engine::DateTime::kTicksPerSecond,
                               engine::DateTimeKind::Utc};
    const engine::DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.ticks - utc.ticks, 3600LL * engine::DateTime::kTicksPerSecond);  // winter time
    const engine::DateTime plain{12345, engine::DateTimeKind::Unspecified};

    MemoryWriter w;
    w.Write(utc);
    w.Write(local);
    w.Write(plain);
    const Bytes bytes = w.GetAllBytes();
    // Each date fills eight bytes, low byte first, so its top two bits sit in bytes 7, 15 and 23.
    // They hold the kind: 1 for Utc, 2 for Local, 0 for Unspecified.
    EXPECT_EQ(bytes[7] >> 6, 1);
    EXPECT_EQ(bytes[15] >> 6, 2);
    EXPECT_EQ(bytes[23] >> 6, 0);

    MemoryReader r(bytes);
    EXPECT_EQ(r.ReadDateTime(), utc);
    EXPECT_EQ(r.ReadDateTime(), local);
    EXPECT_EQ(r.ReadDateTime(), plain);

    // A local time read on a machine in another zone shows that zone's time of the same instant.
    MemoryReader elsewhere(Bytes(bytes.begin() + 8, bytes.begin() + 16));
    ASSERT_EQ(setenv("TZ", "UTC", 1), 0);
    tzset();
    const engine::DateTime read = elsewhere.ReadDateTime();
    EXPECT_EQ(read.kind, engine::DateTimeKind::Local);
    // Under UTC local time equals the instant, so these ticks show that a local date travels as
    // its instant and not as its wall-clock reading.
    EXPECT_EQ(read.ticks, utc.ticks);

    // The top two bits are 0 and the remaining 62 are all set, a tick count that ReadDateTime must
    // reject.
    MemoryReader bad(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F});
    EXPECT_THROW(bad.ReadDateTime(), engine::ArgumentError);
}
