#pragma once
// A 128-bit identifier. Its text is the standard hyphenated form in lower case, the bytes
// in the order they are stored: "00112233-4455-6677-8899-aabbccddeeff".
#include <array>
#include <cstdint>
#include <string>

namespace engine {

struct Guid {
    std::array<uint8_t, 16> bytes{};

    std::string ToString() const {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out;
        out.reserve(36);
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
            out += kHex[bytes[i] >> 4];
            out += kHex[bytes[i] & 0x0F];
        }
        return out;
    }
    friend bool operator==(const Guid&, const Guid&) = default;
};

}  // namespace engine
