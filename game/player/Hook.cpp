/*
 * Flies one plunger shot through coroutines. HookWeapon calls Setup and then Launch, which starts
 * Fly; Fly runs Send, then a pull or an empty return, and ends in Finish, which destroys the
 * object. Meanwhile OnFrame refreshes the cable origin from the weapon, and OnLateFrame draws the
 * cable and measures velocity. The routines share their state through the hook itself, mainly
 * _shot, _tension, _cableOrigin and _dropped. The Report methods pass progress to the weapon, and
 * a weapon gone or no longer held ends the flight without Finish.
 */
#include "game/player/Hook.h"

#include <cmath>
#include <functional>

#include "framework/engine/ColliderExtensions.h"
#include "framework/engine/MiscExtensionsEngine.h"
#include "framework/math/MathUtilsSmoothing.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/TentacleRig.h"
#include "game/player/Damage.h"
#include "game/player/HandRig.h"
#include "game/player/HookWeapon.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

namespace {

constexpr float kPlayerPullVerticalLimit = 3.0f;
constexpr float kHeadingTurnSpeed = 5.0f;
// Used in place of a bounding radius when an enemy is pulled. It is the arrival distance in
// PullStep and also sets the goal's depth: min(0.5, 0.75) + 0.5 = 1.0 ahead of the player's
// camera.
constexpr float kEnemyPullRadius = 0.5f;
constexpr float kTentaclePullTime = 0.25f;
constexpr float kNudgeSpeed = 1.0f;

// Ends the calling routine when the hook or its weapon's hold is gone.
#define HOOK_CHECK(self)                             \
    if (!(self) || (self)->WasDropped()) co_return; \
    static_assert(true)

// Runs an inner routine frame for frame; ends the caller when the hook went meanwhile.
#define HOOK_RUN(inner)                                     \
    do {                                                    \
        engine::Routine hookInner = (inner);                \
        while (hookInner.MoveNext()) {                      \
            co_yield hookInner.Current();                   \
            if (!self) co_return;                           \
        }                                                   \
        if (!self || self->_dropped) co_return;             \
    } while (false)

Vec3 Horizontal(const Vec3& v) { return Vec3(v.x, 0.0f, v.z); }

}  // namespace

// These routines hold the hook through a Ref, because it can be destroyed between two frames, and
// test that Ref after a yield before touching a member. An inner routine that stops on a drop
// looks finished to its caller, so HOOK_RUN reads _dropped as well.
struct HookRoutines {
    // Flies to the target, lands, rests, and turns back.
    static engine::Routine Send(engine::Ref<Hook> self, float pause) {
        const Hook::Shot& shot = self->_shot;
        const bool toCollider = shot.target != Hook::Target::Nothing;
        Vec3 target = toCollider ? self->ColliderPoint() : shot.point;
        // The flight time is fixed here from the launch distance: 15 units at speed 30 take 0.5 s.
        // A target that moves later bends the path but not the time. A speed of zero gives
        // duration 0, and the hook arrives after one frame.
        const float distance = (target - self->_cableOrigin).Length();
        const float duration = self->_hookSpeed > 0.0f ? distance / self->_hookSpeed : 0.0f;
        float t = 0.0f;
        while (t < 1.0f) {
            if (toCollider) target = self->ColliderPoint();
            self->GetTransform().SetPosition(self->GetHookThrowPosition(self->_cableOrigin, target, t));
            // DrawCable reads this as slack taken up: the waves are full at 0 and gone at 1.
            self->_tension = t;
            co_yield engine::NextFrame{};
            HOOK_CHECK(self);
            t = duration > 0.0f ? t + engine::Time::Step() / duration : 1.0f;
        }
        // The last step can carry t past 1 and leave the loop before the hook is placed, so it is
        // put exactly on the target here.
        if (toCollider) target = self->ColliderPoint();
        self->GetTransform().SetPosition(target);
        if (toCollider)
            self->ReportLanded();
        else
            self->ReportMissed(shot.bounceOff);
        // The hook is not moved during this rest, even if the collider moves; the first PullStep
        // puts it back on the hooked point.
        if (pause > 0.0f) {
            co_yield engine::WaitSeconds{pause};
            HOOK_CHECK(self);
        }
        self->ReportRetracting();
    }

    // Back to the cable origin at the retract speed.
    static engine::Routine RetractEmpty(engine::Ref<Hook> self) {
        while (!self->RetractEmptyStep()) {
            co_yield engine::NextFrame{};
            HOOK_CHECK(self);
        }
    }

    // Pulls until the target arrives; past the time limit or with the collider gone, the
    // hook returns empty.
    static engine::Routine Pull(engine::Ref<Hook> self, float radius, float maxTime,
                                std::function<void(const Vec3&)> apply) {
        self->_tension = 1.0f;
        float hookTime = 0.0f;
        while (true) {
            const Hook::PullResult step = self->PullStep(radius, maxTime, hookTime, apply);
            // On arrival there is no flight back: the caller goes straight on to its own closing
            // steps.
            if (step == Hook::PullResult::Arrived) co_return;
            if (step != Hook::PullResult::Going) break;
            co_yield engine::NextFrame{};
            HOOK_CHECK(self);
        }
        HOOK_RUN(RetractEmpty(self));
    }

    static engine::Routine Fly(engine::Ref<Hook> self) {
        const Hook::Target kind = self->_shot.target;
        const float pause = kind == Hook::Target::Nothing  ? HookWeapon::HOOK_LANDED_PAUSE_MISSED
                            : kind == Hook::Target::Player ? 0.0f
                                                           : HookWeapon::HOOK_LANDED_PAUSE;
        HOOK_RUN(Send(self, pause));
        switch (kind) {
            case Hook::Target::Nothing:
                HOOK_RUN(RetractEmpty(self));
                break;
            case Hook::Target::Object: {
                // Gathers the bodies from the root body's object downward, so a jointed object is
                // pulled as a whole. They are held as Refs because one may be destroyed during the
                // pull.
                self->_pulledBodies.clear();
                if (engine::Rigidbody* body = self->_shot.body.TryGet())
                    for (engine::Rigidbody* b :
                         Framework::MiscExtensions::GetRootBody(*body).Owner().FindAllInChildren<engine::Rigidbody>(
                             engine::Inactive::Include))
                        self->_pulledBodies.emplace_back(b);
                const engine::Collider* collider = self->_shot.collider.TryGet();
                const float radius =
                    collider != nullptr ? Framework::ColliderExtensions::GetBoundingSphere(*collider).radius : 0.0f;
                // A limit of 0 expires on the first frame in which time passes: PullStep applies
                // one tug, hookTime exceeds 0, and the hook returns empty.
                const float maxTime = self->_shot.staticRoot ? 0.0f : HookWeapon::MAX_HOOK_TIME;
                // The gathered bodies get half the pull velocity and the hooked one all of it, so
                // at 20 the others move at 10. The hooked body is set last because it can be in
                // the list too and would otherwise stay at half.
                HOOK_RUN(Pull(self, radius, maxTime, [hook = self](const Vec3& f) {
                    for (const engine::Ref<engine::Rigidbody>& b : hook->_pulledBodies)
                        if (engine::Rigidbody* rb = b.TryGet()) rb->SetVelocity(f * 0.5f);
                    if (engine::Rigidbody* hooked = hook->_shot.body.TryGet()) hooked->SetVelocity(f);
                }));
                // Replaces the pull velocity with a slow drift along the player's view. This runs
                // after an arrival and after an empty return alike.
                if (Player::Instance()) {
                    const Vec3 forward = Horizontal(Player::CameraForward()).Normalized() * kNudgeSpeed;
                    for (const engine::Ref<engine::Rigidbody>& b : self->_pulledBodies)
                        if (engine::Rigidbody* rb = b.TryGet()) rb->SetVelocity(forward);
                }
                break;
            }
            case Hook::Target::Enemy: {
                Enemy* enemy = self->_shot.enemy.TryGet();
                if (enemy != nullptr) enemy->TryHook();
                engine::Ref<EnemyMovement> walker(enemy != nullptr ? enemy->Movement() : nullptr);
                float maxTime = walker ? HookWeapon::MAX_HOOK_TIME : 0.0f;
                // A tentacle is stunned with zero damage, directed from the hooked point to the
                // cable origin, and its short limit replaces the one chosen above.
                if (enemy != nullptr && dynamic_cast<TentacleRig*>(enemy->Rig()) != nullptr) {
                    const Vec3 at = self->ColliderPoint();
                    const Damage stun(0.0f, DamageType::Hook());
                    enemy->TryStun(stun, at, (self->_cableOrigin - at).Normalized(), self.TryGet(),
                                   self->_shot.collider.TryGet());
                    maxTime = kTentaclePullTime;
                }
                // The walker is looked up anew on each pull frame. While it exists the vector
                // overrides its velocity; otherwise the same vector acts as a force on the hooked
                // body.
                HOOK_RUN(Pull(self, kEnemyPullRadius, maxTime, [walker, hook = self](const Vec3& f) {
                    if (EnemyMovement* m = walker.TryGet())
                        m->SetOverrideVelocity(f);
                    else if (engine::Rigidbody* hooked = hook->_shot.body.TryGet())
                        hooked->AddForce(f);
                }));
                if (EnemyMovement* m = walker.TryGet()) m->SetOverrideVelocity(Vec3::Zero());
                break;
            }
            case Hook::Target::Player: {
                // FireHook tested this cooldown at launch, but another hook may have pulled the
                // player while this one was in flight, since the time is shared.
                if (engine::Time::Now() - Hook::_lastTimePlayerWasHooked <=
                    HookWeapon::PLAYER_CAN_BE_HOOKED_COOLDOWN) {
                    HOOK_RUN(RetractEmpty(self));
                    break;
                }
                HOOK_RUN(Pull(self, Player::Radius() + 0.5f, HookWeapon::MAX_PLAYER_HOOK_TIME,
                              [hook = self](const Vec3& f) { hook->PullPlayer(f); }));
                if (Player* player = self->_shot.player.TryGet())
                    if (PlayerMovement* movement = player->Movement())
                        movement->ClampVelocity(0.0f, kPlayerPullVerticalLimit);
                if (HookWeapon* weapon = self->_weapon.TryGet())
                    if (weapon->_hitPlayerSound) SoundManager::EffectSoundBankExtenstions::Play(weapon->_hitPlayerSound);
                break;
            }
        }
        self->Finish();
    }

    // Runs beside Fly, which keeps pulling or retracting during the delay. If the hook is
    // destroyed first, the catch goes unreported.
    static engine::Routine CatchLater(engine::Ref<Hook> self) {
        co_yield engine::WaitSeconds{HookWeapon::CATCH_HOOK_DELAY};
        HOOK_CHECK(self);
        self->ReportCaught();
    }
};

void Hook::OnCreate() {
    if (!_cableRenderer) _cableRenderer = Owner().FindInChildren<engine::LineRenderer>(engine::Inactive::Include);
    _lastPosition = GetTransform().Position();
}

// Must succeed before Launch, because the flight time is worked out from the _cableOrigin stored
// here. On false the caller destroys the object, as FireHook does.
bool Hook::Setup(HookWeapon& weapon) {
    _weapon = &weapon;
    _cableOrigin = weapon.GetCableOrigin();
    if (!_cableRenderer) _cableRenderer = Owner().FindInChildren<engine::LineRenderer>(engine::Inactive::Include);
    if (!_cableRenderer) {
        engine::Log::Error("Hook without a cable line renderer: " + Owner().Name(), this);
        return false;
    }
    return true;
}

void Hook::Launch(const Shot& shot) {
    _shot = shot;
    // Gives ColliderPoint an answer even if the collider is destroyed before the first frame.
    _lastColliderPoint = shot.point;
    if (engine::Collider* collider = shot.collider.TryGet())
        _lastColliderPoint = collider->GetTransform().LocalToWorldPoint(shot.localPoint);
    StartRoutine(HookRoutines::Fly(engine::Ref<Hook>(this)));
}

Vec3 Hook::ColliderPoint() {
    if (const engine::Collider* collider = _shot.collider.TryGet())
        _lastColliderPoint = collider->GetTransform().LocalToWorldPoint(_shot.localPoint);
    return _lastColliderPoint;
}

// Moves x and z along a straight line and lifts y by the arc curve. The height comes from
// _throwHeight by distance over the weapon's range. The lift fades with 1 - p, so the path ends at
// end.y whatever the curve holds. With start.y 1, end.y 3, progress 0.5, arc 1 and height 0.5, y
// is 1.5 * 0.5 + 3 * 0.5 = 2.25, against 2 on the straight line.
Vec3 Hook::GetHookThrowPosition(const Vec3& start, const Vec3& end, float progress) const {
    const float range = _weapon ? _weapon->MaxRange() : 0.0f;
    const float arc = _throwArc.Evaluate(progress);
    const float proportion = range > 0.0f ? engine::math::Clamp01((end - start).Length() / range) : 1.0f;
    const float height = _throwHeight.GetValue(proportion);
    const float p = engine::math::Clamp01(progress);
    return Vec3(start.x + (end.x - start.x) * progress, (start.y + arc * height) * (1.0f - p) + end.y * p,
                start.z + (end.z - start.z) * progress);
}

bool Hook::RetractEmptyStep() {
    TryCatchHook(GetTransform().Position());
    _tension = 1.0f;
    const Vec3 position = GetTransform().Position();
    const Vec3 toOrigin = _cableOrigin - position;
    const float step = _retractSpeed * engine::Time::Step();
    // Snaps to the origin when the step would overshoot: at speed 30 a 0.02 s frame covers 0.6, so
    // from 0.5 away the return ends here instead of swinging around the origin.
    if (step > toOrigin.Length()) {
        GetTransform().SetPosition(_cableOrigin);
        return true;
    }
    GetTransform().SetPosition(position + toOrigin.Normalized() * step);
    return false;
}

// Puts the hook on its collider, then works out the velocity that takes the collider's center to
// the weapon's destination. What that vector moves, and how, is left to apply. A lost collider or
// weapon gives Gone before apply is called.
Hook::PullResult Hook::PullStep(float objectRadius, float maxHookTime, float& hookTime,
                                const std::function<void(const Vec3&)>& apply) {
    const engine::Collider* collider = _shot.collider.TryGet();
    if (collider == nullptr) return PullResult::Gone;
    GetTransform().SetPosition(ColliderPoint());
    const HookWeapon* weapon = _weapon.TryGet();
    if (weapon == nullptr) return PullResult::Gone;
    const Vec3 center = Framework::ColliderExtensions::GetCenter(*collider);
    const Vec3 v = weapon->GetHookDestination(objectRadius) - center;
    const float distance = v.Length();
    float speed = _pullForce;
    const float fixedStep = engine::Time::FixedStep();
    // Keeps one physics step from carrying the target past its goal. With a force of 20 and a 0.02
    // s step the reach is 0.4, so at distance 0.1 the speed drops to 0.1 / 0.02 = 5.
    if (fixedStep > 0.0f && _pullForce * fixedStep > distance) speed = distance / fixedStep;
    apply(distance > 0.0f ? v / distance * speed : Vec3::Zero());
    hookTime += engine::Time::Step();
    TryCatchHook(center);
    // Tested before arrival, so a pull that runs out of time on the frame it arrives counts as
    // expired and OnObjectRetracted is not called.
    if (hookTime > maxHookTime) return PullResult::Expired;
    if (distance < objectRadius) {
        if (engine::Collider* c = _shot.collider.TryGet()) ReportObjectRetracted(*c);
        return PullResult::Arrived;
    }
    return PullResult::Going;
}

void Hook::PullPlayer(const Vec3& force) {
    // Stamped on each pull frame, so the cooldown counts from the end of the pull, not its start.
    _lastTimePlayerWasHooked = engine::Time::Now();
    Player* player = _shot.player.TryGet();
    PlayerMovement* movement = player != nullptr ? player->Movement() : nullptr;
    // A paused frame queues nothing: it would all land on resume.
    if (movement == nullptr || !(engine::Time::Step() > 0.0f)) return;
    movement->AddExternalAcceleration(force);
    // Infinity leaves the horizontal speed open; the vertical limit keeps the pull from throwing
    // the player upward.
    movement->ClampVelocity(engine::math::kInfinity, kPlayerPullVerticalLimit);
    // The input sets the body's heading from the camera rig's yaw every frame, so the rig is
    // what turns toward the cable's origin.
    PlayerCamera* camera = player->Camera();
    const Vec3 toOrigin = Horizontal(_cableOrigin - Player::Position());
    // With the origin almost straight above or below, the flat direction is shorter than 1e-5 and
    // gives no heading, so the view is left alone.
    if (camera == nullptr || !(toOrigin.SqrLength() > 1e-10f)) return;
    engine::Transform& rig = camera->GetTransform();
    const Vec3 angles = rig.EulerAngles();
    const engine::Quat turned = Framework::MathUtils::SlerpApproach(
        engine::Quat::FromAxisAngle(Vec3::Up(), angles.y), engine::Quat::LookAlong(toOrigin.Normalized()),
        kHeadingTurnSpeed);
    rig.SetEulerAngles(Vec3(angles.x, turned.ToEuler().y, 0.0f));
}

// Handles one catch per hook: _hasCaught is set before either path, so later frames return at
// once. Inside CATCH_CLOSE_DISTANCE the catch is reported immediately, without
// StartCatchingPlunger. Farther out, but within CATCH_DISTANCE, the hand starts its motion and
// CatchLater reports after a delay.
void Hook::TryCatchHook(const Vec3& target) {
    if (_hasCaught || (target - _cableOrigin).Length() >= HookWeapon::CATCH_DISTANCE) return;
    _hasCaught = true;
    if ((target - _cableOrigin).Length() < HookWeapon::CATCH_CLOSE_DISTANCE) {
        ReportCaught();
        return;
    }
    if (HookWeapon* weapon = _weapon.TryGet())
        if (HandRig* hands = weapon->PlayerHands()) hands->StartCatchingPlunger(*weapon);
    StartRoutine(HookRoutines::CatchLater(engine::Ref<Hook>(this)));
}

// Not a plain query: on a drop it destroys the hook's object. _dropped then tells the outer
// routines why the inner one ended. A weapon that no longer exists counts as dropped.
bool Hook::WasDropped() {
    const HookWeapon* weapon = _weapon.TryGet();
    if (weapon != nullptr && weapon->IsHeld()) return false;
    _dropped = true;
    engine::Destroy(engine::Ref<engine::Object>(&Owner()));
    return true;
}

engine::LineRenderer* Hook::CableRenderer() const noexcept { return _cableRenderer.TryGet(); }

bool Hook::HeldByPlayer() const {
    const HookWeapon* weapon = _weapon.TryGet();
    return weapon != nullptr && weapon->HeldByPlayer();
}

void Hook::ReportLanded() {
    if (HookWeapon* weapon = _weapon.TryGet()) weapon->OnHookLanded();
    _tension = 1.0f;
}

void Hook::ReportMissed(bool bounceOff) {
    if (HookWeapon* weapon = _weapon.TryGet()) weapon->OnHookMissed(bounceOff);
    _tension = 1.0f;
}

void Hook::ReportRetracting() {
    if (HookWeapon* weapon = _weapon.TryGet()) weapon->OnHookRetracting();
    _isRetracting = true;
}

// The early return also covers a null weapon, for which HeldByPlayer is false, so weapon can be
// used below it. Cable and model are only hidden, because Fly may still be pulling or retracting;
// Finish destroys the object.
void Hook::ReportCaught() {
    HookWeapon* weapon = _weapon.TryGet();
    if (weapon != nullptr) weapon->OnHookCaught();
    if (!HeldByPlayer()) return;
    if (HandRig* hands = weapon->PlayerHands()) hands->FinishCatchingPlunger(*weapon, true);
    if (engine::LineRenderer* cable = _cableRenderer.TryGet()) cable->SetEnabled(false);
    if (engine::SceneObject* model = _renderModel.TryGet()) model->SetActive(false);
}

void Hook::ReportObjectRetracted(engine::Collider& collider) {
    if (HookWeapon* weapon = _weapon.TryGet()) weapon->OnObjectRetracted(collider);
}

void Hook::Finish() {
    if (HookWeapon* weapon = _weapon.TryGet()) weapon->OnHookFinished();
    engine::Destroy(engine::Ref<engine::Object>(&Owner()));
}

void Hook::OnFrame() {
    if (const HookWeapon* weapon = _weapon.TryGet()) _cableOrigin = weapon->GetCableOrigin();
}

// HookWeapon::OnDropped gives half of the velocity measured here to the dropped weapon.
void Hook::OnLateFrame() {
    DrawCable();
    const Vec3 position = GetTransform().Position();
    // A paused frame keeps the last velocity.
    const float step = engine::Time::Step();
    if (step > 0.0f) _velocity = (position - _lastPosition) / step;
    _lastPosition = position;
}

void Hook::DrawCable() {
    engine::LineRenderer* cable = _cableRenderer.TryGet();
    if (cable == nullptr) return;
    // A player's origin hangs on the camera, which may have moved since OnFrame, so it is asked
    // for again. HeldByPlayer is false for a null weapon, which keeps the dereference valid.
    const Vec3 from = HeldByPlayer() ? _weapon->GetCableOrigin() : _cableOrigin;
    const Vec3 to = GetTransform().Position() - GetTransform().Forward() * kCableEndOffset;
    if (_tension >= 1.0f) {
        cable->SetPositionCount(2);
        cable->SetPosition(0, from);
        cable->SetPosition(1, to);
    } else {
        const Vec3 d = to - from;
        const Vec3 up = d.SqrLength() > 0.0f ? engine::Quat::LookAlong(d) * Vec3::Up() : Vec3::Zero();
        for (int i = 0; i < kCablePoints; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(kCablePoints);
            // The wave flattens as tension rises. With amplitude 0.2, a curve value of 1 and
            // tension 0.5, the point at t = 0.08 has sin(1.6), about 1, and moves about 0.1 off
            // the line.
            _vertices[static_cast<size_t>(i)] = from + d * t + up * (_maxAmplitude * _amplitudeCurve.Evaluate(t) *
                                                                     (1.0f - _tension) * std::sin(t * _maxFrequency));
        }
        cable->SetPositions(_vertices);
    }
    if (_isRetracting) {
        _retractTextureScroll -= _retractSpeed * engine::Time::Step();
        if (std::shared_ptr<engine::Material> material = cable->GetMaterial()) {
            material->SetTextureOffset("_MainTexture", {_retractTextureScroll, 0.0f});
            material->SetTextureOffset("_Normal_Map", {_retractTextureScroll, 0.0f});
        }
    }
}

#undef HOOK_CHECK
#undef HOOK_RUN

ENGINE_DESCRIBE(Hook) {
    ENGINE_FIELD(_hookSpeed);
    ENGINE_FIELD(_retractSpeed);
    ENGINE_FIELD(_pullForce);
    ENGINE_FIELD(_throwHeight);
    ENGINE_FIELD(_throwArc);
    ENGINE_FIELD(_amplitudeCurve);
    ENGINE_FIELD(_maxAmplitude);
    ENGINE_FIELD(_maxFrequency);
    ENGINE_FIELD(_renderModel);
}

}  // namespace Game
