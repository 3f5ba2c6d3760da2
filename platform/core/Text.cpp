/*
 * Converts numbers to text and back without using the locale, and moves text between UTF-8, UTF-16
 * and UTF-32. Number output starts from the shortest round-trip digits, split into a digit string
 * and an exponent, which ShortestText and AppendFixed then lay out in their own ways. Parsing
 * trims white space, strips the sign by hand and leaves the digits to std::from_chars. The UTF-8
 * readers all step through DecodeUtf8, which advances on every call, so their loops end even on
 * malformed input.
 */
#include "platform/core/Text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <unicode/uchar.h>

#include "platform/core/Error.h"

namespace engine::text {
namespace {

// Shortest round-trip digits and decimal exponent of the first digit, without allocating.
struct Decimal {
    bool negative = false;
    // The defaults describe zero as the single digit "0", which AppendFixed relies on for a zero
    // value.
    char buffer[32] = {'0'};
    size_t count = 1;  // no leading zeros, at least one digit
    int exponent = 0;  // value = 0.d1d2d3... * 10^(exponent + 1)
    std::string_view digits() const noexcept { return {buffer, count}; }
};

// Splits a finite value: 123.4 is printed as "1.234e+02" and becomes digits "1234" with exponent
// 2. Callers must deal with NaN and infinity first, since their text has no exponent part to find.
template <class F>
Decimal ToDecimal(F value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sv(buf, static_cast<size_t>(res.ptr - buf));
    Decimal d;
    d.count = 0;
    if (!sv.empty() && sv.front() == '-') {
        d.negative = true;
        sv.remove_prefix(1);
    }
    const size_t e = sv.find('e');
    for (size_t i = 0; i < e && d.count < sizeof d.buffer; ++i)
        if (sv[i] != '.') d.buffer[d.count++] = sv[i];
    int exp = 0;
    // from_chars accepts a minus sign but not a plus sign, so the plus is skipped.
    std::from_chars(sv.data() + e + 1 + (sv[e + 1] == '+' ? 1 : 0), sv.data() + sv.size(), exp);
    d.exponent = exp;
    while (d.count > 1 && d.buffer[d.count - 1] == '0') --d.count;
    return d;
}

// The decimal exponent picks the layout. 0.00012 (digits "12", exponent -4) takes three zeros
// after "0."; 1500 (digits "15", exponent 3) is padded with two zeros; 123.4 is split after
// exponent + 1 = 3 digits. Outside the plain range, 1e15 gives "1E+15" and 1.5e-7 gives "1.5E-07".
template <class F>
std::string ShortestText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // -0.0 compares equal to 0, so only signbit can tell them apart.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const Decimal d = ToDecimal(value);
    std::string out = d.negative ? "-" : "";
    const std::string_view digits = d.digits();
    const int n = static_cast<int>(digits.size());
    if (d.exponent >= -5 && d.exponent < 15) {
        if (d.exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-d.exponent - 1), '0');
            out += digits;
        } else if (d.exponent + 1 >= n) {
            out += digits;
            out.append(static_cast<size_t>(d.exponent + 1 - n), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(d.exponent + 1));
            out += '.';
            out += digits.substr(static_cast<size_t>(d.exponent + 1));
        }
        return out;
    }
    out += digits[0];
    if (n > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += d.exponent < 0 ? "E-" : "E+";
    const int mag = d.exponent < 0 ? -d.exponent : d.exponent;
    if (mag < 10) out += '0';
    out += std::to_string(mag);
    return out;
}

// Reads the magnitude as unsigned and applies the sign last, because the magnitude of the smallest
// value does not fit in the signed type. An empty text or a lone sign is a format error, and so is
// a second sign, which from_chars rejects for unsigned types.
template <class I>
I ParseIntegral(std::string_view text) {
    std::string_view s = TrimWhiteSpace(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) throw FormatError();
    using U = std::make_unsigned_t<I>;
    U magnitude = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (res.ptr != s.data() + s.size()) {
        // Digits all the way but too many of them is an overflow, anything else is a format error.
        for (char c : s)
            if (c < '0' || c > '9') throw FormatError();
        throw OverflowError();
    }
    if (res.ec == std::errc::result_out_of_range) throw OverflowError();
    // For 32 bits the limit is 2147483647, or 2147483648 after a minus sign.
    const U limit = negative ? static_cast<U>(std::numeric_limits<I>::max()) + 1u
                             : static_cast<U>(std::numeric_limits<I>::max());
    if (magnitude > limit) throw OverflowError();
    // Negated in unsigned arithmetic, where wrapping is defined: 2147483648 becomes the bit
    // pattern of -2147483648.
    if (negative) return static_cast<I>(0 - magnitude);
    return static_cast<I>(magnitude);
}

// The power of ten of the leading digit plus one, for a well-formed decimal text:
// "123.4" gives 3, "0.001" gives -2, "1e400" gives 401. Saturates instead of overflowing.
int64_t DecimalExponent(std::string_view body) {
    const size_t e = body.find_first_of("eE");
    const std::string_view mantissa = body.substr(0, e);
    int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view ex = body.substr(e + 1);
        bool negative = false;
        if (!ex.empty() && (ex.front() == '+' || ex.front() == '-')) {
            negative = ex.front() == '-';
            ex.remove_prefix(1);
        }
        for (char c : ex) {
            // Stops taking digits once the value reaches 1000000000, so it stays below 10^10 and
            // adding the mantissa's part cannot overflow.
            if (exponent < 1000000000) exponent = exponent * 10 + (c - '0');
        }
        if (negative) exponent = -exponent;
    }
    const size_t point = mantissa.find('.');
    const size_t intEnd = point == std::string_view::npos ? mantissa.size() : point;
    const size_t firstNonZero = mantissa.find_first_of("123456789");
    // A mantissa of zeros has no leading digit; returning here also keeps the minimum out of the
    // addition below.
    if (firstNonZero == std::string_view::npos) return std::numeric_limits<int64_t>::min();
    // In "123.4" the first non-zero digit is 3 places before the point, giving 3. In "0.001" the
    // point is at index 1 and the digit at 4, giving -(4 - 1 - 1) = -2.
    const int64_t lead = firstNonZero < intEnd ? static_cast<int64_t>(intEnd - firstNonZero)
                                               : -static_cast<int64_t>(firstNonZero - intEnd - 1);
    return lead + exponent;
}

// The sign is taken off first because from_chars does not accept '+'. The sign returns at the end,
// so a negative number too small to represent becomes -0.
template <class F>
F ParseFloating(std::string_view text) {
    std::string_view s = TrimWhiteSpace(text);
    bool negative = false;
    std::string_view body = s;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (body == "Infinity" || body == "∞")
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    // from_chars would accept a '-' here, so without this test "+-5" would parse.
    if (body.empty() || body.front() == '+' || body.front() == '-') throw FormatError();
    F value{};
    const auto res = std::from_chars(body.data(), body.data() + body.size(), value);
    // Checked before the range, so that trailing characters make a format error even when the
    // number itself is out of range.
    if (res.ptr != body.data() + body.size()) throw FormatError();
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; the decimal exponent tells overflow from underflow.
        value = DecimalExponent(body) > 0 ? std::numeric_limits<F>::infinity() : F(0);
    } else if (res.ec != std::errc{}) {
        throw FormatError();
    }
    return negative ? -value : value;
}

}  // namespace

std::string FloatToText(float value) { return ShortestText(value); }
std::string DoubleToText(double value) { return ShortestText(value); }
std::string IntToText(int64_t value) { return std::to_string(value); }
std::string UIntToText(uint64_t value) { return std::to_string(value); }
std::string BoolToText(bool value) { return value ? "True" : "False"; }

// Lays out the digits up to the wanted place, rounds by looking at the digits cut off, and only
// then inserts the point and the sign. Text already in out stays as it is, which is why each index
// is offset by start. A negative decimals counts as 0.
void AppendFixed(std::string& out, double value, int decimals, Rounding rounding) {
    if (decimals < 0) decimals = 0;
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    const Decimal d = value == 0 ? Decimal{} : ToDecimal(value);
    const std::string_view digits = d.digits();
    // The digits laid out with at least one integer digit: s[0, point) is the integer part.
    size_t lead = 0;
    // The number of digits before the point. For 0.05 (digit "5", exponent -2) it is -1, so two
    // zeros are put in front and point becomes 1, giving the layout "005".
    int point = d.exponent + 1;
    if (point <= 0) {
        lead = static_cast<size_t>(1 - point);
        point = 1;
    }
    const size_t length = lead + digits.size();
    // Positions outside the stored digits read as '0', which supplies both the leading zeros and
    // the padding on the right.
    const auto at = [&](size_t i) { return i < lead || i >= length ? '0' : digits[i - lead]; };
    const size_t keep = static_cast<size_t>(point) + static_cast<size_t>(decimals);
    const size_t start = out.size();
    for (size_t i = 0; i < keep; ++i) out += at(i);
    if (length > keep) {
        // The first digit cut off decides, and an exact half goes by the rounding mode. With two
        // decimals and HalfEven, 2.675 keeps "267" and rounds up to 2.68 because 7 is odd, while
        // 2.665 stays at 2.66. HalfAwayFromZero rounds both up.
        const char first = at(keep);
        bool beyondHalf = false;
        for (size_t i = keep + 1; i < length && !beyondHalf; ++i) beyondHalf = at(i) != '0';
        bool up = first > '5' || (first == '5' && beyondHalf);
        if (first == '5' && !beyondHalf)
            up = rounding == Rounding::HalfAwayFromZero || (keep > 0 && (at(keep - 1) - '0') % 2 == 1);
        if (up) {
            // Carries through trailing nines. 9.99 with one decimal keeps "99", which turns into
            // "00"; i reaches 0, a '1' goes in front, and point grows to 2, giving "10.0".
            size_t i = keep;
            while (i > 0 && out[start + i - 1] == '9') out[start + --i] = '0';
            if (i == 0) {
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(start), '1');
                ++point;
            } else {
                out[start + i - 1] += 1;
            }
        }
    }
    // No leading zeros but one integer digit.
    size_t zeros = 0;
    while (zeros + 1 < static_cast<size_t>(point) && out[start + zeros] == '0') ++zeros;
    out.erase(start, zeros);
    point -= static_cast<int>(zeros);
    // Tested on the rounded digits before the point is inserted, so -0.004 with two decimals gives
    // "0.00" without a sign.
    bool isZero = true;
    for (size_t i = start; i < out.size() && isZero; ++i) isZero = out[i] == '0';
    // The point goes in before the sign, because its position is counted from the first digit.
    if (decimals > 0) out.insert(out.begin() + static_cast<std::ptrdiff_t>(start) + point, '.');
    if (d.negative && !isZero) out.insert(out.begin() + static_cast<std::ptrdiff_t>(start), '-');
}

std::string FormatFixed(double value, int decimals, Rounding rounding) {
    std::string out;
    AppendFixed(out, value, decimals, rounding);
    return out;
}

int32_t ParseInt(std::string_view text) { return ParseIntegral<int32_t>(text); }
int64_t ParseInt64(std::string_view text) { return ParseIntegral<int64_t>(text); }
float ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
double ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

// When parsing throws, the assignment is not reached and out keeps its old value.
bool TryParseInt(std::string_view text, int32_t& out) {
    try {
        out = ParseInt(text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// A magnitude that is too large counts as success and stores an infinity; as in TryParseInt, a
// failure leaves out unchanged.
bool TryParseFloat(std::string_view text, float& out) {
    try {
        out = ParseFloat(text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// The lead byte gives the length, its own payload bits and the smallest code point allowed for
// that length. E2 82 AC collects 0x2, 0x82 and then 0x20AC. The caller must pass pos < s.size(),
// since the first byte is read without a check.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else { ++pos; return kReplacement; }
    // A sequence cut off by the end of the text costs one byte, and the bytes after it are decoded
    // afresh.
    if (pos + static_cast<size_t>(len) > s.size()) { ++pos; return kReplacement; }
    for (int i = 1; i < len; ++i) {
        const unsigned char b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) { ++pos; return kReplacement; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Values below min are overlong forms, such as C0 80 for zero. Surrogates and values above
    // 0x10FFFF are not valid code points in UTF-8 either.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++pos; return kReplacement; }
    pos += static_cast<size_t>(len);
    return cp;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t pos = 0; pos < s.size();) {
        const size_t at = pos;
        // A replacement character is either decoded from its own three bytes or stands for a fault.
        if (DecodeUtf8(s, pos) == kReplacement && !(pos - at == 3 && s.substr(at, 3) == "\xEF\xBF\xBD")) return false;
    }
    return true;
}

std::u32string Utf8ToUtf32(std::string_view s) {
    std::u32string out;
    // Each code point uses at least one byte, so this is enough room for the whole result.
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) out.push_back(DecodeUtf8(s, pos));
    return out;
}

// The counterpart of DecodeUtf8. Surrogates and values out of range are replaced first, so that
// what is appended is well-formed UTF-8. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf32ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) AppendUtf8(out, cp);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        const char32_t cp = DecodeUtf8(s, pos);
        if (cp >= 0x10000) {
            // Code points from 0x10000 up become a surrogate pair holding ten bits each: U+1F600
            // leaves 0xF600, which gives D83D and DE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A high surrogate counts only with a low one right after it; the pair is joined and the
        // extra unit skipped. A surrogate on its own becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// Counts the units Utf8ToUtf16 would produce, without building the string; a malformed byte counts
// as one.
size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size();) n += DecodeUtf8(s, pos) >= 0x10000 ? 2 : 1;
    return n;
}

bool IsWhiteSpace(char32_t cp) { return u_isUWhiteSpace(static_cast<UChar32>(cp)) != 0; }

// Returns a view into s, so the characters behind s must outlive it. Malformed bytes decode to
// U+FFFD, which is not white space, and are therefore kept.
std::string_view TrimWhiteSpace(std::string_view s) {
    size_t begin = 0;
    while (begin < s.size()) {
        size_t next = begin;
        if (!IsWhiteSpace(DecodeUtf8(s, next))) break;
        begin = next;
    }
    size_t end = begin;
    for (size_t pos = begin; pos < s.size();) {
        const char32_t cp = DecodeUtf8(s, pos);
        // Moves to just past each character that is not white space, so after one forward pass end
        // excludes the trailing run. Text of white space alone leaves end at begin and gives an
        // empty view.
        if (!IsWhiteSpace(cp)) end = pos;
    }
    return s.substr(begin, end - begin);
}

// Adds only the surrounding quotes; quotes and control characters inside the text are copied
// unchanged.
std::string Quote(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted += '"';
    quoted += s;
    quoted += '"';
    return quoted;
}

}  // namespace engine::text
