/*
 * Measures the player's place in the portal's local frame and turns it into a fade level for the
 * HUD each frame. Only an exit does this. Once the progress reaches the trigger level, a latch is
 * set and a routine takes over, which fades the screen, waits and completes the level.
 */
#include "game/world/LevelPortal.h"

#include <cmath>

#include "game/player/Player.h"
#include "game/player/ServiceSlots.h"
#include "game/state/FadeMode.h"
#include "game/state/GameState.h"
#include "game/world/RoomManager.h"
#include "platform/scene/Transform.h"

namespace Game {

bool LevelPortal::IsPointInBounds(const engine::Vec3& point) const {
    const engine::Vec3 local = GetTransform().WorldToLocalPoint(point);
    // Width and height are halved because the bounds store a centre and full sizes: the default 2
    // by 2 accepts local x and z from -1 to 1.
    return std::fabs(local.x - _bounds.x) <= _bounds.z * 0.5f && std::fabs(local.z - _bounds.y) <= _bounds.w * 0.5f;
}

Room* LevelPortal::GetRoom() const {
    const RoomManager* manager = RoomManager::Instance().TryGet();
    return manager ? manager->GetRoom(GetTransform().LocalToWorldPoint(_roomTileOffset)) : nullptr;
}

float LevelPortal::FadeProgress(const engine::Vec3& point) const {
    if (!IsPointInBounds(point)) return 0.0f;
    const engine::Vec3 local = GetTransform().WorldToLocalPoint(point);
    float progress = 0.0f;
    const float along[3] = {local.x, local.y, local.z};
    const float end[3] = {_fadeEndPoint.x, _fadeEndPoint.y, _fadeEndPoint.z};
    for (int axis = 0; axis < 3; ++axis) {
        // An axis with a zero end is skipped, which also avoids dividing by zero. With an end
        // point of (0, 0, 4), a local z of 3 gives 0.75 and a negative z gives 0.
        if (end[axis] == 0.0f) continue;
        const float t = along[axis] / end[axis];
        progress = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    }
    return progress;
}

void LevelPortal::OnFrame() {
    if (!_isExit) return;
    const Player* player = Player::Instance().TryGet();
    if (!player) return;
    const float progress = FadeProgress(player->GetTransform().Position());
    if (const auto& setFade = ServiceSlots::Get().setHudFadeLevel) setFade(progress);
    if (progress >= kTriggerProgress && !_hasTriggeredLevelExit) {
        // Set before the routine starts, so later frames past the threshold cannot start a second
        // one.
        _hasTriggeredLevelExit = true;
        StartRoutine(FadeAndComplete(this));
    }
}

engine::Routine LevelPortal::FadeAndComplete(engine::Ref<LevelPortal> self) {
    if (const auto& fade = ServiceSlots::Get().fadeScreen) fade(FadeMode::FadeToBlack, kFadeDuration, 0.0f);
    // The fade has to be requested before this loop, which polls once a frame until it is over.
    // Without the polling service the wait ends at once.
    for (;;) {
        const auto& isFading = ServiceSlots::Get().isHudFading;
        if (!isFading || !isFading()) break;
        co_yield engine::NextFrame{};
    }
    co_yield engine::WaitSeconds{kCompleteDelay};
    if (self) GameState::CompleteLevel();
}

ENGINE_DESCRIBE(LevelPortal) {
    ENGINE_FIELD(_isExit);
    ENGINE_FIELD(_bounds);
    ENGINE_FIELD(_fadeEndPoint);
    ENGINE_FIELD(_roomTileOffset);
}

}  // namespace Game
