#pragma once
// JSON text of registered plain records (the game's stored records).
//
// Fields are written in declaration order as one object; nested records are objects and
// lists arrays. +infinity and -infinity are written "Infinity" and "-Infinity"; null, those
// texts and numbers beyond the float range read back as infinities. Reading ignores
// unknown fields, keeps the record's values for missing ones, and keeps (with a warning)
// the value of a field whose JSON has the wrong type; 3.0 reads into an int as 3.
// Malformed text is no record: Read returns false, logs a warning and leaves the record
// untouched.
#include <string>
#include <string_view>

#include "platform/reflect/Reflect.h"

namespace engine {

class Json {
public:
    template <class T>
    static std::string Write(const T& record) {
        return WriteRecord(TypeOf<T>(), &record);
    }
    template <class T>
    static bool Read(std::string_view text, T& record) {
        return ReadRecord(text, TypeOf<T>(), &record);
    }

    static std::string WriteRecord(const TypeInfo& type, const void* record);
    static bool ReadRecord(std::string_view text, const TypeInfo& type, void* record);
};

}  // namespace engine
