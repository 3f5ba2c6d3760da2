#pragma once
// Data assets: engine objects that carry tunable data. They are loaded from data files or
// made in memory, and live for the program.
//
//     class GameConfig : public engine::DataAsset {
//         ENGINE_TYPE(GameConfig, engine::DataAsset, "Game.State.GameConfig");
//     protected:
//         void OnEnabled() override;
//     };
#include <concepts>
#include <string>

#include "platform/scene/SceneTypes.h"

namespace engine {

class Assets;

class DataAsset : public Object {
    ENGINE_TYPE_NO_MEMBERS(DataAsset, Object, "Engine.DataAsset");

public:
    DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    // True once the asset was destroyed (its handles are absent by then).
    bool IsDestroyed() const noexcept { return destroyed_; }
    // The store path it was loaded from; empty for assets made in memory.
    const std::string& AssetPath() const noexcept { return path_; }

protected:
    // Runs when the asset is loaded, made in memory, or enabled again.
    virtual void OnEnabled() {}
    virtual void OnDestroyed() {}

private:
    friend class Assets;
    friend struct AssetAccess;
    std::string path_;
    bool destroyed_ = false;
};

// Marks registered data-asset types.
template <class T>
    requires std::derived_from<T, DataAsset>
void EngineExtendType(T*, TypeInfo::Builder& b) {
    b.SetFlags(TypeFlags::DataAsset);
}

// The store's side of a data asset (not for game code).
struct AssetAccess {
    static void Enable(DataAsset& a);
    static void Destroy(DataAsset& a);
    static void SetPath(DataAsset& a, std::string path) { a.path_ = std::move(path); }
};

}  // namespace engine
