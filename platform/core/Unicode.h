#pragma once
// Unicode character properties, simple case mapping and normalisation (ICU behind it).
// Text is UTF-8; invalid bytes read as U+FFFD.
#include <string>
#include <string_view>

namespace engine::unicode {

// General categories.
bool IsUpperCaseLetter(char32_t cp);   // Lu
bool IsLowerCaseLetter(char32_t cp);   // Ll
bool IsNonSpacingMark(char32_t cp);    // Mn

// Simple (one-to-one) case mapping; characters without a mapping come back unchanged.
char32_t ToUpper(char32_t cp);
char32_t ToLower(char32_t cp);
// Every code point mapped with the simple mapping above.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// Canonical decomposition (form D) and canonical composition (form C).
std::string NormalizeD(std::string_view text);
std::string NormalizeC(std::string_view text);

// Culture-aware order under the root collation: negative, 0 or positive.
int CompareCollated(std::string_view a, std::string_view b);

}  // namespace engine::unicode
