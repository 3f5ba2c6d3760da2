// The data form of keyframed curves: an array of keys, [{"t":0,"v":0,"in":1,"out":1}, ...],
// in any order (the curve sorts them). A key with a time that is not finite is dropped.
// Weighted tangents are not supported: a curve with a key that has "weightedMode", "inWeight"
// or "outWeight" is refused whole and the value is kept.
#include <cmath>
#include <string>
#include <vector>

#include "platform/reflect/JsonCodec.h"
#include "platform/reflect/Reflect.h"

namespace engine {

void EngineDescribeType(TypeBuilder<Keyframe>& type) {
    type.Field("t", &Keyframe::time);
    type.Field("v", &Keyframe::value);
    type.Field("in", &Keyframe::inTangent);
    type.Field("out", &Keyframe::outTangent);
}

namespace detail {

namespace {

Json WriteCurve(const void* value, JsonWriteContext& ctx) {
    const Curve& curve = *static_cast<const Curve*>(value);
    Json keys = Json::array();
    for (const Keyframe& k : curve.Keys()) keys.push_back(WriteValue(TypeOf<Keyframe>(), &k, ctx));
    return keys;
}

void ReadCurve(const Json& j, void* value, JsonReadContext& ctx, const std::string& where) {
    if (!j.is_array()) {
        if (ctx.report) ctx.report(where + ": expected an array of curve keys, found " + KindName(j) + "; the value is kept");
        return;
    }
    for (const Json& key : j) {
        if (key.is_object() && (key.contains("weightedMode") || key.contains("inWeight") || key.contains("outWeight"))) {
            if (ctx.report) ctx.report(where + ": weighted tangents are not supported; the curve is refused and the value is kept");
            return;
        }
    }
    std::vector<Keyframe> keys;
    keys.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string item = where + "[" + std::to_string(i) + "]";
        if (!j[i].is_object()) {
            if (ctx.report) ctx.report(item + ": expected a curve key, found " + KindName(j[i]) + "; the key is skipped");
            continue;
        }
        Keyframe k;
        ReadFields(j[i], TypeOf<Keyframe>(), &k, ctx, item);
        if (!std::isfinite(k.time)) {
            if (ctx.report) ctx.report(item + ": a key's time must be a finite number; the key is skipped");
            continue;
        }
        keys.push_back(k);
    }
    *static_cast<Curve*>(value) = Curve(std::move(keys));
}

}  // namespace

void FillCurveType(TypeInfo& t) {
    TypeInfo::Builder b{t};
    b.SetFactory([]() -> void* { return new Curve(); }, [](void* p) { delete static_cast<Curve*>(p); });
    SetCustomJsonCodec(t, CustomJsonCodec{&WriteCurve, &ReadCurve});
}

}  // namespace detail
}  // namespace engine
