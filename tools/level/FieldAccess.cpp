/*
 * Writes component fields by name through reflection, for types that are known only from the role
 * table. Work runs in two stages: CheckFields compares a type with a list of needs and collects
 * readable errors, and FieldAccess then writes through raw addresses. The setters for plain values
 * do not look at the field's type again, so a field must have passed the check for the same shape
 * before it is set.
 */
#include "tools/level/FieldAccess.h"

#include "platform/core/Error.h"
#include "platform/object/Object.h"

namespace LevelTools {

using engine::TypeInfo;
using engine::TypeKind;

namespace {

// AllFields is used so that inherited fields count too. A record with a fifth field, or with one
// that is not a float, is no rectangle.
bool IsFourFloatRecord(const TypeInfo& t) {
    if (t.Kind() != TypeKind::Record) return false;
    const auto fields = t.AllFields();
    if (fields.size() != 4) return false;
    for (const engine::FieldInfo* f : fields)
        if (f->type->Kind() != TypeKind::Float) return false;
    return true;
}

const char* ShapeName(FieldShape s) {
    switch (s) {
        case FieldShape::Bool: return "a bool";
        case FieldShape::Int: return "an int32 or an enumeration";
        case FieldShape::Float: return "a float";
        case FieldShape::Vec3: return "a 3D vector";
        case FieldShape::Rect: return "a rectangle";
        case FieldShape::Ref: return "a handle";
        case FieldShape::RefList: return "a list of handles";
        case FieldShape::IntList: return "a list of int32";
        case FieldShape::Vec3List: return "a list of 3D vectors";
        case FieldShape::RecordList: return "a list of records";
    }
    return "?";
}

// The element type is null for types that have none, so the list cases test it before use. An
// enumeration passes as Int, but a list of enumerations does not pass as IntList.
bool Fits(const TypeInfo& t, FieldShape s) {
    const TypeInfo* e = t.Element();
    switch (s) {
        case FieldShape::Bool: return t.Kind() == TypeKind::Bool;
        case FieldShape::Int: return t.Kind() == TypeKind::Int32 || t.Kind() == TypeKind::Enum;
        case FieldShape::Float: return t.Kind() == TypeKind::Float;
        case FieldShape::Vec3: return t.Kind() == TypeKind::Vec3;
        case FieldShape::Rect: return t.Kind() == TypeKind::Vec4 || IsFourFloatRecord(t);
        case FieldShape::Ref: return t.Kind() == TypeKind::Ref;
        case FieldShape::RefList: return t.Kind() == TypeKind::List && e && e->Kind() == TypeKind::Ref;
        case FieldShape::IntList: return t.Kind() == TypeKind::List && e && e->Kind() == TypeKind::Int32;
        case FieldShape::Vec3List: return t.Kind() == TypeKind::List && e && e->Kind() == TypeKind::Vec3;
        case FieldShape::RecordList: return t.Kind() == TypeKind::List && e && e->Kind() == TypeKind::Record;
    }
    return false;
}

}  // namespace

// Adds to errors and moves on to the next need, so one call reports every field that does not fit.
// Nothing is written to an instance here.
void CheckFields(const std::string& role, const TypeInfo& type, std::span<const FieldNeed> needs,
                 std::vector<std::string>& errors) {
    for (const FieldNeed& need : needs) {
        const std::string item = role + " type '" + type.FullName() + "': field " + need.name;
        const engine::FieldInfo* f = type.FindField(need.name);
        if (!f) {
            errors.push_back(item + " is missing");
            continue;
        }
        if (!Fits(*f->type, need.shape)) {
            errors.push_back(item + " is '" + f->type->FullName() + "', not " + ShapeName(need.shape));
            continue;
        }
        if (need.target) {
            // A handle's element is the type it points to. For a list of handles, one more step
            // leads from the list to the handle first.
            const TypeInfo* ref = need.shape == FieldShape::Ref ? f->type : f->type->Element();
            const TypeInfo* target = ref->Element();
            // The field's type must be the same as the role's type or a base of it. A field that
            // holds portals cannot take a door, while one that holds a base class of the door
            // could.
            if (!target || !target->IsAssignableFrom(*need.target))
                errors.push_back(item + " holds '" + (target ? target->FullName() : "?") + "', which '" +
                                 need.target->FullName() + "' is not");
        }
        // Records are checked by the same rules, one level down. The messages then name the
        // record's type, but keep the role of the component that holds it.
        if (need.shape == FieldShape::RecordList)
            CheckFields(role, *f->type->Element(), need.element, errors);
    }
}

FieldAccess::Slot FieldAccess::Find(const char* name) const {
    const engine::FieldInfo* f = type_.FindField(name);
    if (!f) throw engine::InvalidOperation(std::string("no field ") + name + " on " + type_.FullName());
    // The field may be declared in a base class, and its address is relative to that class, so the
    // instance pointer is first moved to the owner's part.
    void* owner = type_.Upcast(instance_, *f->owner);
    return {f, f->Address(owner)};
}

void FieldAccess::SetBool(const char* name, bool v) { *static_cast<bool*>(Find(name).address) = v; }

// Also serves enumerations, which Fits accepts as Int; they must be stored in 32 bits.
void FieldAccess::SetInt(const char* name, int32_t v) { *static_cast<int32_t*>(Find(name).address) = v; }

void FieldAccess::SetFloat(const char* name, float v) { *static_cast<float*>(Find(name).address) = v; }

void FieldAccess::SetVec3(const char* name, const engine::Vec3& v) {
    *static_cast<engine::Vec3*>(Find(name).address) = v;
}

void FieldAccess::SetRect(const char* name, const engine::Vec4& v) {
    const Slot s = Find(name);
    if (s.field->type->Kind() == TypeKind::Vec4) {
        *static_cast<engine::Vec4*>(s.address) = v;
        return;
    }
    // A record has no Vec4 to assign, so x, y, z and w go into its fields in the order AllFields
    // returns them. For a record of x, y, width and height, z becomes the width and w the height.
    const auto fields = s.field->type->AllFields();
    const float parts[4] = {v.x, v.y, v.z, v.w};
    for (size_t i = 0; i < 4; ++i) {
        void* owner = s.field->type->Upcast(s.address, *fields[i]->owner);
        *static_cast<float*>(fields[i]->Address(owner)) = parts[i];
    }
}

void FieldAccess::SetRef(const char* name, engine::Object* object) {
    const Slot s = Find(name);
    // Unlike the plain setters, a handle can refuse its object, and the refusal is raised as
    // InvalidCast.
    if (!s.field->type->Ref().set(s.address, object))
        throw engine::InvalidCast();
}

void FieldAccess::SetRefList(const char* name, const std::vector<engine::Object*>& objects) {
    const Slot s = Find(name);
    const TypeInfo& list = *s.field->type;
    // Sets the exact length, so an empty input clears the list. If a later object is refused, the
    // elements before it have already been written.
    list.List().resize(s.address, objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        if (!list.Element()->Ref().set(list.List().element(s.address, i), objects[i])) throw engine::InvalidCast();
}

void FieldAccess::SetIntList(const char* name, const std::vector<int32_t>& values) {
    *static_cast<std::vector<int32_t>*>(Find(name).address) = values;
}

void FieldAccess::SetVec3List(const char* name, const std::vector<engine::Vec3>& values) {
    *static_cast<std::vector<engine::Vec3>*>(Find(name).address) = values;
}

void FieldAccess::SetRecordList(const char* name, size_t count, const std::function<void(FieldAccess&, size_t)>& fill) {
    const Slot s = Find(name);
    const TypeInfo& list = *s.field->type;
    // The resize comes before any element address is taken, because growing a list may move its
    // elements. For the same reason fill must not resize this list or keep the accessor after it
    // returns.
    list.List().resize(s.address, count);
    for (size_t i = 0; i < count; ++i) {
        FieldAccess element(*list.Element(), list.List().element(s.address, i));
        fill(element, i);
    }
}

}  // namespace LevelTools
