#pragma once
// Writing the fields of registered types known only by name: what a role's fields must look
// like, a check of a type against such a list, and setters on an instance.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/reflect/Type.h"

namespace engine {
class Object;
}

namespace LevelTools {

enum class FieldShape { Bool, Int, Float, Vec3, Rect, Ref, RefList, IntList, Vec3List, RecordList };

struct FieldNeed {
    const char* name;
    FieldShape shape;
    // Ref and RefList: the type whose objects the handles must accept (a role type).
    const engine::TypeInfo* target = nullptr;
    // RecordList: the element's own fields.
    std::span<const FieldNeed> element = {};
};

// Appends an error naming `role`, the type and the field for each need the type does not meet.
void CheckFields(const std::string& role, const engine::TypeInfo& type, std::span<const FieldNeed> needs,
                 std::vector<std::string>& errors);

// The fields of one instance of `type`; every field used must have passed CheckFields.
class FieldAccess {
public:
    FieldAccess(const engine::TypeInfo& type, void* instance) : type_(type), instance_(instance) {}

    void SetBool(const char* name, bool v);
    // An int32 or an enumeration.
    void SetInt(const char* name, int32_t v);
    void SetFloat(const char* name, float v);
    void SetVec3(const char* name, const engine::Vec3& v);
    // (x, y, width, height) into a four-float vector or record.
    void SetRect(const char* name, const engine::Vec4& v);
    void SetRef(const char* name, engine::Object* object);
    void SetRefList(const char* name, const std::vector<engine::Object*>& objects);
    void SetIntList(const char* name, const std::vector<int32_t>& values);
    void SetVec3List(const char* name, const std::vector<engine::Vec3>& values);
    // Resizes a list of records to `count` and hands each element to `fill`.
    void SetRecordList(const char* name, size_t count, const std::function<void(FieldAccess&, size_t)>& fill);

private:
    struct Slot {
        const engine::FieldInfo* field;
        void* address;
    };
    Slot Find(const char* name) const;

    const engine::TypeInfo& type_;
    void* instance_;
};

}  // namespace LevelTools
