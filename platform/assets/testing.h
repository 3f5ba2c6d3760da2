#pragma once
// Test support for the asset store: in-memory files and ready-made assets. testing::ResetAll()
// (platform/scene/testing.h) empties the store.
#include <memory>
#include <string>

#include "platform/assets/Assets.h"

namespace engine::testing {

class AssetStore {
public:
    // A data file (".asset", ".template", ".scene", ...) under `path`.
    static void AddFile(std::string path, std::string contents) { Assets::AddFile(std::move(path), std::move(contents)); }
    // A made asset under `path`; the store owns it.
    static Ref<Object> Add(std::string path, std::unique_ptr<Object> asset) {
        return Assets::Add(std::move(path), std::move(asset));
    }
};

}  // namespace engine::testing
