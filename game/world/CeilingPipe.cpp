/*
 * Runs a ceiling pipe that, once activated, drops its hatch, pours water and lets enemies and
 * props fall out. Activate starts separate routines for water, enemies and props, each of which
 * first waits the same initial delay, so they stay in step without signalling each other. Spawned
 * things ignore collisions with nearby roofs for a while so they can drop through, and further
 * routines restore those collisions later. The collider lists and the hatch's starting direction
 * gathered in OnCreate serve all of this. OnFrame only handles the creaking of the swinging hatch.
 */
#include "game/world/CeilingPipe.h"

#include <cmath>
#include <string_view>

#include "framework/math/Easing.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemyState.h"
#include "game/state/LayerMasks.h"
#include "platform/addons/Tween.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Type.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Messages.h"
#include "platform/scene/SceneObject.h"
#include "sound/EffectSoundInstance.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

namespace {

// Squared, so gravity weaker than about 0.00001 counts as none.
constexpr float kNoGravitySqr = 1e-10f;
constexpr float kRippleScale = 1.3f;
constexpr float kSplatScale = 1.2f;
constexpr float kEffectScaleTime = 0.2f;
constexpr float kLoopFadeOut = 1.8f;
constexpr float kSkeletonTilt = 20.0f;

// Skeletons collapse through their named method; they are told apart by their registered type.
bool IsSkeleton(const engine::SceneObject& o) {
    // The full registered name has to match, so a type registered under another name is not taken
    // for a skeleton, even if it derives from one.
    for (size_t i = 0; i < o.ComponentCount(); ++i)
        if (const engine::TypeInfo* type = engine::TypeOfInstance(o.ComponentAt(i)))
            if (type->FullName() == "Game.Skeleton") return true;
    return false;
}

}  // namespace

// Copies the settings only. Collider lists, water material, sound instance and activation state
// are left at their defaults, and the copy gathers its own in OnCreate.
CeilingPipe::CeilingPipe(const CeilingPipe& other)
    : engine::Behaviour(other),
      _initialSpawnDelay(other._initialSpawnDelay),
      _spawnInterval(other._spawnInterval),
      _enemiesToSpawn(other._enemiesToSpawn),
      _propsToSpawn(other._propsToSpawn),
      _numTrashPropsToSpawn(other._numTrashPropsToSpawn),
      _trashPropTemplates(other._trashPropTemplates),
      _hatchRigidbody(other._hatchRigidbody),
      _baseCollider(other._baseCollider),
      _hatchCollider(other._hatchCollider),
      _hatchOpenSound(other._hatchOpenSound),
      _hatchCreakSound(other._hatchCreakSound),
      _waterTube(other._waterTube),
      _waterTubeRenderer(other._waterTubeRenderer),
      _splashParticles(other._splashParticles),
      _rippleEffect(other._rippleEffect),
      _splatEffect(other._splatEffect),
      _waterStartSound(other._waterStartSound),
      _waterLoopSound(other._waterLoopSound),
      _waterStopSound(other._waterStopSound) {}

// The roofs are collected once, around the position the pipe has now; a pipe moved later would go
// on using this list.
void CeilingPipe::OnCreate() {
    for (engine::Collider* roof :
         engine::Physics::OverlapSphere(GetTransform().Position(), kRoofSearchRadius, LayerMasks::Roof))
        _nearbyRoofs.emplace_back(roof);
    // Inactive children are included, so a collider that is switched on later is covered as well.
    for (engine::Collider* own : Owner().FindAllInChildren<engine::Collider>(engine::Inactive::Include))
        _ceilingPipeColliders.emplace_back(own);
    if (engine::SceneObject* tube = _waterTubeRenderer.TryGet())
        if (engine::Renderer* renderer = tube->Get<engine::Renderer>()) _waterTubeMaterial = renderer->GetMaterial();
    // The rest direction from which UpdateHatchCreak measures the swing, so it has to be taken
    // before the hatch is released.
    if (const engine::Rigidbody* hatch = _hatchRigidbody.TryGet())
        _startingHatchDirection = hatch->GetTransform().Forward();
    // Shrunk to nothing, which hides both effects until PourWater scales them up.
    for (const engine::Ref<engine::Transform>& effect : {_rippleEffect, _splatEffect})
        if (engine::Transform* t = effect.TryGet()) t->SetLocalScale(Vec3());
}

void CeilingPipe::OnFirstFrame() {
    // Counts every entry of the list, whether or not its template can be spawned later.
    if (EnemyManager* enemies = EnemyManager::Instance().TryGet())
        enemies->RegisterPotentialEnemySpawns(static_cast<int32_t>(_enemiesToSpawn.size()));
    // Kinematic holds the hatch shut against gravity until PourWater lets it go.
    if (engine::Rigidbody* hatch = _hatchRigidbody.TryGet()) hatch->SetKinematic(true);
    PlaySplash(false);
    // The hatch swings right beside the base; without this the two colliders could push each other
    // apart or jam.
    if (engine::Collider* hatch = _hatchCollider.TryGet())
        if (engine::Collider* base = _baseCollider.TryGet()) engine::Physics::IgnoreCollision(*hatch, *base, true);
}

// Works once per pipe; later calls return at the flag. The routines run side by side, so a long
// enemy list does not hold up the water or the props.
void CeilingPipe::Activate() {
    if (_hasBeenActivated) return;
    _hasBeenActivated = true;
    _canPlayHatchCreakSound = true;
    StartRoutine(PourWater(this));
    StartRoutine(SpawnEnemies(this));
    // The list size is made signed and widened before the sum, so a signed minimum is added
    // without wrapping. The range's minimum decides here; the actual number is drawn in
    // SpawnProps.
    if (static_cast<int64_t>(_propsToSpawn.size()) + _numTrashPropsToSpawn.Min() > 0) StartRoutine(SpawnProps(this));
}

void CeilingPipe::SetWaterHeights(float bottom, float top) {
    if (!_waterTubeMaterial) return;
    _waterTubeMaterial->SetFloat("_Bottom_Height", bottom);
    _waterTubeMaterial->SetFloat("_Top_Height", top);
}

// The particle system is looked up on its object on each call, and a pipe without one simply has
// no splash.
void CeilingPipe::PlaySplash(bool play) {
    engine::SceneObject* splash = _splashParticles.TryGet();
    engine::ParticleSystem* particles = splash ? splash->Get<engine::ParticleSystem>() : nullptr;
    if (!particles) return;
    if (play)
        particles->Play();
    else
        particles->Stop();
}

// Plays the water from start to end: the hatch opens, the lower edge of the stream falls to the
// floor, the upper edge follows it down, then effects and sounds stop. The tube's mesh never
// changes size here; the motion comes from two material heights.
engine::Routine CeilingPipe::PourWater(engine::Ref<CeilingPipe> self) {
    co_yield engine::WaitSeconds{self->_initialSpawnDelay};
    // A hatch whose object is switched off neither swings nor makes the opening sound.
    if (engine::Rigidbody* hatch = self->_hatchRigidbody.TryGet(); hatch && hatch->Owner().IsActiveFlag()) {
        hatch->SetKinematic(false);
        SoundManager::EffectSoundBankExtenstions::Play(self->_hatchOpenSound, self->GetTransform().Position());
    }
    co_yield engine::WaitSeconds{kHatchOpenDelay};
    const Vec3 pipe = self->GetTransform().Position();
    SoundManager::EffectSoundBankExtenstions::Play(self->_waterStartSound, pipe);
    self->_waterLoopSoundInstance = SoundManager::EffectSoundBankExtenstions::Play(self->_waterLoopSound, pipe);
    if (SoundManager::EffectSoundInstance* loop = self->_waterLoopSoundInstance.TryGet()) loop->SetLooping(true);

    engine::Transform* tube = self->_waterTube.TryGet();
    engine::RaycastHit hit;
    // Puts the tube's origin on the floor straight below the pipe. If the ray finds no floor, the
    // tube stays where it was placed and its own height is used below.
    if (tube && engine::Physics::Raycast(pipe, Vec3::Down(), hit, engine::math::kInfinity, LayerMasks::Floor,
                                         engine::TriggerMode::Ignore))
        tube->SetPosition({pipe.x, hit.point.y, pipe.z});
    // Without a tube the height is 0, so the fall lasts no time and both loops below are skipped.
    const float height = pipe.y - (tube ? tube->Position().y : pipe.y);
    // A height of 4 at a speed of 8 would take half a second.
    const float fallDuration = height / kWaterFallSpeed;
    // For a height of 4, the bottom starts at -4 and the top at -5. Both end at 1: halfway through
    // the easing the bottom is at -4 + 5 * 0.5 = -1.5, and the top, in its own loop, at -5 + 6 *
    // 0.5 = -2.
    const float bottom = -height;
    const float top = -(height + 1.0f);
    self->SetWaterHeights(bottom, top);

    float timer = 0.0f;
    bool splashing = false;
    while (timer < fallDuration) {
        timer += engine::Time::Step();
        // The splash starts slightly before the water lands. The flag limits it to one start, and
        // a fall shorter than the lead starts it on the first frame.
        if (!splashing && fallDuration - timer < kSplashLead) {
            splashing = true;
            self->PlaySplash(true);
        }
        // The last frame usually carries the timer past the duration; the clamp stops the height
        // from overshooting its end value.
        const float t = engine::math::Clamp01(Framework::Easing::Ease(timer / fallDuration, Framework::EasingType::QuadraticIn));
        if (self->_waterTubeMaterial) self->_waterTubeMaterial->SetFloat("_Bottom_Height", bottom + (1.0f - bottom) * t);
        co_yield engine::NextFrame{};
        // The pipe may have been destroyed during the wait, so self is tested before the loop
        // touches it again.
        if (!self) co_return;
    }
    // The water has reached the floor by now, so the ripple and splat grow from zero scale.
    if (engine::Transform* ripple = self->_rippleEffect.TryGet())
        engine::Tweens::ScaleTo(ripple, Vec3::One() * kRippleScale, kEffectScaleTime);
    if (engine::Transform* splat = self->_splatEffect.TryGet())
        engine::Tweens::ScaleTo(splat, Vec3::One() * kSplatScale, kEffectScaleTime);
    // The upper edge takes as long to fall as the lower one did, so the timer starts again with
    // the same duration.
    timer = 0.0f;
    while (timer < fallDuration) {
        timer += engine::Time::Step();
        const float t = engine::math::Clamp01(Framework::Easing::Ease(timer / fallDuration, Framework::EasingType::QuadraticIn));
        if (self->_waterTubeMaterial) self->_waterTubeMaterial->SetFloat("_Top_Height", top + (1.0f - top) * t);
        co_yield engine::NextFrame{};
        if (!self) co_return;
    }
    self->PlaySplash(false);
    if (engine::Transform* ripple = self->_rippleEffect.TryGet())
        engine::Tweens::ScaleTo(ripple, Vec3(), kEffectScaleTime);
    SoundManager::EffectSoundBankExtenstions::Play(self->_waterStopSound, self->GetTransform().Position());
    // The loop fades out under the stop sound instead of being cut off, and the reference is
    // dropped since the instance destroys itself.
    if (SoundManager::EffectSoundInstance* loop = self->_waterLoopSoundInstance.TryGet())
        loop->FadeOutAndDestroy(kLoopFadeOut, true);
    self->_waterLoopSoundInstance = {};
}

// Called with true at a spawn and with false when the grace time is over. Roofs destroyed in the
// meantime are skipped.
void CeilingPipe::IgnoreRoofs(engine::Collider& collider, bool ignore) {
    for (const engine::Ref<engine::Collider>& roof : _nearbyRoofs)
        if (engine::Collider* r = roof.TryGet()) engine::Physics::IgnoreCollision(collider, *r, ignore);
}

// The interval is waited after every entry, including one whose template is gone or yields no
// enemy, so a gap in the list shows as a pause.
engine::Routine CeilingPipe::SpawnEnemies(engine::Ref<CeilingPipe> self) {
    co_yield engine::WaitSeconds{self->_initialSpawnDelay};
    for (size_t i = 0; i < self->_enemiesToSpawn.size(); ++i) {
        if (const engine::Template* t = self->_enemiesToSpawn[i].TryGet()) {
            const engine::Ref<engine::SceneObject> made =
                t->Instantiate(self->GetTransform().Position(), engine::Quat::Identity());
            if (Enemy* enemy = made ? made->Get<Enemy>() : nullptr) {
                // Done straight after the spawn with no wait in between; an enemy appearing inside
                // a roof could otherwise be pushed out or get stuck on it.
                if (EnemyMovement* movement = enemy->Movement())
                    if (engine::Collider* collider = movement->Collider()) self->IgnoreRoofs(*collider, true);
                enemy->ChangeState<WanderState>();
                // A routine of its own for each enemy, so the next spawn does not wait for the
                // roof time of this one.
                self->StartRoutine(RestoreEnemyRoofs(self, engine::Ref<Enemy>(enemy)));
            }
        }
        co_yield engine::WaitSeconds{self->_spawnInterval};
        if (!self) co_return;
    }
}

engine::Routine CeilingPipe::RestoreEnemyRoofs(engine::Ref<CeilingPipe> self, engine::Ref<Enemy> enemy) {
    co_yield engine::WaitSeconds{kRoofIgnoreTime};
    Enemy* e = enemy.TryGet();
    // An enemy that has died by now is left alone, and its collider goes on ignoring the roofs.
    if (!self || !e || !e->IsAlive()) co_return;
    if (EnemyMovement* movement = e->Movement())
        if (engine::Collider* collider = movement->Collider()) self->IgnoreRoofs(*collider, false);
}

engine::Routine CeilingPipe::SpawnProps(engine::Ref<CeilingPipe> self) {
    co_yield engine::WaitSeconds{self->_initialSpawnDelay};
    // A fresh draw before every addition: fewer pieces are likelier than one draw would give.
    const size_t kinds = self->_trashPropTemplates.size();
    // Draws of 3, 2 and 2 give two pieces: 0 < 3 adds one, 1 < 2 adds another, 2 < 2 stops.
    // Testing kinds first keeps an empty template list from being indexed.
    for (int32_t count = 0; kinds > 0 && count < self->_numTrashPropsToSpawn.ChooseRandom(); ++count)
        self->_propsToSpawn.push_back(
            self->_trashPropTemplates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(kinds)))]);
    // Starts only after the trash has been appended, so the listed props fall first and the random
    // pieces follow in the same loop.
    for (size_t i = 0; i < self->_propsToSpawn.size(); ++i) {
        self->SpawnProp(self->_propsToSpawn[i]);
        co_yield engine::WaitSeconds{kPropInterval};
        if (!self) co_return;
    }
}

// A missing template or a failed spawn just returns; SpawnProps still waits its interval.
void CeilingPipe::SpawnProp(const engine::Ref<engine::Template>& prop) {
    const engine::Template* t = prop.TryGet();
    if (!t) return;
    const engine::Ref<engine::SceneObject> made = t->Instantiate(GetTransform().Position(), engine::Random::UniformRotation());
    engine::SceneObject* o = made.TryGet();
    if (!o) return;
    if (IsSkeleton(*o)) {
        // Replaces the random rotation from the spawn: skeletons start within 20 degrees of
        // upright in pitch and roll but may face any way.
        const float pitch = engine::Random::Range(-kSkeletonTilt, kSkeletonTilt);
        const float yaw = engine::Random::Range(0.0f, 360.0f);
        const float roll = engine::Random::Range(-kSkeletonTilt, kSkeletonTilt);
        o->GetTransform().SetRotation(engine::Quat::FromEuler(pitch, yaw, roll));
        engine::SendByName(*o, "Disrupt");
    }
    // Props ignore the pipe's own colliders as well as the roofs, since they start inside the
    // pipe; enemies are only exempted from the roofs.
    for (engine::Collider* collider : o->FindAllInChildren<engine::Collider>(engine::Inactive::Include)) {
        IgnoreRoofs(*collider, true);
        for (const engine::Ref<engine::Collider>& own : _ceilingPipeColliders)
            if (engine::Collider* c = own.TryGet()) engine::Physics::IgnoreCollision(*collider, *c, true);
    }
    // Without gravity nothing would leave the pipe, so each body gets its own random downward
    // impulse.
    if (engine::Physics::Gravity().SqrLength() < kNoGravitySqr)
        for (engine::Rigidbody* body : o->FindAllInChildren<engine::Rigidbody>(engine::Inactive::Include))
            body->AddForce(Vec3::Down() * engine::Random::Range(1.0f, 2.0f), engine::ForceMode::Impulse);
    StartRoutine(RestorePropCollisions(this, made));
}

// Undoes what SpawnProp set, provided both pipe and prop still exist. The colliders are looked up
// afresh, so those destroyed since the spawn do not matter.
engine::Routine CeilingPipe::RestorePropCollisions(engine::Ref<CeilingPipe> self, engine::Ref<engine::SceneObject> prop) {
    co_yield engine::WaitSeconds{kRoofIgnoreTime};
    engine::SceneObject* o = prop.TryGet();
    if (!self || !o) co_return;
    for (engine::Collider* collider : o->FindAllInChildren<engine::Collider>(engine::Inactive::Include)) {
        self->IgnoreRoofs(*collider, false);
        for (const engine::Ref<engine::Collider>& own : self->_ceilingPipeColliders)
            if (engine::Collider* c = own.TryGet()) engine::Physics::IgnoreCollision(*collider, *c, false);
    }
}

void CeilingPipe::OnFrame() {
    // Before activation the hatch is held still, so there is no swing to follow.
    if (_hasBeenActivated) UpdateHatchCreak();
}

// Creaks when the swing turns round, found by comparing the sign of the angle's change with the
// previous one.
void CeilingPipe::UpdateHatchCreak() {
    const engine::Rigidbody* hatch = _hatchRigidbody.TryGet();
    if (!hatch) return;
    const Vec3 forward = hatch->GetTransform().Forward();
    // A zero direction has no angle to measure, so it counts as the rest position.
    const float angle = _startingHatchDirection.SqrLength() == 0.0f || forward.SqrLength() == 0.0f
                            ? 0.0f
                            : Vec3::Angle(_startingHatchDirection, forward);
    // Changes too small to matter leave the stored angle and direction alone, so tiny jitter does
    // not sound like a turn.
    if (!engine::math::Approximately(angle, _lastHatchAngle)) {
        // Falling from 30 to 25 degrees gives 1, growing from 25 to 30 gives -1. A creak plays
        // only where this differs from the stored value, not all through a swing.
        const int32_t direction = _lastHatchAngle - angle >= 0.0f ? 1 : -1;
        if (direction != _lastHatchSwingDirection && _canPlayHatchCreakSound)
            SoundManager::EffectSoundBankExtenstions::Play(_hatchCreakSound, GetTransform().Position());
        _lastHatchAngle = angle;
        _lastHatchSwingDirection = direction;
    }
    // Set after the test above, so it governs the next frame; the first frame uses the true that
    // Activate stored. A hatch whose forward axis points too far up stays silent.
    _canPlayHatchCreakSound = Vec3::Dot(forward, Vec3::Up()) < kMaxCreakUpDot;
}

ENGINE_DESCRIBE(CeilingPipe) {
    ENGINE_FIELD(_initialSpawnDelay);
    ENGINE_FIELD(_spawnInterval);
    ENGINE_FIELD(_enemiesToSpawn);
    ENGINE_FIELD(_propsToSpawn);
    ENGINE_FIELD(_numTrashPropsToSpawn);
    ENGINE_FIELD(_trashPropTemplates);
    ENGINE_FIELD(_hatchRigidbody);
    ENGINE_FIELD(_baseCollider);
    ENGINE_FIELD(_hatchCollider);
    ENGINE_FIELD(_hatchOpenSound);
    ENGINE_FIELD(_hatchCreakSound);
    ENGINE_FIELD(_waterTube);
    ENGINE_FIELD(_waterTubeRenderer);
    ENGINE_FIELD(_splashParticles);
    ENGINE_FIELD(_rippleEffect);
    ENGINE_FIELD(_splatEffect);
    ENGINE_FIELD(_waterStartSound);
    ENGINE_FIELD(_waterLoopSound);
    ENGINE_FIELD(_waterStopSound);
    ENGINE_METHOD(Activate);
}

}  // namespace Game
