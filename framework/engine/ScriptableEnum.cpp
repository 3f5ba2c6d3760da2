#include "framework/engine/ScriptableEnum.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "framework/engine/FieldAttributes.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/core/Reset.h"

namespace Framework {

ENGINE_DESCRIBE(ScriptableEnum) {
    type.Flags(engine::TypeFlags::Abstract);
    ENGINE_FIELD(_guid).Attribute(MakeFieldAttribute<HideFieldAttribute>());
}

struct ScriptableEnumAccess {
    static void ResetIndex(const ScriptableEnum& v) { v._assetIndex = -1; }
};

namespace {

using ValueRef = engine::Ref<ScriptableEnum>;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using NameTable = std::unordered_map<std::string, ValueRef, StringHash, std::equal_to<>>;

struct Tables {
    bool assetsAreLoaded = false;
    std::vector<const engine::TypeInfo*> assetTypes;
    std::unordered_map<const engine::TypeInfo*, std::vector<ValueRef>> assetLists;
    std::unordered_map<const engine::TypeInfo*, NameTable> assetsByName;
    NameTable assetsByGUID;
    int resetToken = 0;
};

Tables& T() {
    static Tables tables;
    if (tables.resetToken == 0) {
        tables.resetToken = engine::ResetHooks::Add([] {
            Tables& t = T();
            const int token = t.resetToken;
            t = Tables{};
            t.resetToken = token;
        });
    }
    return tables;
}

const engine::TypeInfo& Root() { return engine::TypeOf<ScriptableEnum>(); }

const engine::TypeInfo* TypeOfValue(const ScriptableEnum& value) { return engine::TypeOfInstance(value); }

std::string TypeText(const engine::TypeInfo* type) { return type ? type->FullName() : std::string(); }

bool Contains(const std::vector<const engine::TypeInfo*>& list, const engine::TypeInfo* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

void AddName(NameTable& table, const ValueRef& value) {
    ScriptableEnum& v = value.Get();
    if (!table.emplace(v.Name(), value).second)
        engine::Log::Error("Duplicate ScriptableEnum name: " + v.DisplayText(), &v);
}

void LoadTables() {
    Tables& t = T();
    if (t.assetsAreLoaded) return;
    std::vector<engine::Ref<engine::Object>> load = engine::Assets::LoadAll(Root());
    t.assetTypes.clear();
    t.assetLists.clear();
    t.assetsByName.clear();
    t.assetsByGUID.clear();

    std::vector<ValueRef> values;
    values.reserve(load.size());
    for (const engine::Ref<engine::Object>& o : load) {
        ValueRef value = engine::RefCast<ScriptableEnum>(o);
        if (!value) continue;
        values.push_back(value);
    }
    for (const ValueRef& value : values) {
        ScriptableEnum& v = value.Get();
        ScriptableEnumAccess::ResetIndex(v);
        const engine::TypeInfo* type = TypeOfValue(v);
        auto [it, added] = t.assetLists.try_emplace(type);
        if (added) t.assetTypes.push_back(type);
        it->second.push_back(value);
        // Identifiers are written by tools and must be distinct; keep the first of a clash.
        if (v.GUID().empty())
            engine::Log::Error("ScriptableEnum value has no GUID: " + v.DisplayText(), &v);
        else if (!t.assetsByGUID.emplace(v.GUID(), value).second)
            engine::Log::Error("Duplicate ScriptableEnum GUID: " + v.GUID() + " on " + v.DisplayText(), &v);
    }

    std::vector<const engine::TypeInfo*> intermediates;
    for (const engine::TypeInfo* type : t.assetTypes) {
        for (const engine::TypeInfo* base = type ? type->Base() : nullptr;
             base && base != &Root() && Root().IsAssignableFrom(*base); base = base->Base()) {
            if (!Contains(t.assetTypes, base) && !Contains(intermediates, base)) intermediates.push_back(base);
        }
    }
    for (const engine::TypeInfo* type : intermediates) {
        t.assetTypes.push_back(type);
        t.assetLists.try_emplace(type);
    }

    for (const ValueRef& value : values) {
        const engine::TypeInfo* own = TypeOfValue(value.Get());
        for (const engine::TypeInfo* type : t.assetTypes)
            if (type != own && own && type->IsAssignableFrom(*own)) t.assetLists[type].push_back(value);
    }

    for (const engine::TypeInfo* type : t.assetTypes) {
        NameTable& names = t.assetsByName[type];
        for (const ValueRef& value : t.assetLists[type]) AddName(names, value);
    }
    t.assetsAreLoaded = true;
}

const std::vector<ValueRef>* ListOf(const engine::TypeInfo* type) {
    LoadTables();
    Tables& t = T();
    auto it = t.assetLists.find(type);
    return it == t.assetLists.end() ? nullptr : &it->second;
}

const std::vector<ValueRef>& ListOrThrow(const engine::TypeInfo* type, const char* message) {
    const std::vector<ValueRef>* list = ListOf(type);
    if (!list) throw engine::ArgumentError(message + TypeText(type), "type");
    return *list;
}

}  // namespace

std::string ScriptableEnum::DisplayText() const { return Name() + " (" + TypeText(TypeOfValue(*this)) + ")"; }

int ScriptableEnum::Index() const {
    if (_assetIndex >= 0) return _assetIndex;
    const engine::TypeInfo* type = TypeOfValue(*this);
    const std::vector<ValueRef>* list = ListOf(type);
    if (list) {
        for (size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].TryGet() == this) {
                _assetIndex = static_cast<int>(i);
                return _assetIndex;
            }
        }
    }
    throw engine::KeyNotFound("No ScriptableEnum value in asset list for type: " + TypeText(type) +
                              ", with value: " + Name());
}

int ScriptableEnum::GetCount(const engine::TypeInfo* type) {
    const std::vector<ValueRef>* list = ListOf(type);
    return list ? static_cast<int>(list->size()) : 0;
}

std::vector<engine::Ref<ScriptableEnum>> ScriptableEnum::GetValues(const engine::TypeInfo* type) {
    const std::vector<ValueRef>* list = ListOf(type);
    return list ? *list : std::vector<ValueRef>{};
}

engine::Ref<ScriptableEnum> ScriptableEnum::GetValue(const engine::TypeInfo* type, int index) {
    const std::vector<ValueRef>& list = ListOrThrow(type, "No ScriptableEnum values of type: ");
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw engine::ArgumentOutOfRange("index", std::to_string(index));
    return list[static_cast<size_t>(index)];
}

engine::Ref<ScriptableEnum> ScriptableEnum::GetValue(const engine::TypeInfo* type, std::string_view name) {
    ListOrThrow(type, "No ScriptableEnum values of type: ");
    Tables& t = T();
    auto table = t.assetsByName.find(type);
    if (table != t.assetsByName.end()) {
        auto it = table->second.find(name);
        if (it != table->second.end()) return it->second;
    }
    throw engine::KeyNotFound("No ScriptableEnum value with name: " + std::string(name));
}

engine::Ref<ScriptableEnum> ScriptableEnum::GetRandomValue(const engine::TypeInfo* type) {
    const std::vector<ValueRef>& list = ListOrThrow(type, "No ScriptableEnums of Type: ");
    if (list.empty()) throw engine::ArgumentError("No ScriptableEnums of Type: " + TypeText(type), "type");
    const int32_t i = engine::Random::Range(0, static_cast<int32_t>(list.size()));
    return list[static_cast<size_t>(i)];
}

engine::Ref<ScriptableEnum> ScriptableEnum::GetValueFromGUID(std::string_view guid) {
    LoadTables();
    Tables& t = T();
    auto it = t.assetsByGUID.find(guid);
    if (it == t.assetsByGUID.end()) throw engine::KeyNotFound();
    return it->second;
}

std::vector<const engine::TypeInfo*> ScriptableEnum::GetAllTypes() {
    LoadTables();
    return T().assetTypes;
}

void ScriptableEnum::MarkAssetsForReload() { T().assetsAreLoaded = false; }

void ScriptableEnum::OnEnabled() { T().assetsAreLoaded = false; }

void ScriptableEnum::OnDestroyed() { T().assetsAreLoaded = false; }

engine::Ref<ScriptableEnum> ScriptableEnum::CreateRuntimeValue(const engine::TypeInfo& type, std::string name) {
    LoadTables();
    ValueRef value = engine::RefCast<ScriptableEnum>(engine::Assets::CreateDataAsset(type, std::move(name)));
    Tables& t = T();
    t.assetsAreLoaded = true;
    if (!value) return value;
    t.assetLists[&type].push_back(value);
    for (const engine::TypeInfo* other : t.assetTypes)
        if (other != &type && other->IsAssignableFrom(type)) t.assetLists[other].push_back(value);
    AddName(t.assetsByName[&type], value);
    return value;
}

}  // namespace Framework
