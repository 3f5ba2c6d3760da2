#pragma once
// Types by name, with a cache of successful lookups, and the serialised fields of a type.
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/Reflect.h"

namespace Framework {

class TypeUtils {
public:
    TypeUtils() = delete;

    // The registered type of exactly that full name (namespace-qualified), or null. Hits are
    // cached; a miss is searched again at the next call.
    static const engine::TypeInfo* GetTypeFromName(std::string_view typeName);
    // Every field the engine serialises: the registered fields, the base type's first.
    static std::vector<const engine::FieldInfo*> GetSerializedFields(const engine::TypeInfo& type);
    template <class T>
    static std::vector<const engine::FieldInfo*> GetSerializedFields() {
        return GetSerializedFields(engine::TypeOf<T>());
    }

    // Registry searches made so far (cache misses), for tests.
    static int SearchCount() noexcept;
};

// A serialised reference to a type by its full name, resolved on first use.
class TypeReference {
    ENGINE_TYPE(TypeReference, engine::NoBase, "Framework.TypeReference");

public:
    TypeReference() = default;
    // Stores the type's full name. A null type throws NullReference.
    explicit TypeReference(const engine::TypeInfo* type);

    // The resolved type, or null when the name resolves to nothing (tried again next time).
    const engine::TypeInfo* Type() const;
    const std::string& TypeName() const noexcept { return _typeName; }

private:
    std::string _typeName;
    mutable const engine::TypeInfo* _type = nullptr;
};

}  // namespace Framework
