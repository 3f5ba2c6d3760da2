/*
 * Finds registered types by full name through one shared cache, and resolves a stored type name
 * lazily. A TypeReference calls GetTypeFromName only while its own pointer is null, so that
 * pointer acts as a second cache in front of the shared one. The reset hook replaces the shared
 * map and search counter, but does not touch pointers that references already hold.
 */
#include "framework/engine/TypeUtils.h"

#include <functional>
#include <unordered_map>

#include "platform/core/Error.h"
#include "platform/core/Reset.h"

namespace Framework {

ENGINE_DESCRIBE(TypeReference) { ENGINE_FIELD(_typeName); }

namespace {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct Cache {
    std::unordered_map<std::string, const engine::TypeInfo*, StringHash, std::equal_to<>> types;
    int searches = 0;
};

Cache& TheCache() {
    static Cache cache;
    // The static initialiser registers the hook once, on the first use of the cache.
    static const int token = engine::ResetHooks::Add([] { TheCache() = Cache{}; });
    (void)token;
    return cache;
}

}  // namespace

const engine::TypeInfo* TypeUtils::GetTypeFromName(std::string_view typeName) {
    Cache& c = TheCache();
    if (auto it = c.types.find(typeName); it != c.types.end()) return it->second;
    ++c.searches;
    const engine::TypeInfo* type = engine::TypeRegistry::FindExact(typeName);
    // The key is an owned copy, since the viewed characters may not outlive the call.
    if (type) c.types.emplace(std::string(typeName), type);
    return type;
}

std::vector<const engine::FieldInfo*> TypeUtils::GetSerializedFields(const engine::TypeInfo& type) {
    return type.AllFields();
}

int TypeUtils::SearchCount() noexcept { return TheCache().searches; }

TypeReference::TypeReference(const engine::TypeInfo* type) {
    if (!type) throw engine::NullReference();
    _typeName = type->FullName();

}

const engine::TypeInfo* TypeReference::Type() const {
    if (!_type) _type = TypeUtils::GetTypeFromName(_typeName);
    return _type;
}

}  // namespace Framework
