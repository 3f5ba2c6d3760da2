/*
 * Defines the named world materials and finds which of them a render material belongs to. The
 * lookup uses one shared map from render material to world material, built on first need and
 * rebuilt when the asset epoch changes. GetMaterial refreshes the map itself, so callers need no
 * setup call; the game-state slot merely lets the work happen earlier.
 */
#include "game/world/WorldMaterial.h"

#include <unordered_map>

#include "game/state/GameSlots.h"
#include "game/state/NamedValue.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace Game {

// Pairs each accessor declared in the class with its name string, which may hold spaces the
// accessor lacks. A new value needs a line here as well as its declaration.
GAME_NAMED_VALUE(WorldMaterial, BrittleWoodDoor, "Brittle Wood Door")
GAME_NAMED_VALUE(WorldMaterial, Cactus, "Cactus")
GAME_NAMED_VALUE(WorldMaterial, Cardboard, "Cardboard")
GAME_NAMED_VALUE(WorldMaterial, Carpet, "Carpet")
GAME_NAMED_VALUE(WorldMaterial, Ceramic, "Ceramic")
GAME_NAMED_VALUE(WorldMaterial, CeramicLight, "Ceramic Light")
GAME_NAMED_VALUE(WorldMaterial, Cupboard, "Cupboard")
GAME_NAMED_VALUE(WorldMaterial, DeadBody, "Dead Body")
GAME_NAMED_VALUE(WorldMaterial, Door, "Door")
GAME_NAMED_VALUE(WorldMaterial, Enemy, "Enemy")
GAME_NAMED_VALUE(WorldMaterial, FullCan, "Full Can")
GAME_NAMED_VALUE(WorldMaterial, GlassBottle, "Glass Bottle")
GAME_NAMED_VALUE(WorldMaterial, GlassPane, "Glass Pane")
GAME_NAMED_VALUE(WorldMaterial, Grenade, "Grenade")
GAME_NAMED_VALUE(WorldMaterial, Gun, "Gun")
GAME_NAMED_VALUE(WorldMaterial, Headshot, "Headshot")
GAME_NAMED_VALUE(WorldMaterial, HeavyFoam, "Heavy Foam")
GAME_NAMED_VALUE(WorldMaterial, HeavyMetal, "Heavy Metal")
GAME_NAMED_VALUE(WorldMaterial, HeavyPlastic, "Heavy Plastic")
GAME_NAMED_VALUE(WorldMaterial, HeavyWood, "Heavy Wood")
GAME_NAMED_VALUE(WorldMaterial, LightMetal, "Light Metal")
GAME_NAMED_VALUE(WorldMaterial, LightPlastic, "Light Plastic")
GAME_NAMED_VALUE(WorldMaterial, LightWood, "Light Wood")
GAME_NAMED_VALUE(WorldMaterial, MediumMetal, "Medium Metal")
GAME_NAMED_VALUE(WorldMaterial, MediumPlastic, "Medium Plastic")
GAME_NAMED_VALUE(WorldMaterial, MetalBarrel, "Metal Barrel")
GAME_NAMED_VALUE(WorldMaterial, MetalSewerDoor, "Metal Sewer Door")
GAME_NAMED_VALUE(WorldMaterial, MetalSewerGate, "Metal Sewer Gate")
GAME_NAMED_VALUE(WorldMaterial, MetalTrolley, "Metal Trolley")
GAME_NAMED_VALUE(WorldMaterial, Plant, "Plant")
GAME_NAMED_VALUE(WorldMaterial, Plaster, "Plaster")
GAME_NAMED_VALUE(WorldMaterial, Plunger, "Plunger")
GAME_NAMED_VALUE(WorldMaterial, SecurityCamera, "Security Camera")
GAME_NAMED_VALUE(WorldMaterial, Shield, "Shield")
GAME_NAMED_VALUE(WorldMaterial, Skeleton, "Skeleton")
GAME_NAMED_VALUE(WorldMaterial, Sludge, "Sludge")
GAME_NAMED_VALUE(WorldMaterial, Snake, "Snake")
GAME_NAMED_VALUE(WorldMaterial, TrashBag, "Trash Bag")
GAME_NAMED_VALUE(WorldMaterial, ValveWheel, "Valve Wheel")
GAME_NAMED_VALUE(WorldMaterial, Water, "Water")
GAME_ALL_VALUES(WorldMaterial, AllWorldMaterials)

namespace {

// The keys are plain pointers used for identity and do not keep render materials alive; the
// Materials lists hold the shared ownership.
struct MaterialMap {
    std::unordered_map<const engine::Material*, engine::Ref<WorldMaterial>> byMaterial;
    uint64_t epoch = 0;
    // Tells a map never built from one built at epoch 0, which the default epoch would otherwise
    // match.
    bool built = false;
};

// A function-local static is constructed on the first call, so use does not depend on the order in
// which source files initialise their globals.
MaterialMap& Map() {
    static MaterialMap map;
    return map;
}

}  // namespace

void WorldMaterial::InitializeDictionary() {
    MaterialMap& map = Map();
    // Within one epoch the map is not rebuilt, so a render material added to a Materials list
    // after the build is not found until the epoch changes. Fill the lists before the first
    // lookup.
    if (map.built && map.epoch == engine::Assets::Epoch()) return;
    map.byMaterial.clear();
    map.built = true;
    map.epoch = engine::Assets::Epoch();
    for (const engine::Ref<WorldMaterial>& value : AllWorldMaterials()) {
        const WorldMaterial* w = value.TryGet();
        // Values that do not resolve and null list entries are skipped, so a null key never enters
        // the map.
        if (!w) continue;
        for (const std::shared_ptr<engine::Material>& m : w->Materials) {
            if (!m) continue;
            // A render material listed twice keeps its first world material.
            const auto [it, added] = map.byMaterial.emplace(m.get(), value);
            // emplace leaves an existing entry alone and returns it. The warning is for two
            // different world materials; one that lists the same render material twice passes
            // silently.
            if (!added && it->second != value)
                engine::Log::Warning("Render material listed by two world materials: " + it->second->Name() +
                                     " and " + w->Name());
        }
    }
}

// Null returns before the map is touched, so callers such as Wall can pass an empty material slot.
engine::Ref<WorldMaterial> WorldMaterial::GetMaterial(const engine::Material* material) {
    if (!material) return {};
    InitializeDictionary();
    const auto& byMaterial = Map().byMaterial;
    const auto it = byMaterial.find(material);
    return it == byMaterial.end() ? engine::Ref<WorldMaterial>() : it->second;
}

// The lambda captures nothing, so the slot can hold it for any length of time.
void WorldMaterial::ConnectSlots() { GameSlots::Get().initializeWorldMaterials = [] { InitializeDictionary(); }; }

ENGINE_DESCRIBE(WorldMaterial) {
    ENGINE_FIELD(ImpactSound);
    ENGINE_FIELD(KickImpactSound);
    ENGINE_FIELD(BulletImpactSound);
    ENGINE_FIELD(BulletImpactSoundDelay);
    ENGINE_FIELD(ViewAlignedBulletImpactEffectTemplate);
    ENGINE_FIELD(NormalAlignedBulletImpactEffectTemplate);
    ENGINE_FIELD(BulletHoleTemplate);
}

}  // namespace Game
