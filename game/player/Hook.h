#pragma once
// The plunger head of one shot: made at the cable's origin, it flies along an arc to its
// target, holds on, pulls the target (a loose object, an enemy or the player) toward the
// weapon's holder and flies back to be caught, drawing a cable that hangs in waves while it
// flies out and is straight once taut. It goes when its flight ends or when it finds its
// weapon no longer held.
#include <array>
#include <functional>
#include <vector>

#include "framework/math/FloatRange.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Collider;
class LineRenderer;
class Rigidbody;
}  // namespace engine

namespace Game {

class Enemy;
class HookWeapon;
class Player;

class Hook final : public engine::Behaviour {
    ENGINE_TYPE(Hook, engine::Behaviour, "Game.Hook");

public:
    static constexpr int kCablePoints = 100;
    static constexpr float kCableEndOffset = 0.65f;

    // What a shot goes for.
    enum class Target { Nothing, Object, Enemy, Player };
    struct Shot {
        Target target = Target::Nothing;
        engine::Vec3 point;  // Nothing: the world point flown to
        bool bounceOff = false;
        engine::Ref<engine::Rigidbody> body;
        engine::Ref<engine::Collider> collider;
        engine::Vec3 localPoint;  // in the collider's frame
        engine::Ref<Enemy> enemy;
        engine::Ref<Player> player;
        bool staticRoot = false;
    };

    // Remembers the weapon and takes the cable origin from it; false (with an error line) when
    // the hook has no cable renderer among its children (found at creation or now).
    bool Setup(HookWeapon& weapon);
    // Starts the shot's flight.
    void Launch(const Shot& shot);

    engine::Vec3 GetHookThrowPosition(const engine::Vec3& start, const engine::Vec3& end, float progress) const;
    void TryCatchHook(const engine::Vec3& target);
    // False while the weapon is held; otherwise the hook goes and the answer is true.
    bool WasDropped();

    const Shot& CurrentShot() const noexcept { return _shot; }
    const engine::Vec3& Velocity() const noexcept { return _velocity; }
    float Tension() const noexcept { return _tension; }
    bool HasCaught() const noexcept { return _hasCaught; }
    bool IsRetracting() const noexcept { return _isRetracting; }
    const engine::Vec3& CableOrigin() const noexcept { return _cableOrigin; }
    engine::LineRenderer* CableRenderer() const noexcept;

    // Game time of the last pull on the player, shared by all hooks.
    static float LastTimePlayerWasHooked() noexcept { return _lastTimePlayerWasHooked; }
    // Back to the program's start value; for tests.
    static void ResetLastTimePlayerWasHooked() noexcept { _lastTimePlayerWasHooked = 0.0f; }

    float _hookSpeed = 30.0f;
    float _retractSpeed = 30.0f;
    float _pullForce = 20.0f;
    Framework::FloatRange _throwHeight{0.0f, 1.0f};
    engine::Curve _throwArc;
    engine::Curve _amplitudeCurve;
    float _maxAmplitude = 0.2f;
    float _maxFrequency = 20.0f;
    engine::Ref<engine::SceneObject> _renderModel;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    friend struct HookRoutines;
    enum class PullResult { Going, Arrived, Expired, Gone };

    // One frame of the empty retraction; true once the hook is back at the origin.
    bool RetractEmptyStep();
    // One frame of a pull toward the holder.
    PullResult PullStep(float objectRadius, float maxHookTime, float& hookTime,
                        const std::function<void(const engine::Vec3&)>& apply);
    // One frame's pull on the player: the push, the rise limit and the turn.
    void PullPlayer(const engine::Vec3& force);
    void ReportLanded();
    void ReportMissed(bool bounceOff);
    void ReportRetracting();
    void ReportCaught();
    void ReportObjectRetracted(engine::Collider& collider);
    void Finish();
    // The hook point in the world; the last one seen once the collider is gone.
    engine::Vec3 ColliderPoint();
    bool HeldByPlayer() const;
    void DrawCable();

    engine::Ref<engine::LineRenderer> _cableRenderer;
    engine::Ref<HookWeapon> _weapon;
    float _tension = 0.0f;
    engine::Vec3 _velocity;
    engine::Vec3 _lastPosition;
    engine::Vec3 _cableOrigin;
    bool _hasCaught = false;
    bool _isRetracting = false;
    bool _dropped = false;
    float _retractTextureScroll = 0.0f;
    std::array<engine::Vec3, kCablePoints> _vertices{};
    Shot _shot;
    engine::Vec3 _lastColliderPoint;
    // The bodies of an object pull, gathered when it starts.
    std::vector<engine::Ref<engine::Rigidbody>> _pulledBodies;

    inline static float _lastTimePlayerWasHooked = 0.0f;
};

}  // namespace Game
