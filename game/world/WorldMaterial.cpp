#include "game/world/WorldMaterial.h"

#include <unordered_map>

#include "game/state/NamedValue.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace Game {

GAME_NAMED_VALUE(WorldMaterial, Carpet, "Carpet")
GAME_NAMED_VALUE(WorldMaterial, DeadBody, "Dead Body")
GAME_NAMED_VALUE(WorldMaterial, Enemy, "Enemy")
GAME_NAMED_VALUE(WorldMaterial, Grenade, "Grenade")
GAME_NAMED_VALUE(WorldMaterial, Plaster, "Plaster")
GAME_NAMED_VALUE(WorldMaterial, Shield, "Shield")
GAME_ALL_VALUES(WorldMaterial, AllWorldMaterials)

namespace {

struct MaterialMap {
    std::unordered_map<const engine::Material*, engine::Ref<WorldMaterial>> byMaterial;
    uint64_t epoch = 0;
    bool built = false;
};

MaterialMap& Map() {
    static MaterialMap map;
    return map;
}

}  // namespace

void WorldMaterial::InitializeDictionary() {
    MaterialMap& map = Map();
    if (map.built && map.epoch == engine::Assets::Epoch()) return;
    map.byMaterial.clear();
    map.built = true;
    map.epoch = engine::Assets::Epoch();
    for (const engine::Ref<WorldMaterial>& value : AllWorldMaterials()) {
        const WorldMaterial* w = value.TryGet();
        if (!w) continue;
        for (const std::shared_ptr<engine::Material>& m : w->Materials) {
            if (!m) continue;
            // A render material listed twice keeps its first world material.
            const auto [it, added] = map.byMaterial.emplace(m.get(), value);
            if (!added && it->second != value)
                engine::Log::Warning("Render material listed by two world materials: " + it->second->Name() +
                                     " and " + w->Name());
        }
    }
}

engine::Ref<WorldMaterial> WorldMaterial::GetMaterial(const engine::Material* material) {
    if (!material) return {};
    InitializeDictionary();
    const auto& byMaterial = Map().byMaterial;
    const auto it = byMaterial.find(material);
    return it == byMaterial.end() ? engine::Ref<WorldMaterial>() : it->second;
}

ENGINE_DESCRIBE(WorldMaterial) {
    ENGINE_FIELD(KickImpactSound);
    ENGINE_FIELD(BulletImpactSound);
    ENGINE_FIELD(BulletImpactSoundDelay);
    ENGINE_FIELD(ViewAlignedBulletImpactEffectTemplate);
    ENGINE_FIELD(NormalAlignedBulletImpactEffectTemplate);
    ENGINE_FIELD(BulletHoleTemplate);
}

}  // namespace Game
