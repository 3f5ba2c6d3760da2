#include "framework/data/BitMask.h"

#include <limits>
#include <string>
#include <utility>

#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace Framework {

namespace {

[[noreturn]] void ThrowIndex(int64_t index, int32_t numFlags) {
    throw engine::IndexOutOfRange("Invalid index (" + engine::text::IntToText(index) +
                                  ") for BitMask of length: " + engine::text::IntToText(numFlags));
}

void CheckCount(int32_t numFlags) {
    if (numFlags < 0) throw engine::ArgumentOutOfRange("numFlags", engine::text::IntToText(numFlags));
}

}  // namespace

size_t BitMask::ByteCount(int32_t numFlags) {
    if (numFlags <= 0) return 0;
    return static_cast<size_t>(numFlags / 8 + (numFlags % 8 > 0 ? 1 : 0));
}

BitMask::BitMask(int32_t numFlags, bool defaultValue) {
    CheckCount(numFlags);
    _numFlags = numFlags;
    _bytes.assign(ByteCount(numFlags), 0);
    if (defaultValue) SetAllFlags(true);
}

BitMask::BitMask(std::span<const bool> flagValues) {
    if (flagValues.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw engine::ArgumentOutOfRange("flagValues");
    _numFlags = static_cast<int32_t>(flagValues.size());
    _bytes.assign(ByteCount(_numFlags), 0);
    for (size_t i = 0; i < flagValues.size(); ++i)
        if (flagValues[i]) _bytes[i / 8] = static_cast<uint8_t>(_bytes[i / 8] | (1u << (i % 8)));
}

BitMask::BitMask(const std::vector<bool>& flagValues) {
    if (flagValues.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw engine::ArgumentOutOfRange("flagValues");
    _numFlags = static_cast<int32_t>(flagValues.size());
    _bytes.assign(ByteCount(_numFlags), 0);
    for (size_t i = 0; i < flagValues.size(); ++i)
        if (flagValues[i]) _bytes[i / 8] = static_cast<uint8_t>(_bytes[i / 8] | (1u << (i % 8)));
}

BitMask BitMask::FromStored(int32_t numFlags, std::vector<uint8_t> bytes) {
    BitMask mask;
    mask._numFlags = numFlags;
    mask._bytes = std::move(bytes);
    return mask;
}

size_t BitMask::CheckedByte(int64_t index) const {
    if (index < 0 || index >= _numFlags) ThrowIndex(index, _numFlags);
    const size_t byte = static_cast<size_t>(index / 8);
    if (byte >= _bytes.size()) ThrowIndex(index, _numFlags);
    return byte;
}

int32_t BitMask::EnumIndex(int64_t value) const {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        ThrowIndex(value, _numFlags);
    return static_cast<int32_t>(value);
}

void BitMask::SetFlag(int32_t index, bool value, bool expandIfNecessary) {
    if (expandIfNecessary && index >= _numFlags) {
        if (index == std::numeric_limits<int32_t>::max()) ThrowIndex(index, _numFlags);
        Resize(index + 1);
    }
    const size_t byte = CheckedByte(index);
    const auto bit = static_cast<uint8_t>(1u << (index % 8));
    _bytes[byte] = static_cast<uint8_t>(value ? (_bytes[byte] | bit) : (_bytes[byte] & ~bit));
}

void BitMask::SetAllFlags(bool value) {
    if (!value) {
        _bytes.assign(ByteCount(_numFlags), 0);
        return;
    }
    for (auto& b : _bytes) b = 255;
    const int32_t rest = _numFlags > 0 ? _numFlags % 8 : 0;
    const size_t last = _numFlags > 0 ? static_cast<size_t>(_numFlags / 8) : 0;
    if (rest > 0 && last < _bytes.size()) _bytes[last] = static_cast<uint8_t>((1u << rest) - 1u);
}

void BitMask::InvertFlag(int32_t index) {
    const size_t byte = CheckedByte(index);
    _bytes[byte] = static_cast<uint8_t>(_bytes[byte] ^ (1u << (index % 8)));
}

bool BitMask::GetFlag(int32_t index) const {
    const size_t byte = CheckedByte(index);
    return (_bytes[byte] >> (index % 8)) & 1u;
}

bool BitMask::GetFlagIfItExists(int32_t index) const {
    if (index < 0 || index >= _numFlags) return false;
    const size_t byte = static_cast<size_t>(index / 8);
    if (byte >= _bytes.size()) return false;
    return (_bytes[byte] >> (index % 8)) & 1u;
}

std::vector<bool> BitMask::ToArray() const {
    std::vector<bool> out(static_cast<size_t>(_numFlags > 0 ? _numFlags : 0));
    for (int32_t i = 0; i < _numFlags; ++i) out[static_cast<size_t>(i)] = GetFlag(i);
    return out;
}

int32_t BitMask::CountTrueFlags() const {
    int32_t count = 0;
    for (int32_t i = 0; i < _numFlags; ++i)
        if (GetFlag(i)) ++count;
    return count;
}

void BitMask::Resize(int32_t numFlags) {
    CheckCount(numFlags);
    std::vector<uint8_t> bytes(ByteCount(numFlags), 0);
    for (size_t i = 0; i < bytes.size() && i < _bytes.size(); ++i) bytes[i] = _bytes[i];
    _bytes = std::move(bytes);
    _numFlags = numFlags;
}

}  // namespace Framework
