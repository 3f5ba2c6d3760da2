/*
 * Declares the camera's tuning values, its references and the state that OnFrame advances. Damage
 * and culling reach it through the two interfaces. Sight drives the timers, the timers drive the
 * colour, and the getters expose the results without changing anything.
 */
#pragma once
// A wall-mounted camera: scans around its starting direction, follows the player it sees and
// glows red once it has watched the player for a moment. It alerts nobody. Any hit breaks it.
#include <memory>

#include "game/player/IDamagable.h"
#include "game/world/ICullable.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace engine {
class Material;
class Renderer;
class Rigidbody;
class Template;
}  // namespace engine

namespace Game {

class SecurityCamera final : public engine::Behaviour, public IDamagable, public ICullable {
    ENGINE_TYPE(SecurityCamera, engine::Behaviour, "Game.SecurityCamera");

public:
    static constexpr int kEyeSlot = 0;
    // Material slot of the light. Code that writes it first makes the list at least kLightSlot + 1
    // long.
    static constexpr int kLightSlot = 2;
    // Added to the player's position, so the sight line ends above it and not at it.
    static constexpr float kEyeHeight = 1.5f;
    // Largest angle between the lens and the player, in degrees, at which watching time builds up.
    static constexpr float kTrackAngle = 15.0f;
    static constexpr float kTurnRedTime = 1.0f;
    // Longer than kTurnRedTime, so the camera stays red through a short loss of sight.
    static constexpr float kTurnGreenTime = 2.0f;
    static constexpr float kBlinkTime = 0.5f;
    static constexpr float kScanCone = 60.0f;

    SecurityCamera() = default;
    // Leaves out the running state below, which starts from its defaults.
    SecurityCamera(const SecurityCamera& other);

    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    engine::Vec3 GetCullingPosition() override;
    float GetCullingRadius() override { return 1.0f; }
    void OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) override;

    bool IsAlive() const noexcept { return _isAlive; }
    // True as soon as the line of sight is clear, even while the lens still points elsewhere;
    // IsRed follows later.
    bool CanSeePlayer() const noexcept { return _canSeePlayer; }
    bool IsRed() const noexcept { return _materialIsRed; }
    const engine::Vec3& ScanDirection() const noexcept { return _scanDirection; }

    engine::Ref<engine::Transform> _cameraPivot;
    // Degrees per second, for both scanning and following.
    float _cameraMoveSpeed = 90.0f;
    // Measured from the pivot to the raised target point, not along the ground.
    float sightRange = 20.0f;
    engine::Ref<engine::Renderer> _cameraRenderer;
    engine::Ref<engine::Rigidbody> _cameraRigidbody;
    // Materials are not stored data: a template's code sets them.
    std::shared_ptr<engine::Material> _greenEyeMaterial;
    std::shared_ptr<engine::Material> _greenLightMaterial;
    std::shared_ptr<engine::Material> _greenLightMaterialEmissive;
    std::shared_ptr<engine::Material> _redEyeMaterial;
    std::shared_ptr<engine::Material> _redLightMaterial;
    std::shared_ptr<engine::Material> _redLightMaterialEmissive;
    std::shared_ptr<engine::Material> _brokenEyeMaterial;
    std::shared_ptr<engine::Material> _brokenLightMaterial;
    engine::Ref<engine::Template> _sparkEffectTemplate;
    engine::Ref<SoundManager::EffectSoundBank> _deathSound;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Swaps the shared materials of the eye and light slots.
    void SetSharedSlots(const std::shared_ptr<engine::Material>& eye, const std::shared_ptr<engine::Material>& light);
    void SetSharedLight(const std::shared_ptr<engine::Material>& light);

    // Goes from true to false on the first hit and is not set back.
    bool _isAlive = true;
    bool _canSeePlayer = false;
    float _blinkTimer = 0.0f;
    bool _materialIsRed = false;
    // Returns to zero only when sight is lost; it pauses while the player is in sight but off the
    // lens.
    float _canSeeTimer = 0.0f;
    float _canNotSeeTimer = 0.0f;
    // Taken from the pivot on the first frame and then kept as the centre of the scan.
    engine::Vec3 _startingDirection;
    engine::Vec3 _scanDirection;
    float _scanDirectionTimer = 0.0f;
    bool _isEmissive = false;
};

}  // namespace Game
