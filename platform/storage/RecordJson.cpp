/*
 * Converts registered records to JSON text and back by handing their TypeInfo to the reflection
 * codec. Reading checks the text's outer shape before the record is touched.
 */
#include "platform/storage/RecordJson.h"

#include "platform/core/Log.h"
#include "platform/reflect/JsonCodec.h"

namespace engine {

std::string Json::WriteRecord(const TypeInfo& type, const void* record) {
    detail::JsonWriteContext ctx;
    // Indent -1 gives one compact line, and invalid UTF-8 is replaced instead of making dump
    // throw.
    return detail::WriteFields(type, record, ctx).dump(-1, ' ', false, detail::Json::error_handler_t::replace);
}

bool Json::ReadRecord(std::string_view text, const TypeInfo& type, void* record) {
    detail::JsonSyntaxError syntax;
    detail::Json j = detail::ParseJson(text, &syntax);
    if (j.is_discarded()) {
        Log::Warning("Could not read a " + type.FullName() + " record: not JSON: " + syntax.Describe());
        return false;
    }
    if (!j.is_object()) {
        Log::Warning("Could not read a " + type.FullName() + " record: the text is not a JSON object");
        return false;
    }
    detail::JsonReadContext ctx;
    ctx.report = [&type](const std::string& problem) {
        Log::Warning("While reading a " + type.FullName() + " record: " + problem);
    };
    detail::ReadFields(j, type, record, ctx, type.Name());
    // Problems in single fields were only logged through ctx.report, so the result is still true.
    return true;
}

}  // namespace engine
