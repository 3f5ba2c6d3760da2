#include "platform/reflect/JsonCodec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace engine::detail {

namespace {

// Doubles from here on round to infinity as floats (the largest float plus half a step).
constexpr double kFloatOverflow = 0x1.ffffffp127;

bool ReadSpecialText(const Json& j, double& out) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "Infinity" || s == "+Infinity") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (s == "-Infinity") {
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
    if (!j.is_array() || j.size() != N) return false;
    float tmp[N];
    for (size_t i = 0; i < N; ++i)
        if (!ReadFloat(j[i], tmp[i])) return false;
    for (size_t i = 0; i < N; ++i) out[i] = tmp[i];
    return true;
}

bool ReadInt(const Json& j, int32_t& out) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
            out = static_cast<int32_t>(u);
            return true;
        }
        const int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) return false;
        if (d < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
            d > static_cast<double>(std::numeric_limits<int32_t>::max()))
            return false;
        out = static_cast<int32_t>(d);
        return true;
    }
    return false;
}

void Clamp(const FieldInfo& f, void* p) {
    const RangeAttribute* r = f.GetAttribute<RangeAttribute>();
    if (!r) return;
    switch (f.type->Kind()) {
        case TypeKind::Float: {
            float& v = *static_cast<float*>(p);
            if (v < r->min) v = r->min;
            if (v > r->max) v = r->max;
            break;
        }
        case TypeKind::Double: {
            double& v = *static_cast<double*>(p);
            if (v < static_cast<double>(r->min)) v = static_cast<double>(r->min);
            if (v > static_cast<double>(r->max)) v = static_cast<double>(r->max);
            break;
        }
        case TypeKind::Int32: {
            int32_t& v = *static_cast<int32_t*>(p);
            const double d = static_cast<double>(v);
            if (d < static_cast<double>(r->min)) v = static_cast<int32_t>(std::ceil(static_cast<double>(r->min)));
            if (d > static_cast<double>(r->max)) v = static_cast<int32_t>(std::floor(static_cast<double>(r->max)));
            break;
        }
        default: break;
    }
}

std::unordered_map<const TypeInfo*, CustomJsonCodec>& CustomCodecs() {
    static std::unordered_map<const TypeInfo*, CustomJsonCodec> codecs;
    return codecs;
}

}  // namespace

void SetCustomJsonCodec(const TypeInfo& type, CustomJsonCodec codec) { CustomCodecs()[&type] = codec; }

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
            if (c < '0' || c > '9') return false;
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
    return digitsBeforePoint - firstNonZero + exponent > 0;
}

// Replaces number tokens too large for a double with "Infinity" texts.
std::string InfinitiesForHugeNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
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
            size_t end = i + 1;
            while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.' ||
                                         text[end] == 'e' || text[end] == 'E' || text[end] == '+' ||
                                         text[end] == '-'))
                ++end;
            const std::string token(text.substr(i, end - i));
            if (IsHugeNumber(token))
                out += token[0] == '-' ? "\"-Infinity\"" : "\"Infinity\"";
            else
                out += token;
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace

Json ParseJson(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_discarded()) return j;
    // nlohmann refuses numbers beyond the double range; they stand for infinities here.
    const std::string patched = InfinitiesForHugeNumbers(text);
    if (patched == text) return j;
    return Json::parse(patched, nullptr, false);
}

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

Json WriteFloat(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return text::ParseDouble(text::FloatToText(v));
}

Json WriteDouble(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

bool ReadDouble(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_null()) {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (j.is_string()) return ReadSpecialText(j, out);
    return false;
}

bool ReadFloat(const Json& j, float& out) {
    double d = 0;
    if (!ReadDouble(j, d)) return false;
    if (std::isnan(d)) {
        out = std::numeric_limits<float>::quiet_NaN();
    } else if (d >= kFloatOverflow) {
        out = std::numeric_limits<float>::infinity();
    } else if (d <= -kFloatOverflow) {
        out = -std::numeric_limits<float>::infinity();
    } else {
        out = static_cast<float>(d);
    }
    return true;
}

Json WriteValue(const TypeInfo& type, const void* p, JsonWriteContext& ctx) {
    switch (type.Kind()) {
        case TypeKind::Bool: return *static_cast<const bool*>(p);
        case TypeKind::Int32:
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
        case TypeKind::Ref: return ctx.refs ? ctx.refs->WriteRef(type, p) : Json(nullptr);
        case TypeKind::Custom: {
            const CustomJsonCodec* codec = FindCustomJsonCodec(type);
            return codec && codec->write ? codec->write(p, ctx) : Json(nullptr);
        }
        default: return nullptr;
    }
}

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
            if (!ReadFloat(j, *static_cast<float*>(p))) wrong();
            return;
        case TypeKind::Double:
            if (!ReadDouble(j, *static_cast<double*>(p))) wrong();
            return;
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
            type.List().resize(p, 0);
            type.List().resize(p, j.size());
            for (size_t i = 0; i < j.size(); ++i)
                ReadValue(j[i], element, type.List().element(p, i), ctx, where + "[" + std::to_string(i) + "]");
            --ctx.depth;
            return;
        }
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
    type.PrepareForWrite(const_cast<void*>(instance));
    Json obj = Json::object();
    for (const FieldInfo* f : type.AllFields()) {
        const void* owner = type.Upcast(instance, *f->owner);
        obj[f->name] = WriteValue(*f->type, f->Address(owner), ctx);
    }
    return obj;
}

void ReadFields(const Json& object, const TypeInfo& type, void* instance, JsonReadContext& ctx,
                const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        if (!f) {
            if (ctx.reportUnknownFields && ctx.report)
                ctx.report(where + ": " + type.FullName() + " has no field \"" + it.key() + "\"");
            continue;
        }
        void* owner = type.Upcast(instance, *f->owner);
        void* addr = f->Address(owner);
        ReadValue(it.value(), *f->type, addr, ctx, where + "." + f->name);
        if (ctx.clampRanges) Clamp(*f, addr);
    }
    type.AfterLoad(instance);
}

}  // namespace engine::detail
