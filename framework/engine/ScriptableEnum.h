#pragma once
// Value sets stored as data assets: each concrete subclass of ScriptableEnum is a family, and
// each stored asset of it is one value, known by its asset name. Values compare by identity.
//
//     class DamageType : public Framework::ScriptableEnum {
//         ENGINE_TYPE_NO_MEMBERS(DamageType, Framework::ScriptableEnum, "Game.DamageType");
//     };
//     auto kick = Framework::ScriptableEnum::GetValue<DamageType>("Kick");
//
// Every value of every family is loaded together on the first query, and sorted into per-type
// lists (a value also joins the list of each intermediate base family), per-type name tables
// and one identifier table. A value asset that is enabled (loaded, made) or destroyed marks
// the tables stale, and the next query rebuilds them all from the asset store. Main thread.
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/DataAsset.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

class ScriptableEnum : public engine::DataAsset {
    ENGINE_TYPE(ScriptableEnum, engine::DataAsset, "Framework.ScriptableEnum");

public:
    ScriptableEnum() = default;

    // The position in the list of its own family, found once and then cached. Throws
    // KeyNotFound when the value is not in that list.
    int Index() const;
    const std::string& GUID() const noexcept { return _guid; }
    // "<name> (<full type name>)".
    std::string DisplayText() const;

    // The number of values of the type (0 for a type without values).
    static int GetCount(const engine::TypeInfo* type);
    // A copy of the type's values in index order (empty for a type without values).
    static std::vector<engine::Ref<ScriptableEnum>> GetValues(const engine::TypeInfo* type);
    // Throws ArgumentError ("No ScriptableEnum values of type: ...") for a type without
    // values, ArgumentOutOfRange for a bad index.
    static engine::Ref<ScriptableEnum> GetValue(const engine::TypeInfo* type, int index);
    // Throws ArgumentError as above, KeyNotFound ("No ScriptableEnum value with name: ...").
    static engine::Ref<ScriptableEnum> GetValue(const engine::TypeInfo* type, std::string_view name);
    // One draw of the engine's random generator; ArgumentError for a type without values.
    static engine::Ref<ScriptableEnum> GetRandomValue(const engine::TypeInfo* type);
    // Throws KeyNotFound when no stored value has that identifier.
    static engine::Ref<ScriptableEnum> GetValueFromGUID(std::string_view guid);
    // Every type with a list: the families in load order, then the intermediate base types.
    static std::vector<const engine::TypeInfo*> GetAllTypes();
    // Marks the tables stale.
    static void MarkAssetsForReload();

    template <class T>
    static int GetCount() {
        return GetCount(&engine::TypeOf<T>());
    }
    template <class T>
    static std::vector<engine::Ref<T>> GetValues() {
        std::vector<engine::Ref<T>> out;
        for (const engine::Ref<ScriptableEnum>& v : GetValues(&engine::TypeOf<T>())) out.push_back(engine::RefCast<T>(v));
        return out;
    }
    template <class T>
    static engine::Ref<T> GetValue(int index) {
        return engine::RefCast<T>(GetValue(&engine::TypeOf<T>(), index));
    }
    template <class T>
    static engine::Ref<T> GetValue(std::string_view name) {
        return engine::RefCast<T>(GetValue(&engine::TypeOf<T>(), name));
    }
    template <class T>
    static engine::Ref<T> GetValue(const char* name) {
        return GetValue<T>(std::string_view(name));
    }
    template <class T>
    static engine::Ref<T> GetRandomValue() {
        return engine::RefCast<T>(GetRandomValue(&engine::TypeOf<T>()));
    }
    // A new in-memory value of family T, added to the current tables (it is gone after the
    // next rebuild).
    template <class T>
    static engine::Ref<T> CreateRuntimeValue(std::string name) {
        return engine::RefCast<T>(CreateRuntimeValue(engine::TypeOf<T>(), std::move(name)));
    }

protected:
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    friend struct ScriptableEnumAccess;
    static engine::Ref<ScriptableEnum> CreateRuntimeValue(const engine::TypeInfo& type, std::string name);

    std::string _guid;
    mutable int _assetIndex = -1;
};

}  // namespace Framework
