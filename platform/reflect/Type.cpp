/*
 * Keeps descriptions of types and answers questions about them: lookup by name or id, subtype
 * tests, member search, pointer conversion and calls by name. NewTypeInfo makes an empty
 * description, TypeInfo::Builder fills it, and TypeRegistry::Register enters it in the shared
 * tables that the registry's lookups read. Member searches and Upcast follow the base links from
 * the most derived type, so a description must have its base set before they are used.
 */
#include "platform/reflect/Type.h"

#include <deque>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"

namespace engine {

namespace {

// Four indexes over the same descriptions. The pointers don't own anything, so a registered
// TypeInfo must outlive its entries.
struct RegistryData {
    std::vector<const TypeInfo*> ordered;
    // std::less<> allows lookup by string_view without building a std::string.
    std::map<std::string, const TypeInfo*, std::less<>> byFullName;
    std::map<std::string, const TypeInfo*, std::less<>> byShortName;
    std::unordered_map<std::type_index, const TypeInfo*> byId;
};

// A function-local static is built on first use, so registration during static start-up works
// whatever order the translation units initialize in.
RegistryData& Data() {
    static RegistryData data;
    return data;
}

// Owns the descriptions. Each sits in its own allocation, so pointers to it stay valid as more are
// added.
std::deque<std::unique_ptr<TypeInfo>>& Storage() {
    static std::deque<std::unique_ptr<TypeInfo>> storage;
    return storage;
}

}  // namespace

bool FieldInfo::Matches(std::string_view n) const {
    if (name == n) return true;
    for (const auto& a : aliases)
        if (a == n) return true;
    return false;
}

namespace {
// The kind alone selects the cast, so p must point to storage of exactly that type. Enums are read
// as int32; records, lists, handles and other kinds give an empty Value.
Value ReadPlain(const TypeInfo& type, const void* p) {
    switch (type.Kind()) {
        case TypeKind::Bool: return Value(*static_cast<const bool*>(p));
        case TypeKind::Int32:
        case TypeKind::Enum: return Value(*static_cast<const int32_t*>(p));
        case TypeKind::Float: return Value(*static_cast<const float*>(p));
        case TypeKind::Double: return Value(*static_cast<const double*>(p));
        case TypeKind::String: return Value(*static_cast<const std::string*>(p));
        case TypeKind::Vec2: return Value(*static_cast<const Vec2*>(p));
        case TypeKind::Vec3: return Value(*static_cast<const Vec3*>(p));
        case TypeKind::Vec4: return Value(*static_cast<const Vec4*>(p));
        case TypeKind::Quat: return Value(*static_cast<const Quat*>(p));
        case TypeKind::Color: return Value(*static_cast<const Color*>(p));
        default: return Value();
    }
}
}  // namespace

// Builds and destroys a whole owner on each call, so its constructor's side effects run too. The
// field must be read before Destroy, because its address lies inside the temporary instance.
Value FieldInfo::Default() const {
    if (!owner || !owner->CanCreate() || !type) return Value();
    void* fresh = owner->Create();
    Value v = ReadPlain(*type, Address(static_cast<const void*>(fresh)));
    owner->Destroy(fresh);
    return v;
}

std::optional<int32_t> EnumInfo::TryParse(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return values[i];
    return std::nullopt;
}

// The view points into names, so it is valid only while this EnumInfo is alive and unchanged.
std::string_view EnumInfo::NameOf(int32_t value) const {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return names[i];
    return {};
}

TypeInfo::TypeInfo(std::string fullName, TypeKind kind, std::type_index id)
    : fullName_(std::move(fullName)), kind_(kind), id_(id) {
    // "a.b.C" has its last dot at index 3 and becomes "C". Without the '<' test, "List<A.B>" would
    // become "B>".
    const size_t dot = fullName_.rfind('.');
    // Generic names such as List<A.B> keep their whole text as the short name.
    shortName_ = (dot == std::string::npos || fullName_.find('<') != std::string::npos)
                     ? fullName_
                     : fullName_.substr(dot + 1);
}

// The recursion also covers the bases and parent interfaces of each declared interface.
bool TypeInfo::IsAssignableFrom(const TypeInfo& other) const noexcept {
    for (const TypeInfo* t = &other; t; t = t->base_) {
        if (t == this) return true;
        for (const TypeInfo* i : t->interfaces_)
            if (IsAssignableFrom(*i)) return true;
    }
    return false;
}

// The chain is gathered derived-first and then walked backwards. The pointers refer to elements of
// fields_, so adding a field later can invalidate them.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields_) out.push_back(&f);
    return out;
}

// Current names are tried on the whole chain before any alias. If a derived field has the alias
// "rate" and a base field is named "rate", the base field is returned.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const FieldInfo& f : t->fields_)
            if (f.name == name) return &f;
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const FieldInfo& f : t->fields_)
            if (f.Matches(name)) return &f;
    return nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const PropertyInfo& p : t->properties_)
            if (p.name == name) return &p;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const MethodInfo& m : t->methods_)
            if (m.name == name) return &m;
    return nullptr;
}

std::vector<const MethodInfo*> TypeInfo::FindMethods(std::string_view name) const {
    std::vector<const MethodInfo*> out;
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const MethodInfo& m : t->methods_)
            if (m.name == name) out.push_back(&m);
    return out;
}

// Both functions are checked before creating, so no instance is made that could not be returned as
// an Object.
Object* TypeInfo::CreateObject() const {
    if (!toObject_ || !create_) return nullptr;
    return toObject_(create_());
}

// Converts one base at a time because each toBase_ step may change the address. Interfaces are not
// on this path, so an interface target gives null even when IsAssignableFrom accepts it.
void* TypeInfo::Upcast(void* instance, const TypeInfo& target) const {
    void* p = instance;
    for (const TypeInfo* t = this; t; t = t->base_) {
        if (t == &target) return p;
        if (!t->base_ || !p) break;
        p = t->toBase_(p);
    }
    return nullptr;
}

// The reference lasts only until the next AddField, which may reallocate the vector.
FieldInfo& TypeInfo::Builder::AddField(FieldInfo f) {
    t.fields_.push_back(std::move(f));
    return t.fields_.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& d = Data();
    if (auto it = d.byFullName.find(name); it != d.byFullName.end()) return it->second;
    if (auto it = d.byShortName.find(name); it != d.byShortName.end()) return it->second;
    return nullptr;
}

const TypeInfo* TypeRegistry::FindExact(std::string_view fullName) {
    auto& d = Data();
    auto it = d.byFullName.find(fullName);
    return it == d.byFullName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index id) {
    auto& d = Data();
    auto it = d.byId.find(id);
    return it == d.byId.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() { return Data().ordered; }

std::vector<const TypeInfo*> TypeRegistry::Subtypes(const TypeInfo& base, bool includeAbstract) {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* t : Data().ordered) {
        // IsAssignableFrom is also true for the type itself, hence the separate test. The base may
        // be an interface.
        if (t == &base || !base.IsAssignableFrom(*t)) continue;
        if (!includeAbstract && t->IsAbstract()) continue;
        out.push_back(t);
    }
    return out;
}

void TypeRegistry::Register(const TypeInfo& type) {
    auto& d = Data();
    // Registering the same C++ type again does nothing; the first description stays.
    if (d.byId.count(type.Id())) return;
    d.byId.emplace(type.Id(), &type);
    d.ordered.push_back(&type);
    // On a name clash the earlier type keeps the full name, while the later one can still be found
    // by id and in All().
    if (!d.byFullName.emplace(type.FullName(), &type).second)
        Log::Error("Two types are registered under one name: " + type.FullName());
    d.byShortName.emplace(type.Name(), &type);
}

namespace detail {

// The result is not yet registered; it is returned mutable so that a Builder can fill it.
TypeInfo& NewTypeInfo(std::string fullName, TypeKind kind, std::type_index id) {
    Storage().push_back(std::make_unique<TypeInfo>(std::move(fullName), kind, id));
    return *Storage().back();
}

// Appends to out without clearing it. For "A, B," the pieces are "A", " B" trimmed to "B", and an
// empty one at start 5, which is dropped; start then becomes 6 and the loop ends.
void SplitEnumNames(std::string_view list, std::vector<std::string>& out) {
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        std::string_view item = list.substr(start, comma - start);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t' || item.front() == '\n'))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t' || item.back() == '\n'))
            item.remove_suffix(1);
        if (!item.empty()) out.emplace_back(item);
        start = comma + 1;
    }
}

}  // namespace detail

bool InvokeByName(const TypeInfo& type, void* instance, std::string_view method, const Value* arg) {
    const MethodInfo* m = type.FindMethod(method);
    if (!m) return false;
    // The method may come from a base, and invoke expects an instance of its declaring type. A
    // null instance also ends here with false.
    void* self = type.Upcast(instance, *m->owner);
    if (!self) return false;
    // invoke would need storage for the result, and none is passed here.
    if (!m->ReturnsVoid()) throw NotSupported("A method with a result cannot be called without one: " + m->name);
    m->invoke(self, arg, nullptr);
    return true;
}

}  // namespace engine
