/*
 * Drives the camera frame by frame until a hit breaks it. Each frame tests the line of sight,
 * feeds the result into two timers, lets those timers choose red or green, then turns the pivot
 * and blinks the light. The order matters: turning and blinking use the sight and colour settled
 * earlier in the same frame. Damage clears _isAlive, which stops all of this and leaves the broken
 * materials in place.
 */
#include "game/enemies/SecurityCamera.h"

#include "framework/math/RandomUtils.h"
#include "game/enemies/Roach.h"
#include "game/player/Player.h"
#include "game/state/LayerMasks.h"
#include "game/world/CullingManager.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Quat;
using engine::Vec3;

// Copies the settings and references but none of the running state, so a copy of a broken or red
// camera starts alive, with its timers at zero and not red.
SecurityCamera::SecurityCamera(const SecurityCamera& other)
    : engine::Behaviour(other),
      _cameraPivot(other._cameraPivot),
      _cameraMoveSpeed(other._cameraMoveSpeed),
      sightRange(other.sightRange),
      _cameraRenderer(other._cameraRenderer),
      _cameraRigidbody(other._cameraRigidbody),
      _greenEyeMaterial(other._greenEyeMaterial),
      _greenLightMaterial(other._greenLightMaterial),
      _greenLightMaterialEmissive(other._greenLightMaterialEmissive),
      _redEyeMaterial(other._redEyeMaterial),
      _redLightMaterial(other._redLightMaterial),
      _redLightMaterialEmissive(other._redLightMaterialEmissive),
      _brokenEyeMaterial(other._brokenEyeMaterial),
      _brokenLightMaterial(other._brokenLightMaterial),
      _sparkEffectTemplate(other._sparkEffectTemplate),
      _deathSound(other._deathSound) {}

void SecurityCamera::OnFirstFrame() {
    // A random start keeps several cameras from blinking in step.
    _blinkTimer = engine::Random::Range(0.0f, 1.0f);
    const engine::Transform* pivot = _cameraPivot.TryGet();
    _startingDirection = _scanDirection = pivot != nullptr ? pivot->Forward() : GetTransform().Forward();
    _scanDirectionTimer = engine::Random::Range(2.0f, 4.0f);
    if (CullingManager* culling = CullingManager::Instance().TryGet()) culling->RegisterCullable(this);
}

void SecurityCamera::OnFrame() {
    engine::Transform* pivot = _cameraPivot.TryGet();
    if (!_isAlive || pivot == nullptr) return;
    const float dt = engine::Time::Step();

    _scanDirectionTimer -= dt;
    if (_scanDirectionTimer < 0.0f) {
        _scanDirectionTimer = engine::Random::Range(2.0f, 4.0f);
        // Picked around the starting direction, not the current one, so repeated picks cannot
        // wander further and further away.
        _scanDirection = Framework::RandomUtils::OnUnitSphereCap(_startingDirection, kScanCone);
    }

    const Vec3 from = pivot->Position();
    const bool hasPlayer = static_cast<bool>(Player::Instance());
    // Without a player this is only a placeholder; the hasPlayer test below discards it.
    const Vec3 target = (hasPlayer ? Player::Position() : from) + Vec3(0.0f, kEyeHeight, 0.0f);
    const Vec3 toTarget = target - from;
    const float distance = toTarget.Length();
    // Guards the division when the target lies exactly at the pivot.
    const Vec3 towards = distance > 0.0f ? toTarget / distance : Vec3();
    if (!hasPlayer || distance > sightRange) {
        _canSeePlayer = false;
    } else {
        engine::RaycastHit hit;
        // A hit means something blocks the view, hence the negation. Triggers do not block it.
        _canSeePlayer = !engine::Physics::Linecast(from, target, hit, LayerMasks::ThingsThatBlockEnemyLOS,
                                                   engine::TriggerMode::Ignore);
    }

    if (!_canSeePlayer) {
        _canNotSeeTimer += dt;
        _canSeeTimer = 0.0f;
    } else if (Vec3::Angle(pivot->Forward(), towards) <= kTrackAngle) {
        _canSeeTimer += dt;
        _canNotSeeTimer = 0.0f;
    }

    // Two separate thresholds keep the colour from flickering: red needs more than one second of
    // watching, green more than two seconds without sight. Each change starts with the light lit,
    // whatever the blink phase was.
    if (!_materialIsRed && _canSeeTimer > kTurnRedTime) {
        _materialIsRed = true;
        _isEmissive = true;
        SetSharedSlots(_redEyeMaterial, _redLightMaterialEmissive);
    } else if (_materialIsRed && _canNotSeeTimer > kTurnGreenTime) {
        _materialIsRed = false;
        _isEmissive = true;
        SetSharedSlots(_greenEyeMaterial, _greenLightMaterialEmissive);
    }

    const float maxDegrees = _cameraMoveSpeed * dt;
    // A red camera that has lost the player does neither: it holds its last direction until it
    // turns green, then goes back to scanning.
    if (_canSeePlayer)
        pivot->SetRotation(Quat::TurnToward(pivot->Rotation(), Quat::LookAlong(towards), maxDegrees));
    else if (!_materialIsRed)
        pivot->SetRotation(Quat::TurnToward(pivot->Rotation(), Quat::LookAlong(_scanDirection), maxDegrees));

    _blinkTimer -= dt;
    // Each toggle lasts about half a second, so a full blink takes about one. The colour picks the
    // pair of materials; _isEmissive picks the lit or unlit one.
    if (_blinkTimer <= 0.0f) {
        _blinkTimer = kBlinkTime;
        _isEmissive = !_isEmissive;
        if (_materialIsRed)
            SetSharedLight(_isEmissive ? _redLightMaterialEmissive : _redLightMaterial);
        else
            SetSharedLight(_isEmissive ? _greenLightMaterialEmissive : _greenLightMaterial);
    }
}

void SecurityCamera::SetSharedSlots(const std::shared_ptr<engine::Material>& eye,
                                    const std::shared_ptr<engine::Material>& light) {
    engine::Renderer* renderer = _cameraRenderer.TryGet();
    if (renderer == nullptr) return;
    std::vector<std::shared_ptr<engine::Material>> materials = renderer->SharedMaterials();
    // Slot 2 needs at least three entries. A shorter list grows with null materials, and slots
    // other than the eye and light keep what they had.
    if (materials.size() <= static_cast<size_t>(kLightSlot)) materials.resize(kLightSlot + 1);
    materials[kEyeSlot] = eye;
    materials[kLightSlot] = light;
    renderer->SetSharedMaterials(std::move(materials));
}

void SecurityCamera::SetSharedLight(const std::shared_ptr<engine::Material>& light) {
    engine::Renderer* renderer = _cameraRenderer.TryGet();
    if (renderer == nullptr) return;
    const auto& shared = renderer->SharedMaterials();
    // Passes the current eye material back in, so that only the light changes; an empty list gives
    // a null eye.
    SetSharedSlots(shared.empty() ? nullptr : shared[kEyeSlot], light);
}

void SecurityCamera::OnDamageTaken(const Damage&, const Vec3&, const Vec3&, engine::Component*, engine::Collider*) {
    // Breaking happens once; later hits would otherwise repeat the sound and the sparks.
    if (!_isAlive) return;
    _isAlive = false;
    if (CullingManager* culling = CullingManager::Instance().TryGet()) culling->DeregisterCullable(this);
    SoundManager::EffectSoundBankExtenstions::Play(_deathSound);
    if (const engine::Template* spark = _sparkEffectTemplate.TryGet())
        spark->Instantiate(GetCullingPosition(), Quat::Identity());
    // The body becomes dynamic, so physics moves the broken camera from here on.
    if (engine::Rigidbody* body = _cameraRigidbody.TryGet()) body->SetKinematic(false);
    if (engine::Renderer* renderer = _cameraRenderer.TryGet()) {
        std::vector<std::shared_ptr<engine::Material>> materials = renderer->Materials();
        if (materials.size() <= static_cast<size_t>(kLightSlot)) materials.resize(kLightSlot + 1);
        materials[kEyeSlot] = _brokenEyeMaterial;
        materials[kLightSlot] = _brokenLightMaterial;
        renderer->SetMaterials(std::move(materials));
    }
}

Vec3 SecurityCamera::GetCullingPosition() {
    if (const engine::Transform* pivot = _cameraPivot.TryGet()) return pivot->Position();
    return GetTransform().Position();
}

void SecurityCamera::OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) {
    // Switches this behaviour only, not the owner object as the roach does. Falling out is never
    // reported.
    SetEnabled(IsInhabitantOn(isVisible, room, distance, false));
}

ENGINE_DESCRIBE(SecurityCamera) {
    ENGINE_FIELD(_cameraPivot);
    ENGINE_FIELD(_cameraMoveSpeed);
    ENGINE_FIELD(sightRange);
    ENGINE_FIELD(_cameraRenderer);
    ENGINE_FIELD(_cameraRigidbody);
    ENGINE_FIELD(_sparkEffectTemplate);
    ENGINE_FIELD(_deathSound);
    type.Implements<IDamagable>();
    type.Implements<ICullable>();
}

}  // namespace Game
