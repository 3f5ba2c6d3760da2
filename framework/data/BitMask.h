#pragma once
// A resizable, storable array of boolean flags packed eight to a byte, least significant bit
// first. The stored form is the flag count and the bytes, kept exactly as saved.
#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "framework/data/EnumUtils.h"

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

    // Enumeration-indexed forms: a value's flag is the one at its integer value. A mask made
    // for M has one flag per declared value (EnumUtils::GetCount), grown to reach the largest
    // listed value.
    template <class M>
        requires std::is_enum_v<M>
    static BitMask EnumMask(std::span<const M> setEnumValues) {
        BitMask mask(EnumUtils::GetCount<M>());
        for (M value : setEnumValues) mask.SetEnumFlag(value, true, true);
        return mask;
    }
    template <class M>
        requires std::is_enum_v<M>
    static BitMask EnumMask(bool defaultValue = false) {
        return BitMask(EnumUtils::GetCount<M>(), defaultValue);
    }
    template <class M>
        requires std::is_enum_v<M>
    void SetEnumFlag(M enumFlag, bool value, bool expandIfNecessary = false) {
        SetFlag(EnumIndex(static_cast<int64_t>(enumFlag)), value, expandIfNecessary);
    }
    template <class M, class... Rest>
        requires(std::is_enum_v<M> && (std::is_same_v<M, Rest> && ...))
    void SetEnumFlags(bool value, M enumFlag, Rest... enumFlags) {
        SetEnumFlag(enumFlag, value);
        (SetEnumFlag(enumFlags, value), ...);
    }
    template <class M>
        requires std::is_enum_v<M>
    void InvertEnumFlag(M enumFlag) {
        InvertFlag(EnumIndex(static_cast<int64_t>(enumFlag)));
    }
    template <class M>
        requires std::is_enum_v<M>
    bool GetEnumFlagIfItExists(M enumFlag) const {
        const int64_t v = static_cast<int64_t>(enumFlag);
        return v >= 0 && v <= INT32_MAX && GetFlagIfItExists(static_cast<int32_t>(v));
    }
    template <class M>
        requires std::is_enum_v<M>
    bool HasEnumFlag(M enumFlag) const {
        const int64_t v = static_cast<int64_t>(enumFlag);
        return v >= 0 && v <= INT32_MAX && HasFlag(static_cast<int32_t>(v));
    }
    // The declared values whose flag exists and is set, in declaration order (each value once).
    template <class M>
        requires std::is_enum_v<M>
    std::vector<M> GetTrueEnumFlags() const {
        std::vector<M> out;
        for (int64_t v : EnumType::Of<M>().Values()) {
            const M value = static_cast<M>(v);
            if (GetEnumFlagIfItExists(value) && std::find(out.begin(), out.end(), value) == out.end())
                out.push_back(value);
        }
        return out;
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
