/*
 * Drives a fire's light from animated noise around the values the light started with, until the
 * fire is put out. OnCreate records those base values, OnFirstFrame starts the crackle and
 * registers for culling, and OnFrame flickers the light and checks the tilt. Damage and tilt both
 * end in Extinguish, which lowers _isBurning for good and hands the light over to the FadeOut
 * routine.
 */
#include "game/world/BurningBarrel.h"

#include "framework/math/Noise.h"
#include "game/player/Damage.h"
#include "game/world/CullingManager.h"
#include "game/world/Room.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/EffectSoundInstance.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

// Copies the settings only. The seed, base values, burning flag and crackle instance start from
// their defaults, so a copy burns and draws its own seed in OnCreate.
BurningBarrel::BurningBarrel(const BurningBarrel& other)
    : engine::Behaviour(other),
      _fireObjects(other._fireObjects),
      _light(other._light),
      _extinguishEffect(other._extinguishEffect),
      _extinguishSound(other._extinguishSound),
      _crackleSound(other._crackleSound),
      _flickerIntensity(other._flickerIntensity),
      _flickerRange(other._flickerRange),
      _flickerSpeed(other._flickerSpeed),
      _offsetDistance(other._offsetDistance),
      _offsetSpeed(other._offsetSpeed) {}

engine::Light* BurningBarrel::FireLight() const {
    const engine::SceneObject* o = _light.TryGet();
    return o ? o->Get<engine::Light>() : nullptr;
}

void BurningBarrel::OnCreate() {
    // A seed per barrel keeps neighbouring fires from flickering in step.
    _seed = engine::Random::Value() * 3000.0f;
    // Read before OnFrame first writes to the light; later the light holds flickered values that
    // would be no use as a base.
    if (const engine::Light* light = FireLight()) {
        _baseIntensity = light->intensity;
        _baseRange = light->range;
    }
}

void BurningBarrel::OnFirstFrame() {
    // Put out before its first frame: it never burns.
    if (!_isBurning) return;
    _crackleInstance = SoundManager::EffectSoundBankExtenstions::Play(_crackleSound,
                                                                      engine::Ref<engine::Transform>(&GetTransform()));
    if (SoundManager::EffectSoundInstance* crackle = _crackleInstance.TryGet()) crackle->SetLooping(true);
    if (CullingManager* culling = CullingManager::Instance().TryGet()) culling->RegisterCullable(this);
}

void BurningBarrel::OnFrame() {
    if (!_isBurning) return;
    if (engine::Light* light = FireLight()) {
        // Noise is added to the stored base, not to the current value, so the flicker cannot
        // drift. The different seed offsets keep intensity and range from following the same
        // curve.
        light->intensity = _baseIntensity + Framework::Noise::GetAnimatedPerlin(_seed + 6969.0f, _flickerSpeed,
                                                                                 _flickerIntensity);
        light->range = _baseRange + Framework::Noise::GetAnimatedPerlin(_seed + 420.0f, _flickerSpeed, _flickerRange);
        light->GetTransform().SetLocalPosition(
            Framework::Noise::GetAnimatedPerlin3D(_seed, _offsetSpeed, _offsetDistance) + Vec3(0.0f, kLightHeight, 0.0f));
    }
    // Shares OnFrame with the flicker, so the tilt check pauses whenever culling disables the
    // component.
    if (Vec3::Angle(Vec3::Up(), GetTransform().Up()) > kMaxTiltAngle) Extinguish();
}

void BurningBarrel::Extinguish() {
    if (!_isBurning) return;
    if (CullingManager* culling = CullingManager::Instance().TryGet()) culling->DeregisterCullable(this);
    // Has to be false before the fade starts: OnFrame would otherwise keep overwriting the
    // intensity that FadeOut is lowering.
    _isBurning = false;
    StartRoutine(FadeOut(this));
}

// Everything up to the first yield happens at once; only the light takes time. The barrel may be
// destroyed between frames, so self is tested again after each wait.
engine::Routine BurningBarrel::FadeOut(engine::Ref<BurningBarrel> self) {
    for (const engine::Ref<engine::SceneObject>& fire : self->_fireObjects)
        if (engine::SceneObject* o = fire.TryGet()) o->SetActive(false);
    if (engine::SceneObject* effect = self->_extinguishEffect.TryGet()) effect->SetActive(true);
    SoundManager::EffectSoundBankExtenstions::Play(self->_extinguishSound, self->GetTransform().Position());
    if (SoundManager::EffectSoundInstance* crackle = self->_crackleInstance.TryGet()) crackle->StopAndDestroy();
    self->_crackleInstance = {};
    const engine::Light* light = self->FireLight();
    // The fade starts from wherever the flicker left the light, which avoids a jump.
    const float startIntensity = light ? light->intensity : 0.0f;
    // With frames of 0.25 seconds, t runs 0, 0.25, 0.5, 0.75 and the light gets 100, 75, 50 and 25
    // percent of its start value.
    for (float t = 0.0f; t < 1.0f; t += engine::Time::Step() / kExtinguishDuration) {
        if (!self) co_return;
        if (engine::Light* l = self->FireLight()) l->intensity = (1.0f - t) * startIntensity;
        co_yield engine::NextFrame{};
    }
    if (!self) co_return;
    if (engine::Light* l = self->FireLight()) {
        // The loop ends before it writes a zero, so the last step is made here.
        l->intensity = 0.0f;
        l->Owner().SetActive(false);
    }
}

void BurningBarrel::OnDamageTaken(const Damage& damage, const Vec3&, const Vec3&, engine::Component*,
                                  engine::Collider*) {
    // The first test keeps damage without a type from matching if ToxicWaste() is itself null.
    if (damage.Type && damage.Type == DamageType::ToxicWaste()) Extinguish();
}

Vec3 BurningBarrel::GetCullingPosition() {
    if (const engine::SceneObject* light = _light.TryGet()) return light->GetTransform().Position();
    return GetTransform().Position();
}

// A base range of 5 with a flicker range of 1 gives 6, leaving room for the light at its wider
// moments.
float BurningBarrel::GetCullingRadius() { return _baseRange + _flickerRange; }

// The distance setting outranks everything, then a visible room, then the barrel's own visibility.
// A barrel with isVisible false in a visible room therefore stays enabled.
void BurningBarrel::OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) {
    bool culled = false;
    if (distance == CullingDistance::NeverCull)
        culled = false;
    else if (distance == CullingDistance::AlwaysCull)
        culled = true;
    else if (room != nullptr && room->IsCullingVisible())
        culled = false;
    else
        culled = !isVisible;
    // Switches this component only; the light keeps the values of its last flicker.
    SetEnabled(!culled);
}

ENGINE_DESCRIBE(BurningBarrel) {
    ENGINE_FIELD(_fireObjects);
    ENGINE_FIELD(_light);
    ENGINE_FIELD(_extinguishEffect);
    ENGINE_FIELD(_extinguishSound);
    ENGINE_FIELD(_crackleSound);
    ENGINE_FIELD(_flickerIntensity);
    ENGINE_FIELD(_flickerRange);
    ENGINE_FIELD(_flickerSpeed);
    ENGINE_FIELD(_offsetDistance);
    ENGINE_FIELD(_offsetSpeed);
    ENGINE_METHOD(Extinguish);
    type.Implements<IDamagable>();
    type.Implements<ICullable>();
}

}  // namespace Game
