/*
 * Turns typed values into raw bytes and back through a writer that grows its storage and a reader
 * that owns a copy of its input. Writes end in Put, which checks for disposal, makes room and
 * advances the position; vectors and quaternions go out one component after another. Fixed-size
 * reads go through ReadFixed, which fills with zeros what the buffer can no longer supply, and
 * then through FromBytes. A change to the width or order of a write needs the same change in the
 * matching read.
 */
#include "framework/data/MemoryStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace Framework {

// Put and FromBytes copy numbers in the machine's own byte order, so an int32_t 1 becomes 01 00 00
// 00 only on such a machine. The UTF-16 code in Encode and Decode shifts bytes explicitly and does
// not depend on it.
static_assert(std::endian::native == std::endian::little, "the byte layout assumes a little-endian machine");

namespace {

// The result holds the encoded text alone, with no terminator. U+00E9 gives E9 00 in UTF-16, C3 A9
// in UTF-8 and a single '?' in ASCII.
std::vector<uint8_t> Encode(std::string_view text, TextEncoding encoding) {
    std::vector<uint8_t> out;
    switch (encoding) {
        case TextEncoding::Utf16LittleEndian: {
            const std::u16string units = engine::text::Utf8ToUtf16(text);
            out.reserve(units.size() * 2);
            for (char16_t u : units) {
                out.push_back(static_cast<uint8_t>(u & 0xFF));
                out.push_back(static_cast<uint8_t>(u >> 8));
            }
            break;
        }
        case TextEncoding::Utf8: {
            std::string clean;
            // Decoding and re-encoding, rather than copying, passes malformed input through the
            // decoder. The loop has no increment because DecodeUtf8 advances pos.
            for (size_t pos = 0; pos < text.size();) engine::text::AppendUtf8(clean, engine::text::DecodeUtf8(text, pos));
            out.assign(clean.begin(), clean.end());
            break;
        }
        case TextEncoding::Ascii:
            for (size_t pos = 0; pos < text.size();) {
                const char32_t c = engine::text::DecodeUtf8(text, pos);
                // One '?' stands for a whole code point, however many UTF-8 bytes it took.
                out.push_back(c < 0x80 ? static_cast<uint8_t>(c) : static_cast<uint8_t>('?'));
            }
            break;
    }
    return out;
}

std::string Decode(const std::vector<uint8_t>& bytes, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf16LittleEndian: {
            std::u16string units;
            units.reserve(bytes.size() / 2);
            // Stops before a lone last byte, which has no partner: 5 bytes give two units here,
            // then one replacement character below.
            for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
                // The low byte comes first: AC 20 becomes 0xAC | 0x2000 = 0x20AC.
                units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
            }
            std::string out = engine::text::Utf16ToUtf8(units);
            if (bytes.size() % 2 != 0) engine::text::AppendUtf8(out, engine::text::kReplacement);
            return out;
        }
        case TextEncoding::Utf8: {
            const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            std::string out;
            out.reserve(raw.size());
            for (size_t pos = 0; pos < raw.size();) engine::text::AppendUtf8(out, engine::text::DecodeUtf8(raw, pos));
            return out;
        }
        case TextEncoding::Ascii: {
            std::string out;
            out.reserve(bytes.size());
            // Works per byte, unlike the ASCII branch of Encode: a two-byte UTF-8 sequence read as
            // ASCII gives two '?'.
            for (uint8_t b : bytes) out.push_back(b < 0x80 ? static_cast<char>(b) : '?');
            return out;
        }
    }
    return {};
}

// Copying with memcpy avoids the alignment and aliasing rules that a pointer cast would break. The
// caller must supply at least sizeof(T) bytes.
template <class T>
T FromBytes(const uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

}  // namespace

// ---------------------------------------------------------------- writer

void MemoryWriter::CheckOpen() const {
    if (_disposed) throw engine::ObjectDisposed();
}

void MemoryWriter::Put(const void* data, size_t count) {
    CheckOpen();
    const size_t end = _position + count;
    if (end > _storage.size()) {
        // Grows like a memory stream: at least 256 bytes, at least double.
        size_t capacity = std::max<size_t>({end, 256, _storage.size() * 2});
        // The vector's size serves as the capacity, and _position marks the written end, so this
        // must be resize and not reserve. With 256 bytes full, one more byte gives 512; a first
        // write of 1000 bytes gives exactly 1000.
        _storage.resize(capacity, 0);
    }
    // An empty span may carry a null pointer, which memcpy does not accept even for a count of 0.
    if (count > 0) std::memcpy(_storage.data() + _position, data, count);
    _position = end;
}

void MemoryWriter::Write(std::span<const uint8_t> bytes) { Put(bytes.data(), bytes.size()); }
void MemoryWriter::Write(uint8_t value) { Put(&value, 1); }
void MemoryWriter::Write(bool value) {
    // Fixes the stored form at one byte, 0 or 1, whatever the size of bool.
    const uint8_t b = value ? 1 : 0;
    Put(&b, 1);
}
void MemoryWriter::Write(char value) {
    // char may be signed; without the cast, a byte such as 0xE9 would be negative and pass this
    // check.
    if (static_cast<unsigned char>(value) >= 0x80) {
        throw engine::ArgumentError("A char above 127 is part of a UTF-8 sequence, not a character.", "value");
    }
    Write(static_cast<char16_t>(value));
}
void MemoryWriter::Write(char16_t value) { Put(&value, 2); }
void MemoryWriter::Write(double value) { Put(&value, 8); }
void MemoryWriter::Write(int16_t value) { Put(&value, 2); }
void MemoryWriter::Write(int32_t value) { Put(&value, 4); }
// long has 4 bytes on some platforms and 8 on others. Widening to 8 keeps the layout the same
// everywhere and matches ReadLong.
void MemoryWriter::Write(long value) {
    const auto v = static_cast<int64_t>(value);
    Put(&v, 8);
}
void MemoryWriter::Write(long long value) {
    const auto v = static_cast<int64_t>(value);
    Put(&v, 8);
}
void MemoryWriter::Write(float value) { Put(&value, 4); }
void MemoryWriter::Write(uint16_t value) { Put(&value, 2); }
void MemoryWriter::Write(uint32_t value) { Put(&value, 4); }
void MemoryWriter::Write(unsigned long value) {
    const auto v = static_cast<uint64_t>(value);
    Put(&v, 8);
}
void MemoryWriter::Write(unsigned long long value) {
    const auto v = static_cast<uint64_t>(value);
    Put(&v, 8);
}
// The reader has to ask for the encoded byte count, not the character count: "abc" in the default
// encoding is read back with ReadString(6).
void MemoryWriter::Write(std::string_view value, TextEncoding encoding) {
    CheckOpen();
    const std::vector<uint8_t> bytes = Encode(value, encoding);
    Put(bytes.data(), bytes.size());
}
void MemoryWriter::Write(engine::Vec2 value) {
    Write(value.x);
    Write(value.y);
}
void MemoryWriter::Write(engine::Vec3 value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
}
// The casts select the 4-byte overload, which is the width ReadVector2Int expects for each
// component.
void MemoryWriter::Write(engine::Vec2i value) {
    Write(static_cast<int32_t>(value.x));
    Write(static_cast<int32_t>(value.y));
}
void MemoryWriter::Write(engine::Vec3i value) {
    Write(static_cast<int32_t>(value.x));
    Write(static_cast<int32_t>(value.y));
    Write(static_cast<int32_t>(value.z));
}
void MemoryWriter::Write(engine::Quat value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
    Write(value.w);
}
// Stored as 8 bytes, which ReadDateTime passes to FromBinary.
void MemoryWriter::Write(engine::DateTime value) { Write(static_cast<int64_t>(value.ToBinary())); }

std::vector<uint8_t> MemoryWriter::GetBytes(int offset, int length) const {
    CheckOpen();
    if (length < 0) throw engine::OverflowError("Arithmetic operation resulted in an overflow.");
    if (offset < 0) throw engine::ArgumentOutOfRange("offset", engine::text::IntToText(offset));
    // The sum is taken in 64 bits so that two large ints cannot wrap past the check. The limit is
    // the storage, not the written end: after a first 4-byte write, GetBytes(0, 256) succeeds and
    // GetBytes(0, 257) throws.
    if (static_cast<int64_t>(offset) + length > static_cast<int64_t>(_storage.size())) {
        throw engine::ArgumentError("Offset and length were out of bounds for the array.", "length");
    }
    return std::vector<uint8_t>(_storage.begin() + offset, _storage.begin() + offset + length);
}

std::vector<uint8_t> MemoryWriter::GetAllBytes() const {
    CheckOpen();
    // Ends at _position, leaving out the zero-filled spare capacity.
    return std::vector<uint8_t>(_storage.begin(), _storage.begin() + static_cast<std::ptrdiff_t>(_position));
}

// Take the bytes out first, since GetBytes and GetAllBytes throw once this has run. A second call
// changes nothing.
void MemoryWriter::Dispose() {
    _disposed = true;
    _storage = {};
    _position = 0;
}

// ---------------------------------------------------------------- reader

MemoryReader::MemoryReader(std::span<const uint8_t> buffer) : _buffer(buffer.begin(), buffer.end()) {}

void MemoryReader::CheckOpen() const {
    if (_disposed) throw engine::ObjectDisposed();
}

std::vector<uint8_t> MemoryReader::ReadBytes(int length) {
    CheckOpen();
    if (length < 0) throw engine::OverflowError("Arithmetic operation resulted in an overflow.");
    std::vector<uint8_t> out(static_cast<size_t>(length), 0);
    // _position advances only by bytes that exist, so it never passes the buffer's size and this
    // subtraction cannot wrap. With 3 bytes left, ReadBytes(5) returns those 3 and two zeros.
    const size_t n = std::min(out.size(), _buffer.size() - _position);
    std::copy_n(_buffer.begin() + static_cast<std::ptrdiff_t>(_position), n, out.begin());
    _position += n;
    return out;
}

// N comes from the caller's array, so the array's size sets how much is consumed. A value cut
// short keeps its low bytes: with only 34 12 left, ReadInt returns 0x1234, and the next ReadInt
// returns 0.
template <size_t N>
void MemoryReader::ReadFixed(uint8_t (&out)[N]) {
    CheckOpen();
    std::fill(out, out + N, uint8_t{0});
    const size_t n = std::min(N, _buffer.size() - _position);
    std::copy_n(_buffer.begin() + static_cast<std::ptrdiff_t>(_position), n, out);
    _position += n;
}

uint8_t MemoryReader::ReadByte() {
    CheckOpen();
    // A stored 255 looks the same as the end, so callers must know how many bytes to expect. The
    // other numeric reads give 0 at the end.
    if (_position >= _buffer.size()) return 255;
    return _buffer[_position++];
}

bool MemoryReader::ReadBool() {
    uint8_t b[1];
    ReadFixed(b);
    return b[0] != 0;
}
char16_t MemoryReader::ReadChar() {
    uint8_t b[2];
    ReadFixed(b);
    return FromBytes<char16_t>(b);
}
int16_t MemoryReader::ReadShort() {
    uint8_t b[2];
    ReadFixed(b);
    return FromBytes<int16_t>(b);
}
uint16_t MemoryReader::ReadUShort() {
    uint8_t b[2];
    ReadFixed(b);
    return FromBytes<uint16_t>(b);
}
int32_t MemoryReader::ReadInt() {
    uint8_t b[4];
    ReadFixed(b);
    return FromBytes<int32_t>(b);
}
uint32_t MemoryReader::ReadUInt() {
    uint8_t b[4];
    ReadFixed(b);
    return FromBytes<uint32_t>(b);
}
int64_t MemoryReader::ReadLong() {
    uint8_t b[8];
    ReadFixed(b);
    return FromBytes<int64_t>(b);
}
uint64_t MemoryReader::ReadULong() {
    uint8_t b[8];
    ReadFixed(b);
    return FromBytes<uint64_t>(b);
}
float MemoryReader::ReadFloat() {
    uint8_t b[4];
    ReadFixed(b);
    return FromBytes<float>(b);
}
double MemoryReader::ReadDouble() {
    uint8_t b[8];
    ReadFixed(b);
    return FromBytes<double>(b);
}
// Zeros that ReadBytes adds past the end are decoded as part of the text, so too large a length
// does not simply shorten the string.
std::string MemoryReader::ReadString(int length, TextEncoding encoding) { return Decode(ReadBytes(length), encoding); }
engine::Vec2 MemoryReader::ReadVector2() {
    // x is read before y, as Write stores them; a swap would exchange the components without any
    // error.
    const float x = ReadFloat();
    const float y = ReadFloat();
    return {x, y};
}
engine::Vec3 MemoryReader::ReadVector3() {
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return {x, y, z};
}
engine::Vec2i MemoryReader::ReadVector2Int() {
    const int32_t x = ReadInt();
    const int32_t y = ReadInt();
    return {x, y};
}
engine::Vec3i MemoryReader::ReadVector3Int() {
    const int32_t x = ReadInt();
    const int32_t y = ReadInt();
    const int32_t z = ReadInt();
    return {x, y, z};
}
engine::Quat MemoryReader::ReadQuaternion() {
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    // w comes last, as in the writer.
    const float w = ReadFloat();
    return {x, y, z, w};
}
engine::DateTime MemoryReader::ReadDateTime() { return engine::DateTime::FromBinary(ReadLong()); }

void MemoryReader::Dispose() {
    _disposed = true;
    _buffer = {};
    _position = 0;
}

}  // namespace Framework
