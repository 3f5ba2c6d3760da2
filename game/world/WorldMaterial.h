#pragma once
// A physical material of the level (plaster, wood, enemy bodies...), stored as a data asset
// named after it: what a bullet hit sounds and looks like, and the render materials that show
// it on static surfaces.
#include <memory>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "framework/math/FloatRange.h"
#include "platform/assets/SceneFile.h"
#include "sound/SoundBank.h"

namespace engine {
class Material;
}

namespace Game {

class WorldMaterial final : public Framework::ScriptableEnum {
    ENGINE_TYPE(WorldMaterial, Framework::ScriptableEnum, "Game.WorldMaterial");

public:
    // Played when a physics object of this material hits something, louder the harder.
    engine::Ref<SoundManager::ImpactSoundBank> ImpactSound;
    engine::Ref<SoundManager::EffectSoundBank> KickImpactSound;
    engine::Ref<SoundManager::EffectSoundBank> BulletImpactSound;
    Framework::FloatRange BulletImpactSoundDelay;
    engine::Ref<engine::Template> ViewAlignedBulletImpactEffectTemplate;
    engine::Ref<engine::Template> NormalAlignedBulletImpactEffectTemplate;
    engine::Ref<engine::Template> BulletHoleTemplate;
    // The render materials that show this material (set in code: render materials are not
    // stored data).
    std::vector<std::shared_ptr<engine::Material>> Materials;

    // The value that lists the render material; absent for none or an unlisted one.
    static engine::Ref<WorldMaterial> GetMaterial(const engine::Material* material);
    // Builds the render-material map unless it is built for the values loaded now.
    static void InitializeDictionary();
    // Points the game-state slot that builds the map at level start here.
    static void ConnectSlots();

    static engine::Ref<WorldMaterial> BrittleWoodDoor();
    static engine::Ref<WorldMaterial> Cactus();
    static engine::Ref<WorldMaterial> Cardboard();
    static engine::Ref<WorldMaterial> Carpet();
    static engine::Ref<WorldMaterial> Ceramic();
    static engine::Ref<WorldMaterial> CeramicLight();
    static engine::Ref<WorldMaterial> Cupboard();
    static engine::Ref<WorldMaterial> DeadBody();
    static engine::Ref<WorldMaterial> Door();
    static engine::Ref<WorldMaterial> Enemy();
    static engine::Ref<WorldMaterial> FullCan();
    static engine::Ref<WorldMaterial> GlassBottle();
    static engine::Ref<WorldMaterial> GlassPane();
    static engine::Ref<WorldMaterial> Grenade();
    static engine::Ref<WorldMaterial> Gun();
    static engine::Ref<WorldMaterial> Headshot();
    static engine::Ref<WorldMaterial> HeavyFoam();
    static engine::Ref<WorldMaterial> HeavyMetal();
    static engine::Ref<WorldMaterial> HeavyPlastic();
    static engine::Ref<WorldMaterial> HeavyWood();
    static engine::Ref<WorldMaterial> LightMetal();
    static engine::Ref<WorldMaterial> LightPlastic();
    static engine::Ref<WorldMaterial> LightWood();
    static engine::Ref<WorldMaterial> MediumMetal();
    static engine::Ref<WorldMaterial> MediumPlastic();
    static engine::Ref<WorldMaterial> MetalBarrel();
    static engine::Ref<WorldMaterial> MetalSewerDoor();
    static engine::Ref<WorldMaterial> MetalSewerGate();
    static engine::Ref<WorldMaterial> MetalTrolley();
    static engine::Ref<WorldMaterial> Plant();
    static engine::Ref<WorldMaterial> Plaster();
    static engine::Ref<WorldMaterial> Plunger();
    static engine::Ref<WorldMaterial> SecurityCamera();
    static engine::Ref<WorldMaterial> Shield();
    static engine::Ref<WorldMaterial> Skeleton();
    static engine::Ref<WorldMaterial> Sludge();
    static engine::Ref<WorldMaterial> Snake();
    static engine::Ref<WorldMaterial> TrashBag();
    static engine::Ref<WorldMaterial> ValveWheel();
    static engine::Ref<WorldMaterial> Water();
    static const std::vector<engine::Ref<WorldMaterial>>& AllWorldMaterials();
};

}  // namespace Game
