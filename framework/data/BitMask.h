#pragma once
// A resizable, storable array of boolean flags packed eight to a byte, least significant bit
// first. The stored form is the flag count and the bytes, kept exactly as saved.
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace Framework {

class BitMask {
public:
    BitMask() = default;
    explicit BitMask(int32_t numFlags, bool defaultValue = false);
    explicit BitMask(std::span<const bool> flagValues);
    explicit BitMask(const std::vector<bool>& flagValues);
    BitMask(const BitMask& mask) = default;
    BitMask& operator=(const BitMask& mask) = default;

    // A mask read back from storage: the count and bytes as they were saved. A byte array
    // shorter than the count needs is kept; flags whose byte is missing raise the index error.
    static BitMask FromStored(int32_t numFlags, std::vector<uint8_t> bytes);
    const std::vector<uint8_t>& StoredBytes() const { return _bytes; }

    int32_t NumFlags() const { return _numFlags; }

    void SetFlag(int32_t index, bool value, bool expandIfNecessary = false);
    void SetAllFlags(bool value);
    void InvertFlag(int32_t index);
    // Whether the index exists, not its value.
    bool HasFlag(int32_t index) const { return index >= 0 && index < _numFlags; }
    bool GetFlag(int32_t index) const;
    bool GetFlagIfItExists(int32_t index) const;

    template <class M>
        requires std::is_enum_v<M>
    bool GetEnumFlag(M enumFlag) const {
        return GetFlag(EnumIndex(static_cast<int64_t>(enumFlag)));
    }

    std::vector<bool> ToArray() const;
    int32_t CountTrueFlags() const;
    // Old bytes are copied unchanged, so bits above a smaller count keep their values.
    void Resize(int32_t numFlags);

private:
    static size_t ByteCount(int32_t numFlags);
    int32_t EnumIndex(int64_t value) const;
    // The byte holding the flag, or throws the index error.
    size_t CheckedByte(int64_t index) const;

    int32_t _numFlags = 0;
    std::vector<uint8_t> _bytes;
};

}  // namespace Framework
