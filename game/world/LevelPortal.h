#pragma once
// Where the player comes into a level or leaves it: a rectangle on the floor in the portal's
// own frame, with a room tile behind it. The room manager gives the player the portal's room
// while the player stands in it on no tile. Walking through the exit darkens the screen with
// the player's progress towards the fade end point; near its end the screen fades to black
// and the level completes, once per level load.
#include "platform/math/Vec.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class Room;

class LevelPortal final : public engine::Behaviour {
    ENGINE_TYPE(LevelPortal, engine::Behaviour, "Game.LevelPortal");

public:
    static constexpr float kTriggerProgress = 0.9f;
    static constexpr float kFadeDuration = 0.5f;
    static constexpr float kCompleteDelay = 0.5f;

    bool IsExit() const noexcept { return _isExit; }
    bool HasTriggeredLevelExit() const noexcept { return _hasTriggeredLevelExit; }

    // The point, in the portal's frame, within the bounds (edges included); y is ignored.
    bool IsPointInBounds(const engine::Vec3& point) const;
    // The room at the room-tile offset; null when there is none.
    Room* GetRoom() const;
    // How far the point has come towards the fade end point, 0..1 (0 outside the bounds).
    float FadeProgress(const engine::Vec3& point) const;

    bool _isExit = false;
    // Centre x, centre y (the local z), width, height, in the portal's frame.
    engine::Vec4 _bounds{0.0f, 0.0f, 2.0f, 2.0f};
    engine::Vec3 _fadeEndPoint;
    engine::Vec3 _roomTileOffset;

protected:
    void OnFrame() override;

private:
    static engine::Routine FadeAndComplete(engine::Ref<LevelPortal> self);

    bool _hasTriggeredLevelExit = false;
};

}  // namespace Game
