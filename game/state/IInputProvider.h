#pragma once
// Where the player's input comes from: the keyboard and mouse by default, the touch layer on
// phones. The player input reads the active provider once per frame.
//
// Is...Pressed queries report a held level; Was... queries report an edge. GetMovementAxis
// gives (strafe right, forward) of length at most 1; GetLookDelta gives degrees to add to yaw
// and pitch (positive pitch looks down), already scaled by the sensitivity setting and signed
// by the invert setting.
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace Game {

class IInputProvider {
    ENGINE_INTERFACE(IInputProvider, "Game.IInputProvider");

public:
    virtual ~IInputProvider() = default;

    virtual bool IsShootPressed() = 0;
    virtual bool IsThrowPressed() = 0;
    virtual bool IsKickPressed() = 0;
    virtual bool WasRespawnPressed() = 0;
    virtual bool WasRevivePressed() = 0;
    virtual bool WasReviveCancelled() = 0;
    virtual bool WasJumpPressed() = 0;
    virtual bool WasPausePressed() = 0;
    virtual bool WasInteractPressed() = 0;
    virtual bool WasFullHealthPressed() = 0;
    virtual bool WasShootReleased() = 0;
    virtual bool WasKickReleased() = 0;
    virtual bool WasRightReleased() = 0;
    virtual engine::Vec2 GetMovementAxis() = 0;
    virtual engine::Vec2 GetLookDelta() = 0;
};

}  // namespace Game
