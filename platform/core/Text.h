#pragma once
// Culture-invariant number text and UTF-8 helpers. The only place numbers become text.
//
// Float layout: the shortest digits that read back to the same value; plain decimal for
// decimal exponents in [-5, 15), otherwise d.dddE+XX / d.dddE-XX (at least two exponent
// digits); "-0", "NaN", "Infinity" and "-Infinity".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

std::string FloatToText(float value);
std::string DoubleToText(double value);
std::string IntToText(int64_t value);
std::string UIntToText(uint64_t value);
std::string BoolToText(bool value);  // "True" / "False"

enum class Rounding { HalfEven, HalfAwayFromZero };
// Fixed-point text with `decimals` digits after the point (0 gives no point), rounded on
// the shortest decimal form of `value`. A result of zero carries no minus sign.
std::string FormatFixed(double value, int decimals, Rounding rounding = Rounding::HalfEven);
// FormatFixed's text added to `out`; allocates nothing while `out` has room.
void AppendFixed(std::string& out, double value, int decimals, Rounding rounding = Rounding::HalfEven);

// Decimal integer; surrounding Unicode white space and a leading '+' or '-' are accepted.
// Throws FormatError or OverflowError.
int32_t ParseInt(std::string_view text);
int64_t ParseInt64(std::string_view text);
// Decimal or exponent form with '.'; also "NaN", "Infinity", "-Infinity". Throws FormatError;
// out-of-range magnitudes become infinities.
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
// Non-throwing forms.
bool TryParseInt(std::string_view text, int32_t& out);
bool TryParseFloat(std::string_view text, float& out);

// UTF-8.
constexpr char32_t kReplacement = U'\uFFFD';
// Decodes one code point at `pos` and advances it; invalid bytes give U+FFFD and advance by one.
char32_t DecodeUtf8(std::string_view s, size_t& pos);
// True when every byte belongs to a well-formed UTF-8 sequence.
bool IsValidUtf8(std::string_view s);
std::u32string Utf8ToUtf32(std::string_view s);
void AppendUtf8(std::string& out, char32_t cp);
std::string Utf32ToUtf8(std::u32string_view s);
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);
// Number of UTF-16 code units the text would take.
size_t Utf16Length(std::string_view s);
// Unicode White_Space property.
bool IsWhiteSpace(char32_t cp);
std::string_view TrimWhiteSpace(std::string_view s);

// The text in double quotes, for messages.
std::string Quote(std::string_view s);

}  // namespace engine::text
