/*
 * Answers character-property, case-mapping, normalisation and collation questions by handing them
 * to ICU. UTF-8 text is decoded by the engine's own text helpers, mapped or passed to ICU as
 * UTF-16, and encoded again. Normalisation throws EngineError when ICU fails, whereas comparison
 * falls back to plain byte order.
 */
#include "platform/core/Unicode.h"

#include <memory>

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace engine::unicode {

bool IsUpperCaseLetter(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_UPPERCASE_LETTER; }
bool IsLowerCaseLetter(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_LOWERCASE_LETTER; }
bool IsNonSpacingMark(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_NON_SPACING_MARK; }

char32_t ToUpper(char32_t cp) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp))); }
char32_t ToLower(char32_t cp) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp))); }

namespace {

// DecodeUtf8 moves pos past what it read, which is what ends the loop. The reserved size is only a
// first estimate, because a mapped character can take more or fewer bytes than its source.
template <class F>
std::string MapCodePoints(std::string_view text, F map) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) text::AppendUtf8(out, map(text::DecodeUtf8(text, pos)));
    return out;
}

std::string Normalize(std::string_view text, bool decompose) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be deleted here.
    const icu::Normalizer2* normalizer =
        decompose ? icu::Normalizer2::getNFDInstance(status) : icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) throw EngineError("Unicode normalisation is not available.");
    // Decode ourselves so invalid bytes become U+FFFD the same way everywhere.
    const std::u16string utf16 = text::Utf8ToUtf16(text);
    // This constructor refers to the buffer of utf16 without copying it, so utf16 must outlive
    // source. The false says that the text need not be null-terminated.
    const icu::UnicodeString source(false, utf16.data(), static_cast<int32_t>(utf16.size()));
    icu::UnicodeString result = normalizer->normalize(source, status);
    if (U_FAILURE(status)) throw EngineError("Unicode normalisation failed.");
    return text::Utf16ToUtf8(std::u16string_view(result.getBuffer(), static_cast<size_t>(result.length())));
}

}  // namespace

std::string ToUpper(std::string_view text) { return MapCodePoints(text, [](char32_t c) { return ToUpper(c); }); }
std::string ToLower(std::string_view text) { return MapCodePoints(text, [](char32_t c) { return ToLower(c); }); }

std::string NormalizeD(std::string_view text) { return Normalize(text, true); }
std::string NormalizeC(std::string_view text) { return Normalize(text, false); }

// Returns exactly -1, 0 or 1. A 0 means equal under the collation, which can ignore characters
// such as control codes, so the bytes may still differ.
int CompareCollated(std::string_view a, std::string_view b) {
    // One root collator for the program; the code-unit order stands in if ICU refuses.
    static const std::unique_ptr<icu::Collator> collator = [] {
        // Runs once, at the first call. A failure is kept as a null collator, so later calls go
        // straight to the fallback instead of trying again.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) c.reset();
        return c;
    }();
    if (!collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = collator->compareUTF8(
        icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    // A failed comparison falls back for this call alone; the collator stays in use for the next
    // one.
    if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

}  // namespace engine::unicode
