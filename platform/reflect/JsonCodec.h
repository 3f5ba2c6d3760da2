#pragma once
// JSON form of registered values, shared by the record serialiser and the data files.
// Platform-internal: this header brings in nlohmann-json, so only platform sources include it.
//
// Rules: records and engine-object fields are objects with the fields in declaration order
// (base fields first); lists, vectors, quaternions and colours are arrays; enums are written
// as int32 numbers and read from a number or a declared name; floats are written as the
// double that reads as the float's shortest text (so 0.1f prints as 0.1), with
// "Infinity", "-Infinity" and "NaN" as strings; null, those strings and numbers beyond the
// float range read back as infinities. An integer field accepts an integral number (3.0).
// Handles are left to the caller's RefCodec.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/reflect/JsonObjectMap.h"
#include "platform/reflect/Type.h"

namespace engine::detail {

// Members keep their order; lookups do not grow with an object's size.
using Json = nlohmann::basic_json<JsonObjectMap>;

// Reads and writes handle fields (data files: "$ref" and "$asset").
class RefCodec {
public:
    virtual ~RefCodec() = default;
    virtual Json WriteRef(const TypeInfo& refType, const void* ref) = 0;
    // Fills the handle; reports its own problems through the context.
    virtual void ReadRef(const Json& j, const TypeInfo& refType, void* ref, const std::string& where) = 0;
};

struct JsonReadContext {
    // Called with a description of a problem (`where` names the item, e.g. "Door._openAngle").
    std::function<void(const std::string& problem)> report;
    RefCodec* refs = nullptr;
    bool reportUnknownFields = false;
    bool clampRanges = false;
    int depth = 0;
};

struct JsonWriteContext {
    RefCodec* refs = nullptr;
    int depth = 0;
};

inline constexpr int kMaxJsonDepth = 64;

// Where and why a text is not JSON: line and column count from 1, the column in bytes.
struct JsonSyntaxError {
    size_t line = 0;
    size_t column = 0;
    std::string reason;
    // "line 3, column 7: <reason>".
    std::string Describe() const;
};

// Parses text without exceptions (is_discarded() on failure, with `error` filled when
// given). Anything after the value but white space is an error, a NUL byte included.
// Numbers beyond the double range parse as infinities (ReadDouble tells them apart).
Json ParseJson(std::string_view text, JsonSyntaxError* error = nullptr);

// Appends `s` (valid UTF-8) as a JSON string literal, escaped as nlohmann's dump escapes it.
void AppendJsonString(std::string& out, std::string_view s);

Json WriteFloat(float v);
// Appends the text of WriteFloat(v).dump() without building the value.
void AppendJsonFloat(std::string& out, float v);
Json WriteDouble(double v);
// False when `j` is not a number or one of the accepted texts. `beyondRange`, when given,
// is set when a number was too large for the type and reads as an infinity.
bool ReadFloat(const Json& j, float& out, bool* beyondRange = nullptr);
bool ReadDouble(const Json& j, double& out, bool* beyondRange = nullptr);
// A whole number: an integer, or a number with no fraction (3.0), within int64.
bool ReadWholeNumber(const Json& j, int64_t& out);

Json WriteValue(const TypeInfo& type, const void* value, JsonWriteContext& ctx);
// Reads into `value`; a value of the wrong form is reported and leaves the target as it was.
void ReadValue(const Json& j, const TypeInfo& type, void* value, JsonReadContext& ctx, const std::string& where);

// The fields of an instance of `type` (base fields first) as one object.
Json WriteFields(const TypeInfo& type, const void* instance, JsonWriteContext& ctx);
// Fills fields by name or alias; absent fields keep their values. The type's AfterLoad()
// runs at the end; WriteFields runs its PrepareForWrite() first.
void ReadFields(const Json& object, const TypeInfo& type, void* instance, JsonReadContext& ctx,
                const std::string& where);

// The data form of a TypeKind::Custom type. `read` fills the value or reports through the
// context (leaving the value as it was); `write` gives its JSON.
struct CustomJsonCodec {
    Json (*write)(const void* value, JsonWriteContext& ctx) = nullptr;
    void (*read)(const Json& j, void* value, JsonReadContext& ctx, const std::string& where) = nullptr;
};
// Installs the codec of a custom type (its registration does this; main thread).
void SetCustomJsonCodec(const TypeInfo& type, CustomJsonCodec codec);
const CustomJsonCodec* FindCustomJsonCodec(const TypeInfo& type);

// A short description of a JSON value's kind for messages.
std::string KindName(const Json& j);

}  // namespace engine::detail
