/*
 * Holds the non-template helpers: raising index errors, wrapping integers into a range and copying
 * bytes into a span.
 */
#include "framework/data/CollectionExtensions.h"

namespace Framework::CollectionExtensions {

namespace detail {

void ThrowIndexOutOfRange(int64_t index, const char* param) {
    throw engine::ArgumentOutOfRange(param, engine::text::IntToText(index),
                                     "Index was out of range. Must be non-negative and less than the size of the collection.");
}

int WrapIndex(int value, int count) {
    if (count <= 0) throw engine::ArgumentOutOfRange("numElements", engine::text::IntToText(count));
    int64_t v = value;
    // Lifts a negative value to zero or above by whole multiples of count: -7 with count 5 gains
    // 10 and gives 3.
    if (v < 0) v += (1 - v / count) * static_cast<int64_t>(count);
    return static_cast<int>(v % count);
}

int Wrap(int value, int lower, int upper) {
    const int64_t n = static_cast<int64_t>(upper) - lower + 1;
    if (n <= 0) throw engine::ArgumentOutOfRange("upperBound", engine::text::IntToText(upper));
    int64_t v = value;
    // For the range 2 to 5, n is 4: value 0 rises to 4, which is already inside, and 6 comes back
    // as 2.
    if (v < lower) v += ((lower - v) / n + 1) * n;
    return static_cast<int>(lower + (v - lower) % n);
}

}  // namespace detail

void SetBytes(std::span<uint8_t> byteArray, int startIndex, std::span<const uint8_t> bytes) {
    // The sum is taken in 64 bits so that a large startIndex cannot overflow.
    if (startIndex < 0 ||
        static_cast<int64_t>(startIndex) + static_cast<int64_t>(bytes.size()) > static_cast<int64_t>(byteArray.size())) {
        throw engine::ArgumentOutOfRange("startIndex", engine::text::IntToText(startIndex));
    }
    std::copy(bytes.begin(), bytes.end(), byteArray.begin() + startIndex);
}

}  // namespace Framework::CollectionExtensions
