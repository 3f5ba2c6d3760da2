#pragma once
// What the enemies ask of the level's rooms and culling: the room at a point, its reveal,
// breach and culling visibility, the navigation mesh near a point, and the corpse culling
// list. The room and culling managers fill the slots; empty slots stand for a level without
// rooms (every point lies in no room, nothing is culled). Tests put fakes in and restore the
// slots afterwards (ScopedEnemyWorldSlots). Main thread.
#include <functional>

#include "platform/math/Vec.h"

namespace Game {

class Enemy;
class Room;

struct EnemyWorldSlots {
    std::function<Room*(const engine::Vec3&)> getRoom;
    std::function<bool(const Room&)> isRevealed;
    // Breached or attackable.
    std::function<bool(const Room&)> isAttackable;
    std::function<bool(const Room&)> isCullingVisible;
    // The navigation mesh lies within the distance of the point.
    std::function<bool(const engine::Vec3&, float)> isOnNavMesh;
    std::function<void(Enemy&)> registerCullable;
    std::function<void(Enemy&)> deregisterCullable;

    static EnemyWorldSlots& Get() noexcept {
        static EnemyWorldSlots slots;
        return slots;
    }

    Room* RoomAt(const engine::Vec3& point) const { return getRoom ? getRoom(point) : nullptr; }
};

class ScopedEnemyWorldSlots {
public:
    ScopedEnemyWorldSlots() : saved_(EnemyWorldSlots::Get()) {}
    ~ScopedEnemyWorldSlots() { EnemyWorldSlots::Get() = std::move(saved_); }
    ScopedEnemyWorldSlots(const ScopedEnemyWorldSlots&) = delete;
    ScopedEnemyWorldSlots& operator=(const ScopedEnemyWorldSlots&) = delete;
    EnemyWorldSlots* operator->() noexcept { return &EnemyWorldSlots::Get(); }

private:
    EnemyWorldSlots saved_;
};

}  // namespace Game
