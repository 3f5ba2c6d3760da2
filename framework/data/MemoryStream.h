#pragma once
// Typed values to and from an in-memory byte buffer, little-endian, without headers, tags
// or lengths: the reader must know the writer's sequence of types and string byte lengths.
//
// Strings are UTF-8 in the program and UTF-16 little-endian (or the given encoding) in the
// bytes. A `char` is written as one 16-bit code unit; only ASCII chars are characters.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace Framework {

enum class TextEncoding { Utf16LittleEndian, Utf8, Ascii };

class MemoryWriter {
public:
    MemoryWriter() = default;

    void Write(std::span<const uint8_t> bytes);
    void Write(const std::vector<uint8_t>& bytes) { Write(std::span<const uint8_t>(bytes)); }
    void Write(uint8_t value);
    void Write(bool value);
    void Write(char value);  // ASCII only; others raise ArgumentError
    void Write(char16_t value);
    void Write(double value);
    void Write(int16_t value);
    void Write(int32_t value);
    void Write(long value);
    void Write(long long value);
    void Write(float value);
    void Write(uint16_t value);
    void Write(uint32_t value);
    void Write(unsigned long value);
    void Write(unsigned long long value);
    void Write(std::string_view value, TextEncoding encoding = TextEncoding::Utf16LittleEndian);
    void Write(const char* value, TextEncoding encoding = TextEncoding::Utf16LittleEndian) {
        Write(std::string_view(value), encoding);
    }
    void Write(const std::string& value, TextEncoding encoding = TextEncoding::Utf16LittleEndian) {
        Write(std::string_view(value), encoding);
    }
    void Write(engine::Vec2 value);
    void Write(engine::Vec3 value);
    void Write(engine::Vec2i value);
    void Write(engine::Vec3i value);
    void Write(engine::Quat value);
    void Write(engine::DateTime value);
    // Any other type (a signed char, a pointer, ...) is refused at compile time.
    template <class T>
    void Write(T) = delete;

    // `length` bytes of the underlying storage from `offset`; past the written end they are
    // 0, past the storage an ArgumentError.
    std::vector<uint8_t> GetBytes(int offset, int length) const;
    // Everything written.
    std::vector<uint8_t> GetAllBytes() const;

    void Dispose();

private:
    void Put(const void* data, size_t count);
    void CheckOpen() const;

    std::vector<uint8_t> _storage;  // the capacity, zero-filled past the written end
    size_t _position = 0;
    bool _disposed = false;
};

class MemoryReader {
public:
    explicit MemoryReader(std::span<const uint8_t> buffer);
    explicit MemoryReader(const std::vector<uint8_t>& buffer) : MemoryReader(std::span<const uint8_t>(buffer)) {}

    // `length` bytes, of which those past the end stay 0; a negative length is an OverflowError.
    std::vector<uint8_t> ReadBytes(int length);
    // The next byte, or 255 at the end.
    uint8_t ReadByte();
    bool ReadBool();
    char16_t ReadChar();
    int16_t ReadShort();
    uint16_t ReadUShort();
    int32_t ReadInt();
    uint32_t ReadUInt();
    int64_t ReadLong();
    uint64_t ReadULong();
    float ReadFloat();
    double ReadDouble();
    // `length` bytes decoded; invalid sequences become U+FFFD.
    std::string ReadString(int length, TextEncoding encoding = TextEncoding::Utf16LittleEndian);
    engine::Vec2 ReadVector2();
    engine::Vec3 ReadVector3();
    engine::Vec2i ReadVector2Int();
    engine::Vec3i ReadVector3Int();
    engine::Quat ReadQuaternion();
    engine::DateTime ReadDateTime();

    void Dispose();

private:
    template <size_t N>
    void ReadFixed(uint8_t (&out)[N]);
    void CheckOpen() const;

    std::vector<uint8_t> _buffer;
    size_t _position = 0;
    bool _disposed = false;
};

}  // namespace Framework
