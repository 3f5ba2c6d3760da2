/*
 * Turns JSON text into a Json tree, and moves values between such trees and reflected C++ objects.
 * ParseJson retries a refused text with its oversized numbers replaced by marked strings, which
 * ReadDouble later turns into infinities. WriteValue and WriteFields call each other to walk a
 * type's fields and elements, and ReadValue and ReadFields mirror them. The context objects carry
 * the nesting depth, the reference resolver and the report callback through the recursion. Most
 * input that does not fit is reported and leaves the old value in place, so one bad field does not
 * stop a load.
 */
#include "platform/reflect/JsonCodec.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace engine::detail {

namespace {

// Doubles from here on round to infinity as floats (the largest float plus half a step).
constexpr double kFloatOverflow = 0x1.ffffffp127;

// What a number beyond the double range becomes while parsing; read back as an infinity
// that is reported as beyond the range.
constexpr std::string_view kHugePositive = "\x01Infinity";
constexpr std::string_view kHugeNegative = "-\x01Infinity";
// The same two markers as JSON source. The parser decodes the escape to the byte 1, so the strings
// it yields equal kHugePositive and kHugeNegative. That byte keeps them apart from a plain
// "Infinity" in the input, which is a legal value and is not reported.
constexpr std::string_view kHugePositiveJson = "\"\\u0001Infinity\"";
constexpr std::string_view kHugeNegativeJson = "\"-\\u0001Infinity\"";

// The caller must have checked that j is a string. huge is set on every path, while out is written
// only when the text is one of the known ones.
bool ReadSpecialText(const Json& j, double& out, bool& huge) {
    const std::string& s = j.get_ref<const std::string&>();
    huge = s == kHugePositive || s == kHugeNegative;
    if (s == "Infinity" || s == "+Infinity" || s == kHugePositive) {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (s == "-Infinity" || s == kHugeNegative) {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (s == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return false;
}

template <size_t N>
bool ReadFloats(const Json& j, float (&out)[N]) {
    // The length must match exactly: three numbers for a Vec4 are refused, not padded.
    if (!j.is_array() || j.size() != N) return false;
    // Collected here first, so a bad element halfway leaves out untouched.
    float tmp[N];
    for (size_t i = 0; i < N; ++i)
        if (!ReadFloat(j[i], tmp[i])) return false;
    for (size_t i = 0; i < N; ++i) out[i] = tmp[i];
    return true;
}

// Accepts what ReadWholeNumber accepts, then checks the 32-bit range before narrowing: 3.0 gives
// 3, while 3.5 and 2147483648 are refused and out stays as it was.
bool ReadInt(const Json& j, int32_t& out) {
    int64_t v = 0;
    if (!ReadWholeNumber(j, v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

std::string RangeText(const RangeAttribute& r) {
    return text::FloatToText(r.min) + ".." + text::FloatToText(r.max);
}

// A ranged field after reading: NaN goes back to the value it had before (its default), and
// when clamping, a value outside the range is clamped. Both are reported.
template <class T>
void CheckRange(T& v, T before, const RangeAttribute& r, JsonReadContext& ctx, const std::string& where) {
    const auto report = [&](const std::string& s) {
        if (ctx.report) ctx.report(where + ": " + s);
    };
    if constexpr (std::is_floating_point_v<T>) {
        // This comes before the clampRanges test, so NaN is turned away even when clamping is off.
        // Both comparisons below are false for NaN, so without this step it would be clamped to
        // the maximum.
        if (std::isnan(v)) {
            v = before;
            return report("NaN is not a number in the range " + RangeText(r) + "; the value is kept");
        }
    }
    if (!ctx.clampRanges) return;
    const double d = static_cast<double>(v);
    const double lo = static_cast<double>(r.min), hi = static_cast<double>(r.max);
    if (d >= lo && d <= hi) return;
    if constexpr (std::is_floating_point_v<T>) {
        v = d < lo ? static_cast<T>(r.min) : static_cast<T>(r.max);
    } else {
        // The limits are fractional but the field is whole, so they round inward. With a range of
        // 0.5..3.7, a 0 becomes 1 and a 9 becomes 3; plain truncation would turn the lower limit
        // into 0, which is outside.
        v = d < lo ? static_cast<T>(std::ceil(lo)) : static_cast<T>(std::floor(hi));
    }
    report(text::DoubleToText(d) + " is outside the range " + RangeText(r) + "; clamped to " +
           text::DoubleToText(static_cast<double>(v)));
}

// Built on first use, so a codec may be registered during static initialization, whichever source
// file starts first. The map has no lock: registration must not run at the same time as a lookup.
std::unordered_map<const TypeInfo*, CustomJsonCodec>& CustomCodecs() {
    static std::unordered_map<const TypeInfo*, CustomJsonCodec> codecs;
    return codecs;
}

}  // namespace

void SetCustomJsonCodec(const TypeInfo& type, CustomJsonCodec codec) { CustomCodecs()[&type] = codec; }

// Types are told apart by the address of their TypeInfo, not by name. The pointer returned stays
// good when more codecs are added, since an unordered_map does not move its elements; registering
// the same type again changes what it points to.
const CustomJsonCodec* FindCustomJsonCodec(const TypeInfo& type) {
    auto& codecs = CustomCodecs();
    auto it = codecs.find(&type);
    return it == codecs.end() ? nullptr : &it->second;
}

namespace {

// A JSON number token whose magnitude is beyond the double range.
bool IsHugeNumber(std::string_view token) {
    std::string_view t = token;
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    double probe = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), probe);
    // from_chars gives this same error for numbers too large and too close to zero, as with 1e400
    // and 1e-400. The rest of the function finds out which of the two it was.
    if (res.ec != std::errc::result_out_of_range) return false;
    const size_t e = t.find_first_of("eE");
    const std::string_view mantissa = t.substr(0, e);
    int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view ex = t.substr(e + 1);
        bool neg = false;
        if (!ex.empty() && (ex.front() == '+' || ex.front() == '-')) {
            neg = ex.front() == '-';
            ex.remove_prefix(1);
        }
        for (char c : ex) {
            // The caller's scan for tokens is loose and may pass something like 1e999+5. Such a
            // token is not called huge, so it stays in the text and the parser reports it.
            if (c < '0' || c > '9') return false;
            // Stops growing once it reaches a million, so a very long exponent cannot overflow the
            // integer and is still far beyond what a double can hold.
            if (exponent < 1000000) exponent = exponent * 10 + (c - '0');
        }
        if (neg) exponent = -exponent;
    }
    // Decimal position of the first significant digit.
    int64_t digitsBeforePoint = 0, firstNonZero = -1, index = 0;
    bool seenPoint = false;
    for (char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenPoint) ++digitsBeforePoint;
        if (c != '0' && firstNonZero < 0) firstNonZero = index;
        ++index;
    }
    if (firstNonZero < 0) return false;
    // A positive result means the number is large. For 1e400 it is 1 - 0 + 400 = 401, so huge. For
    // 0.001e-400 the first nonzero digit has index 3, and 1 - 3 - 400 = -402, so the number is
    // merely tiny.
    return digitsBeforePoint - firstNonZero + exponent > 0;
}

// Replaces number tokens too large for a double with the huge-number texts. `shifts` gets,
// for each replacement, where it ends in the new text and in the old one.
std::string InfinitiesForHugeNumbers(std::string_view text, std::vector<std::pair<size_t, size_t>>& shifts) {
    std::string out;
    out.reserve(text.size());
    // Digits inside string literals are data and must be copied unchanged, so the scan tracks
    // whether it is between quotes.
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
            // An escape is copied as a pair. Otherwise the quote in \" would seem to end the
            // string, and the text after it would be scanned for numbers.
            if (c == '\\' && i + 1 < text.size()) {
                out += text[i + 1];
                i += 2;
                continue;
            }
            if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            // Takes in every character that a number may hold without checking their order. A
            // malformed token is copied as it stands, and the parser then refuses it at its own
            // place.
            size_t end = i + 1;
            while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.' ||
                                         text[end] == 'e' || text[end] == 'E' || text[end] == '+' ||
                                         text[end] == '-'))
                ++end;
            const std::string_view token = text.substr(i, end - i);
            if (IsHugeNumber(token)) {
                out += token[0] == '-' ? kHugeNegativeJson : kHugePositiveJson;
                shifts.emplace_back(out.size(), end);
            } else {
                out += token;
            }
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// Parses with nlohmann's exceptions on, to learn where a bad text fails.
Json TryParse(std::string_view text, size_t& failedAt, std::string& reason) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The parser counts bytes from one and offsets here start at zero; a byte of 0 stays 0
        // instead of wrapping around.
        failedAt = e.byte > 0 ? e.byte - 1 : 0;
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        const std::string what = e.what();
        const size_t column = what.find("column ");
        const size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
        // Cuts the library's prefix and its own position, since Locate works out line and column
        // again for the original text. A message of another shape is kept whole.
        reason = colon == std::string::npos ? what : what.substr(colon + 2);
    } catch (const Json::exception& e) {
        // Other exceptions carry no position, so the end of the text is used. A number beyond the
        // double range ends up here, because nlohmann throws out_of_range for it and not
        // parse_error.
        failedAt = text.size();
        reason = e.what();
    }
    // Discarded marks failure. A null would not do, since null is itself a valid document.
    return Json(Json::value_t::discarded);
}

void Locate(std::string_view text, size_t offset, std::string reason, JsonSyntaxError* error) {
    if (!error) return;
    // Keeps the loop below inside the text when the failure lies past its end.
    offset = std::min(offset, text.size());
    error->line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++error->line;
            lineStart = i + 1;
        }
    error->column = offset - lineStart + 1;
    error->reason = std::move(reason);
}

}  // namespace

std::string JsonSyntaxError::Describe() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

Json ParseJson(std::string_view text, JsonSyntaxError* error) {
    const Json failed(Json::value_t::discarded);
    // nlohmann stops at a NUL byte as at the end of the text.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        Locate(text, nul, "a NUL byte, which JSON text cannot hold", error);
        return failed;
    }
    size_t failedAt = 0;
    std::string reason;
    // Most texts need only this one parse; the scan for oversized numbers runs after a failure.
    Json j = TryParse(text, failedAt, reason);
    if (!j.is_discarded()) return j;
    // nlohmann refuses numbers beyond the double range; they stand for infinities here.
    std::vector<std::pair<size_t, size_t>> shifts;
    const std::string patched = InfinitiesForHugeNumbers(text, shifts);
    // Nothing was replaced, so a second parse would fail in the same way and the first failure
    // already refers to the original text.
    if (shifts.empty()) {
        Locate(text, failedAt, std::move(reason), error);
        return failed;
    }
    j = TryParse(patched, failedAt, reason);
    if (!j.is_discarded()) return j;
    // Back to a place in the original text.
    size_t original = failedAt;
    // The replacements are in text order, and the last one that ends at or before the failure
    // gives the offset. In [1e999,x] the token ends at 6 and its 16-character replacement at 17,
    // so a failure at 18 maps back to 18 - 17 + 6 = 7, the x.
    for (const auto& [newEnd, oldEnd] : shifts) {
        if (newEnd > failedAt) break;
        original = failedAt - newEnd + oldEnd;
    }
    Locate(text, original, std::move(reason), error);
    return failed;
}

// The article is part of the name, because callers put it straight after "found" in their reports.
std::string KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "an unknown value";
    }
}

void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    // The cast matters where char is signed: the bytes of non-ASCII UTF-8 text would be negative
    // there, compare below 0x20 and be taken for control characters.
    const auto plain = [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\'; };
    size_t run = 0;
    while (run < s.size() && plain(s[run])) ++run;
    // The leading part that needs no escape is appended in one piece. For a string without special
    // characters that is all of it, and the loop below has nothing to do.
    out.append(s.data(), run);
    for (const char c : s.substr(run)) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

namespace {
// The double that reads as the float's shortest digits.
double ShortestDouble(float v) {
    // Widening 0.1f directly would give 0.10000000149011612 and put all those digits in the file.
    // Going through the float's shortest text, "0.1", gives the double 0.1 instead. The callers
    // handle NaN and infinities before they come here.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, v);
    double d = 0;
    std::from_chars(digits, written.ptr, d);
    return d;
}
}  // namespace

// JSON has no literals for NaN and the infinities, so they become the strings that ReadSpecialText
// understands.
Json WriteFloat(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return ShortestDouble(v);
}

// Appends the text that WriteFloat's value would have when dumped, without building a Json value.
// Change the two together, or the same float will be written in two ways.
void AppendJsonFloat(std::string& out, float v) {
    if (std::isnan(v)) {
        out += "\"NaN\"";
    } else if (std::isinf(v)) {
        out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        // The digits dump writes for a number.
        char text[64];
        // nlohmann's to_chars returns the end of what it wrote and adds no terminating zero, so
        // the text is appended as a range.
        out.append(text, nlohmann::detail::to_chars(text, text + sizeof text, ShortestDouble(v)));
    }
}

Json WriteDouble(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

// On false, out keeps its value. beyondRange becomes true only for the marker strings put in by
// ParseJson; an "Infinity" written out in the input does not set it.
bool ReadDouble(const Json& j, double& out, bool* beyondRange) {
    bool huge = false;
    bool ok = false;
    if (j.is_number()) {
        out = j.get<double>();
        ok = true;
    } else if (j.is_null()) {
        // A null counts as a value here: it reads as positive infinity and does not leave the old
        // number in place.
        out = std::numeric_limits<double>::infinity();
        ok = true;
    } else if (j.is_string()) {
        ok = ReadSpecialText(j, out, huge);
    }
    if (beyondRange) *beyondRange = ok && huge;
    return ok;
}

bool ReadFloat(const Json& j, float& out, bool* beyondRange) {
    double d = 0;
    bool huge = false;
    if (!ReadDouble(j, d, &huge)) return false;
    if (std::isnan(d)) {
        out = std::numeric_limits<float>::quiet_NaN();
    } else if (d >= kFloatOverflow) {
        out = std::numeric_limits<float>::infinity();
        // A finite double that has no float, such as 1e39, becomes an infinity and is flagged. If
        // d was already infinite, huge keeps what ReadDouble found, so a written "Infinity" passes
        // without a report.
        huge = huge || std::isfinite(d);
    } else if (d <= -kFloatOverflow) {
        out = -std::numeric_limits<float>::infinity();
        huge = huge || std::isfinite(d);
    } else {
        out = static_cast<float>(d);
    }
    if (beyondRange) *beyondRange = huge;
    return true;
}

bool ReadWholeNumber(const Json& j, int64_t& out) {
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // values. There a number above the int64 maximum would be converted without a check and could
    // come out negative.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<int64_t>();
        return true;
    }
    // Whole numbers in fraction or exponent form count too: 1e3 reads as 1000, while 4.5 is
    // refused. The range is checked before the cast, which is undefined for doubles that do not
    // fit.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // 2^63 is the first double past the int64 range.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -0x1p63 || d >= 0x1p63) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

// p must point to a value of exactly the kind that type describes, since the casts below check
// nothing.
Json WriteValue(const TypeInfo& type, const void* p, JsonWriteContext& ctx) {
    switch (type.Kind()) {
        case TypeKind::Bool: return *static_cast<const bool*>(p);
        case TypeKind::Int32:
        // An enum is stored as an int32 and written as its number; ReadValue takes a number or a
        // name.
        case TypeKind::Enum: return *static_cast<const int32_t*>(p);
        case TypeKind::Float: return WriteFloat(*static_cast<const float*>(p));
        case TypeKind::Double: return WriteDouble(*static_cast<const double*>(p));
        case TypeKind::String: return *static_cast<const std::string*>(p);
        case TypeKind::Vec2: {
            const auto& v = *static_cast<const Vec2*>(p);
            return Json::array({WriteFloat(v.x), WriteFloat(v.y)});
        }
        case TypeKind::Vec3: {
            const auto& v = *static_cast<const Vec3*>(p);
            return Json::array({WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z)});
        }
        case TypeKind::Vec4: {
            const auto& v = *static_cast<const Vec4*>(p);
            return Json::array({WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z), WriteFloat(v.w)});
        }
        case TypeKind::Quat: {
            const auto& v = *static_cast<const Quat*>(p);
            return Json::array({WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z), WriteFloat(v.w)});
        }
        case TypeKind::Color: {
            const auto& v = *static_cast<const Color*>(p);
            return Json::array({WriteFloat(v.r), WriteFloat(v.g), WriteFloat(v.b), WriteFloat(v.a)});
        }
        case TypeKind::Record:
        case TypeKind::Class: {
            // At the depth limit a record is written as null and a list as an empty array, which
            // ends the recursion. The depth is raised before the descent and lowered after it, so
            // siblings start from the same level.
            if (ctx.depth >= kMaxJsonDepth) return nullptr;
            ++ctx.depth;
            Json j = WriteFields(type, p, ctx);
            --ctx.depth;
            return j;
        }
        case TypeKind::List: {
            if (ctx.depth >= kMaxJsonDepth) return Json::array();
            ++ctx.depth;
            Json arr = Json::array();
            const size_t n = type.List().size(p);
            for (size_t i = 0; i < n; ++i)
                arr.push_back(WriteValue(*type.Element(), type.List().element(const_cast<void*>(p), i), ctx));
            --ctx.depth;
            return arr;
        }
        // Without a resolver in the context, a reference is written as null.
        case TypeKind::Ref: return ctx.refs ? ctx.refs->WriteRef(type, p) : Json(nullptr);
        case TypeKind::Custom: {
            const CustomJsonCodec* codec = FindCustomJsonCodec(type);
            return codec && codec->write ? codec->write(p, ctx) : Json(nullptr);
        }
        default: return nullptr;
    }
}

// A value of the wrong kind is reported through wrong() and p is left alone. where is the path to
// the value, and it appears at the start of each report. The report callback may be empty, so it
// is tested before use.
void ReadValue(const Json& j, const TypeInfo& type, void* p, JsonReadContext& ctx, const std::string& where) {
    auto wrong = [&] {
        if (ctx.report)
            ctx.report(where + ": expected " + type.FullName() + ", found " + KindName(j) + "; the value is kept");
    };
    switch (type.Kind()) {
        case TypeKind::Bool:
            if (j.is_boolean())
                *static_cast<bool*>(p) = j.get<bool>();
            else
                wrong();
            return;
        case TypeKind::Int32:
            if (!ReadInt(j, *static_cast<int32_t*>(p))) wrong();
            return;
        case TypeKind::Enum: {
            if (j.is_string()) {
                // A string must name a value of the enum. A number is taken as it is, without a
                // check that the enum has a value for it.
                if (auto v = type.Enum()->TryParse(j.get_ref<const std::string&>())) {
                    *static_cast<int32_t*>(p) = *v;
                } else if (ctx.report) {
                    ctx.report(where + ": " + type.FullName() + " has no value named \"" +
                               j.get_ref<const std::string&>() + "\"; the value is kept");
                }
                return;
            }
            if (!ReadInt(j, *static_cast<int32_t*>(p))) wrong();
            return;
        }
        case TypeKind::Float:
        case TypeKind::Double: {
            bool huge = false;
            const bool ok = type.Kind() == TypeKind::Float ? ReadFloat(j, *static_cast<float*>(p), &huge)
                                                           : ReadDouble(j, *static_cast<double*>(p), &huge);
            if (!ok) return wrong();
            if (huge && ctx.report) {
                // huge is set in two cases: a JSON number that is too large for a float, or one of
                // the marker strings. So j is a number or a string that is not empty, and the
                // first character of a negative marker is the minus sign.
                const bool negative = j.is_number() ? j.get<double>() < 0 : j.get_ref<const std::string&>()[0] == '-';
                // A marker no longer holds the digits of the original number, so the report cannot
                // quote them.
                const std::string number = j.is_number() ? text::DoubleToText(j.get<double>()) : std::string("the number");
                ctx.report(where + ": " + number + " is beyond the range of " + type.FullName() + "; read as " +
                           (negative ? "-Infinity" : "Infinity"));
            }
            return;
        }
        case TypeKind::String:
            if (j.is_string())
                *static_cast<std::string*>(p) = j.get<std::string>();
            else
                wrong();
            return;
        case TypeKind::Vec2: {
            float f[2];
            if (ReadFloats(j, f))
                *static_cast<Vec2*>(p) = {f[0], f[1]};
            else
                wrong();
            return;
        }
        case TypeKind::Vec3: {
            float f[3];
            if (ReadFloats(j, f))
                *static_cast<Vec3*>(p) = {f[0], f[1], f[2]};
            else
                wrong();
            return;
        }
        case TypeKind::Vec4: {
            float f[4];
            if (ReadFloats(j, f))
                *static_cast<Vec4*>(p) = {f[0], f[1], f[2], f[3]};
            else
                wrong();
            return;
        }
        case TypeKind::Quat: {
            float f[4];
            if (ReadFloats(j, f))
                *static_cast<Quat*>(p) = {f[0], f[1], f[2], f[3]};
            else
                wrong();
            return;
        }
        case TypeKind::Color: {
            float f[4];
            if (ReadFloats(j, f))
                *static_cast<Color*>(p) = {f[0], f[1], f[2], f[3]};
            else
                wrong();
            return;
        }
        case TypeKind::Record:
        case TypeKind::Class:
            if (!j.is_object()) return wrong();
            // The limit bounds the recursion, so deeply nested input cannot use up the stack
            // through records and lists. What lies deeper is skipped and keeps its value.
            if (ctx.depth >= kMaxJsonDepth) {
                if (ctx.report) ctx.report(where + ": nested too deeply; the value is kept");
                return;
            }
            ++ctx.depth;
            ReadFields(j, type, p, ctx, where);
            --ctx.depth;
            return;
        case TypeKind::List: {
            if (!j.is_array()) return wrong();
            if (ctx.depth >= kMaxJsonDepth) {
                if (ctx.report) ctx.report(where + ": nested too deeply; the value is kept");
                return;
            }
            ++ctx.depth;
            const TypeInfo& element = *type.Element();
            // Emptying the list first drops the old elements. Otherwise an entry that lacks a key
            // would keep the value of whatever element stood at that index before.
            type.List().resize(p, 0);
            type.List().resize(p, j.size());
            // The list has as many elements as the array even when some cannot be read; a failed
            // one stays as the resize made it, so the others keep their indexes.
            for (size_t i = 0; i < j.size(); ++i)
                ReadValue(j[i], element, type.List().element(p, i), ctx, where + "[" + std::to_string(i) + "]");
            --ctx.depth;
            return;
        }
        // With no resolver, a null is accepted without a report and any other value is reported;
        // the reference is left unchanged in both cases.
        case TypeKind::Ref:
            if (ctx.refs)
                ctx.refs->ReadRef(j, type, p, where);
            else if (!j.is_null() && ctx.report)
                ctx.report(where + ": references are not allowed here");
            return;
        case TypeKind::Custom: {
            const CustomJsonCodec* codec = FindCustomJsonCodec(type);
            if (codec && codec->read)
                codec->read(j, p, ctx, where);
            else if (ctx.report)
                ctx.report(where + ": " + type.FullName() + " cannot be read");
            return;
        }
        default:
            if (ctx.report) ctx.report(where + ": " + type.FullName() + " cannot be read");
            return;
    }
}

Json WriteFields(const TypeInfo& type, const void* instance, JsonWriteContext& ctx) {
    // Runs before any field is read, so the object can bring its fields up to date. It may change
    // the instance, which is why the const is cast away.
    type.PrepareForWrite(const_cast<void*>(instance));
    // Starts as an object, so a type without fields is written as {} and not as null.
    Json obj = Json::object();
    for (const FieldInfo* f : type.AllFields()) {
        // A field's address is worked out from the class that declares it, so the instance pointer
        // is first converted to that base. ReadFields does the same.
        const void* owner = type.Upcast(instance, *f->owner);
        obj[f->name] = WriteValue(*f->type, f->Address(owner), ctx);
    }
    return obj;
}

namespace {

template <class T>
void ReadRanged(const Json& j, const TypeInfo& type, void* addr, const RangeAttribute& range, JsonReadContext& ctx,
                const std::string& where) {
    T& value = *static_cast<T*>(addr);
    // Kept so that CheckRange can put it back if the input is NaN. The check also runs when
    // ReadValue refused the input, so with clamping on, an old value outside the range is clamped
    // as well.
    const T before = value;
    ReadValue(j, type, addr, ctx, where);
    CheckRange(value, before, range, ctx, where);
}

}  // namespace

void ReadFields(const Json& object, const TypeInfo& type, void* instance, JsonReadContext& ctx,
                const std::string& where) {
    // Goes through the keys of the input, not the fields of the type, so a field that the input
    // does not mention keeps its value. object must be a JSON object, since it.key() throws for
    // other kinds; ReadValue checks this before it calls.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        if (!f) {
            if (ctx.reportUnknownFields && ctx.report)
                ctx.report(where + ": " + type.FullName() + " has no field \"" + it.key() + "\"");
            continue;
        }
        void* owner = type.Upcast(instance, *f->owner);
        void* addr = f->Address(owner);
        const std::string field = where + "." + f->name;
        const RangeAttribute* range = f->GetAttribute<RangeAttribute>();
        // Without a range attribute the switch gets Bool, which matches none of the cases and
        // leads to the plain read. A range on a field of another kind, such as a vector, has no
        // effect for the same reason.
        switch (range ? f->type->Kind() : TypeKind::Bool) {
            case TypeKind::Float: ReadRanged<float>(it.value(), *f->type, addr, *range, ctx, field); break;
            case TypeKind::Double: ReadRanged<double>(it.value(), *f->type, addr, *range, ctx, field); break;
            case TypeKind::Int32: ReadRanged<int32_t>(it.value(), *f->type, addr, *range, ctx, field); break;
            default: ReadValue(it.value(), *f->type, addr, ctx, field); break;
        }
    }
    // Runs once all keys are read, even if some were refused or the object was empty, so it sees
    // the final values. Nested records have had their own call by then.
    type.AfterLoad(instance);
}

}  // namespace engine::detail
