/*
 * Runs a mine that arms after a delay, remembers how far its laser reaches and explodes once that
 * distance changes enough. Damage other than a kick also sets it off, armed or not. Both paths end
 * in Explode(), which acts once and destroys the object.
 */
#include "game/player/TripMine.h"

#include <cmath>

#include "game/player/Damage.h"
#include "game/player/EffectsManager.h"
#include "game/state/LayerMasks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

void TripMine::OnFirstFrame() {
    if (!_laserOrigin) {
        engine::Log::Error("Trip mine without a laser origin: " + Owner().Name(), this);
        engine::Destroy(engine::Ref<engine::Object>(&Owner()));
        return;
    }
    if (!_laserRenderer) _laserRenderer = Owner().FindInChildren<engine::LineRenderer>(engine::Inactive::Include);
    if (_armingSound) SoundManager::EffectSoundBankExtenstions::Play(_armingSound, GetTransform().Position());
    _armTimer = _armDuration;
    // Zero length keeps the beam collapsed at its origin until the mine is armed.
    DrawLaser(0.0f);
}

void TripMine::OnFrame() {
    if (_hasExploded || !_laserOrigin) return;
    if (!_isArmed) {
        _armTimer -= engine::Time::Step();
        if (_armTimer <= 0.0f) {
            _isArmed = true;
            // The baseline is taken at the moment of arming, so whatever already stands in the
            // beam becomes part of it and doesn't trip the mine by staying put.
            _armedLaserDistance = GetLaserDistance();
        }
        return;
    }
    const float distance = GetLaserDistance();
    DrawLaser(distance);
    // The absolute difference means that an object leaving the beam trips the mine as well as one
    // entering it.
    if (std::abs(distance - _armedLaserDistance) >= kTripDistance) Explode();
}

float TripMine::GetLaserDistance() const {
    const engine::Transform* origin = _laserOrigin.TryGet();
    if (origin == nullptr) return _laserRange;
    engine::RaycastHit hit;
    // A miss counts as the full range, so an open beam still has a distance to compare with.
    return engine::Physics::Raycast(origin->Position(), origin->Forward(), hit, _laserRange,
                                    LayerMasks::ThingsThatTriggerTripMines, engine::TriggerMode::Ignore)
               ? hit.distance
               : _laserRange;
}

void TripMine::DrawLaser(float distance) {
    engine::LineRenderer* line = _laserRenderer.TryGet();
    const engine::Transform* origin = _laserOrigin.TryGet();
    if (line == nullptr || origin == nullptr) return;
    line->SetPositionCount(2);
    line->SetPosition(0, origin->Position());
    line->SetPosition(1, origin->Position() + origin->Forward() * distance);
}

void TripMine::OnDamageTaken(const Damage& damage, const engine::Vec3&, const engine::Vec3&, engine::Component*,
                             engine::Collider*) {
    if (_canBeDamaged && damage.Type != DamageType::Kick()) Explode();
}

void TripMine::Explode() {
    if (_hasExploded) return;
    // Set before the blast, so if the explosion damages this mine in turn, the nested call returns
    // at once.
    _hasExploded = true;
    const engine::Vec3 position = GetTransform().Position();
    if (EffectsManager* effects = EffectsManager::FindInstance().TryGet()) effects->CreateExplosionEffect(position);
    _explosion.Explode(position, this);
    // Comes last because the explosion is still given this mine as its source.
    engine::Destroy(engine::Ref<engine::Object>(&Owner()));
}

ENGINE_DESCRIBE(TripMine) {
    ENGINE_FIELD(_explosion);
    ENGINE_FIELD(_armDuration);
    ENGINE_FIELD(_laserOrigin);
    ENGINE_FIELD(_laserRange);
    ENGINE_FIELD(_armingSound);
    type.Implements<IDamagable>();
}

}  // namespace Game
