#pragma once
// Small operations on a text (UTF-8) and on a text builder (a std::string being built).
//
// Lengths and indices are byte offsets into the UTF-8 text; characters are code points
// (char32_t) and are compared after decoding. Comparisons are ordinal.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/data/Equality.h"

namespace Framework::StringExtensions {

// All texts joined with nothing (or the separator) between neighbours; a missing text counts as empty.
std::string Combine(std::span<const std::string> strings);
std::string Combine(std::span<const std::optional<std::string>> strings);
std::string Combine(std::span<const std::string> strings, char32_t seperator);
std::string Combine(std::span<const std::optional<std::string>> strings, char32_t seperator);

bool Contains(std::string_view s, char32_t c);

// Without the run of trimCharacter at the start and the run at the end.
std::string Trim(std::string_view s, char32_t trimCharacter);

std::string RemoveFromStart(std::string_view s, std::string_view substring);
std::string RemoveFromEnd(std::string_view s, std::string_view substring);

// The part before the last occurrence; unchanged when there is none.
std::string TrimFromLastIndexOF(std::string_view s, char32_t c);
std::string TrimFromLastIndexOF(std::string_view s, std::string_view substring);

// Non-overlapping occurrences; an empty substring occurs 0 times.
int CountOccurencesOf(std::string_view s, std::string_view substring);
int CountOccurencesOf(std::string_view s, char32_t c);

// Index of the n-th occurrence (from 1; occurrences may overlap), or -1.
int NthIndexOf(std::string_view s, int n, std::string_view match);
int NthIndexOf(std::string_view s, int n, char32_t c);

bool IsNullOrEmpty(const char* s);
bool IsNullOrEmpty(std::string_view s);
bool IsNullOrEmpty(const std::string& s);
bool IsNullOrEmpty(const std::optional<std::string>& s);

// Text-builder operations.
void Clear(std::string& stringBuilder);

template <class A, class B>
void Append(std::string& stringBuilder, const A& obj1, const B& obj2) {
    stringBuilder += Framework::ToText(obj1, "null");
    stringBuilder += Framework::ToText(obj2, "null");
}
template <class A, class B, class C>
void Append(std::string& stringBuilder, const A& obj1, const B& obj2, const C& obj3) {
    Append(stringBuilder, obj1, obj2);
    stringBuilder += Framework::ToText(obj3, "null");
}
template <class A, class B>
void AppendLine(std::string& stringBuilder, const A& obj1, const B& obj2) {
    Append(stringBuilder, obj1, obj2);
    stringBuilder += '\n';
}
template <class A, class B, class C>
void AppendLine(std::string& stringBuilder, const A& obj1, const B& obj2, const C& obj3) {
    Append(stringBuilder, obj1, obj2, obj3);
    stringBuilder += '\n';
}

}  // namespace Framework::StringExtensions
