/*
 * Answers questions about registered types by climbing a type's base chain or scanning the whole
 * registry, and adds a few helpers for bytes, text, identifiers and rectangles. The four member
 * lookups pass the same gate on the binding flags, then follow Base() from the given type until it
 * returns null. The singular lookups stop at the first name match, while the plural ones gather
 * every level and can stop at the engine's object type. The two subtype searches filter the
 * registry by full-name prefix and assignability. Members and types are handed back as pointers
 * into the type data, and no state is kept between calls.
 */
#include "framework/engine/MiscExtensionsReflection.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/core/Unicode.h"
#include "platform/scene/SceneTypes.h"

namespace Framework::MiscExtensions {

namespace {

// The engine's base of all engine objects: the plural walks may stop there.
const engine::TypeInfo& EngineObjectType() { return engine::TypeOf<engine::Object>(); }

// Both halves are needed: Instance | Public (4 | 16 = 20) passes, while Instance alone or Public
// alone fails and the lookups come back empty. Default is 0, so comparing with it asks whether any
// of the masked bits is set.
bool MatchesInstanceMembers(BindingFlags flags) {
    const bool instance = (flags & BindingFlags::Instance) != BindingFlags::Default;
    const bool visibility = (flags & (BindingFlags::Public | BindingFlags::NonPublic)) != BindingFlags::Default;
    return instance && visibility;
}

// substr clamps the count to what s holds, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The engine's own types (and the generated list and handle types) are not the program's.
bool IsProgramType(const engine::TypeInfo& t) {
    // The kind is tested before the name, so a generated list or handle type is dropped whatever
    // it is called.
    if (t.Kind() == engine::TypeKind::List || t.Kind() == engine::TypeKind::Ref) return false;
    const std::string& name = t.FullName();
    // The dot belongs to the prefix: a name starting "EngineTools." still counts as the program's,
    // and so do the "Framework." types.
    return !StartsWith(name, "Engine.") && !StartsWith(name, "System.");
}

}  // namespace

const engine::FieldInfo* GetFieldIncludingParentTypes(const engine::TypeInfo& type, std::string_view fieldName,
                                                      BindingFlags bindingFlags) {
    if (!MatchesInstanceMembers(bindingFlags)) return nullptr;
    for (const engine::TypeInfo* t = &type; t; t = t->Base())
        for (const engine::FieldInfo& f : t->Fields())
            if (f.name == fieldName) return &f;
    return nullptr;
}

const engine::PropertyInfo* GetPropertyIncludingParentTypes(const engine::TypeInfo& type, std::string_view fieldName,
                                                            BindingFlags bindingFlags) {
    if (!MatchesInstanceMembers(bindingFlags)) return nullptr;
    for (const engine::TypeInfo* t = &type; t; t = t->Base())
        for (const engine::PropertyInfo& p : t->Properties())
            if (p.name == fieldName) return &p;
    return nullptr;
}

std::vector<const engine::FieldInfo*> GetFieldsIncludingParentTypes(const engine::TypeInfo& type,
                                                                     BindingFlags bindingFlags,
                                                                     bool dontIncludeEngineObjectFields) {
    std::vector<const engine::FieldInfo*> out;
    if (!MatchesInstanceMembers(bindingFlags)) return out;
    for (const engine::TypeInfo* t = &type; t; t = t->Base()) {
        // Types are compared by address, which relies on one TypeInfo object per type. The break
        // comes before this level's fields are taken, so passing the engine object type itself
        // with the flag set gives an empty list.
        if (dontIncludeEngineObjectFields && t == &EngineObjectType()) break;
        // Nothing is merged by name: a field redeclared in a derived type appears once for each
        // level that declares it.
        for (const engine::FieldInfo& f : t->Fields()) out.push_back(&f);
    }
    return out;
}

std::vector<const engine::PropertyInfo*> GetPropertiesIncludingParentTypes(const engine::TypeInfo& type,
                                                                           BindingFlags bindingFlags,
                                                                           bool dontIncludeEngineObjectFields) {
    std::vector<const engine::PropertyInfo*> out;
    if (!MatchesInstanceMembers(bindingFlags)) return out;
    for (const engine::TypeInfo* t = &type; t; t = t->Base()) {
        if (dontIncludeEngineObjectFields && t == &EngineObjectType()) break;
        for (const engine::PropertyInfo& p : t->Properties()) out.push_back(&p);
    }
    return out;
}

std::vector<const engine::TypeInfo*> GetAllSubtypesInProgramModules(const engine::TypeInfo& type,
                                                                    bool includeAbstractType) {
    std::vector<const engine::TypeInfo*> out;
    for (const engine::TypeInfo* t : engine::TypeRegistry::All()) {
        // The address test removes the type itself, which IsAssignableFrom would otherwise let
        // through.
        if (t == &type || !IsProgramType(*t) || !type.IsAssignableFrom(*t)) continue;
        if (!includeAbstractType && t->IsAbstract()) continue;
        out.push_back(t);
    }
    return out;
}

std::vector<const engine::TypeInfo*> GetAllSubtypesInCurrentAssembly(const engine::TypeInfo& type) {
    std::vector<const engine::TypeInfo*> out;
    for (const engine::TypeInfo* t : engine::TypeRegistry::All())
        if (t != &type && StartsWith(t->FullName(), "Framework.") && type.IsAssignableFrom(*t)) out.push_back(t);
    return out;
}

bool IsTypeOf(const engine::TypeInfo& childType, const engine::TypeInfo& parentType) {
    return parentType.IsAssignableFrom(childType);
}

bool AreBytesTheSame(const std::vector<uint8_t>* bytes, const std::vector<uint8_t>* otherBytes) {
    // This must come before the null test, because it is what makes two null arrays equal instead
    // of an error.
    if (bytes == otherBytes) return true;
    if (!bytes || !otherBytes) throw engine::NullReference();
    // Equal sizes are what make indexing otherBytes with the loop's i valid.
    if (bytes->size() != otherBytes->size()) return false;
    for (size_t i = 0; i < bytes->size(); ++i)
        if ((*bytes)[i] != (*otherBytes)[i]) return false;
    return true;
}

// Decoding to UTF-32 first lets the mapping work on whole characters rather than UTF-8 bytes. Each
// character maps to exactly one, so "ß" never matches "SS". An empty substring is found at
// position 0 and gives true.
bool ContainsCaseInsensitive(std::string_view s, std::string_view substring) {
    std::u32string a = engine::text::Utf8ToUtf32(s);
    std::u32string b = engine::text::Utf8ToUtf32(substring);
    for (char32_t& c : a) c = engine::unicode::ToUpper(c);
    for (char32_t& c : b) c = engine::unicode::ToUpper(c);
    return a.find(b) != std::u32string::npos;
}

std::string ToStringUnformatted(const engine::Guid& guid) {
    std::string text = guid.ToString();
    // std::remove only shifts the kept characters forward; the erase cuts off the leftover tail,
    // without which the length would not change.
    text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
    return text;
}

engine::Vec2 GetNormalizedPosition(const engine::Rect& rect, const engine::Vec2& position) {
    // With x = 10 and width = 200, a position of 60 gives 0.25. Nothing is clamped, so points
    // outside the rectangle fall below 0 or above 1.
    return {(position.x - rect.x) / rect.width, (position.y - rect.y) / rect.height};
}

}  // namespace Framework::MiscExtensions
