/*
 * Sorts a level's enemies into active, sleeping and dead lists and moves them between these as
 * rooms are revealed and enemies die. Registration picks the first list from the room at the
 * enemy's position; a reveal or a kill-all moves sleepers to the active list, and a death moves
 * the enemy to the dead list. Alerts, player events and the nearest-enemy search read the active
 * list alone. The lists hold refs that may yield null, so loops test each entry before use. Other
 * systems reach the manager through the slots that ConnectSlots fills.
 */
#include "game/enemies/EnemyManager.h"

#include <algorithm>

#include "framework/engine/MiscExtensionsInvoke.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Snake.h"
#include "game/enemies/TentacleRig.h"
#include "game/player/Ability.h"
#include "game/player/AmmoStorage.h"
#include "game/player/Health.h"
#include "game/player/Player.h"
#include "game/player/ServiceSlots.h"
#include "game/player/Weapon.h"
#include "game/state/GameSlots.h"
#include "game/state/Music.h"
#include "game/world/CullingManager.h"
#include "game/world/Room.h"
#include "game/world/RoomManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

using engine::Vec3;
using EnemyList = std::vector<engine::Ref<Enemy>>;

// Compares addresses, so a ref that yields null matches nothing. Erasing in place keeps the order
// of the remaining entries, which the accessors promise. False means the enemy was not listed.
bool Remove(EnemyList& list, const Enemy& enemy) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<Enemy>& e) { return e.TryGet() == &enemy; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Null both without a room manager and when no room is found at the position. InRevealedRoom
// treats the two alike, so in a level without a room manager enemies start active.
Room* RoomOf(const Enemy& enemy) {
    const RoomManager* rooms = RoomManager::Instance().TryGet();
    return rooms != nullptr ? rooms->GetRoom(enemy.GetTransform().Position()) : nullptr;
}

// An enemy outside every room could never be woken by a reveal: it counts as revealed.
bool InRevealedRoom(const Enemy& enemy) {
    const Room* room = RoomOf(enemy);
    return room == nullptr || room->IsRevealed();
}

// Squared to spare the root, so callers compare with a squared radius: offsets of 3 and 4 give 25,
// the edge of a radius of 5.
float HorizontalSqrDistance(const Vec3& a, const Vec3& b) {
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return x * x + z * z;
}

}  // namespace

// The last step of waking, shared by registration and reveal. The enemy must be out of the
// sleeping list by now, or it would stand in two lists.
void EnemyManager::Activate(Enemy& enemy) {
    _activeEnemies.emplace_back(&enemy);
    enemy.OnBecameActive();
}

// Sleepers are counted too. The music spikes on this path only; an enemy woken by a reveal passes
// through Activate without it.
void EnemyManager::RegisterEnemy(Enemy& enemy) {
    ++_totalEnemyCount;
    if (InRevealedRoom(enemy)) {
        if (Music* music = Music::Instance().TryGet()) music->SpikeIntensity();
        Activate(enemy);
    } else {
        _inactiveEnemies.emplace_back(&enemy);
        enemy.Owner().SetActive(false);
    }
}

// Tries all three lists because the caller does not say where the enemy stands.
void EnemyManager::DeregisterEnemy(Enemy& enemy) {
    Remove(_activeEnemies, enemy);
    Remove(_inactiveEnemies, enemy);
    Remove(_deadEnemies, enemy);
}

void EnemyManager::OnEnemyDeath(Enemy& enemy) {
    Remove(_activeEnemies, enemy);
    // A sleeping enemy killed by other means leaves the sleeping list too.
    Remove(_inactiveEnemies, enemy);
    // A second report of the same death must not list the corpse twice.
    if (std::none_of(_deadEnemies.begin(), _deadEnemies.end(),
                     [&](const engine::Ref<Enemy>& e) { return e.TryGet() == &enemy; }))
        _deadEnemies.emplace_back(&enemy);
    if (CullingManager* culling = CullingManager::Instance().TryGet()) culling->RegisterCullable(&enemy);

    const Player* player = Player::Instance().TryGet();
    const Weapon* weapon = player != nullptr ? player->GetWeapon() : nullptr;
    AmmoStorage* ammo = weapon != nullptr ? weapon->GetAmmoStorage() : nullptr;
    // A non-null ammo implies a non-null player, which is why player is not tested again here.
    if (ammo != nullptr && player->HasAbility<AmmoRegenAbility>()) ammo->AddAmmo(1);
}

void EnemyManager::OnRoomsRevealed() {
    // The index advances only past enemies that stay asleep. After an erase the next entry has
    // slid into the same slot: when entry 0 of three wakes, the former entry 1 is examined next at
    // index 0.
    for (size_t i = 0; i < _inactiveEnemies.size();) {
        Enemy* enemy = _inactiveEnemies[i].TryGet();
        if (enemy == nullptr) {
            _inactiveEnemies.erase(_inactiveEnemies.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!InRevealedRoom(*enemy)) {
            ++i;
            continue;
        }
        // The object is enabled before Activate, so OnBecameActive is called after the enemy's
        // object has been switched on.
        enemy->Owner().SetActive(true);
        _inactiveEnemies.erase(_inactiveEnemies.begin() + static_cast<std::ptrdiff_t>(i));
        Activate(*enemy);
    }
}

void EnemyManager::OnPlayerDeath() {
    // Walks by index and rereads the size on each pass, so no iterator is left dangling if a
    // callback changes the list.
    for (size_t i = 0; i < _activeEnemies.size(); ++i)
        if (Enemy* enemy = _activeEnemies[i].TryGet()) enemy->OnPlayerDeath();
}

void EnemyManager::OnPlayerResurrect() {
    for (size_t i = 0; i < _activeEnemies.size(); ++i)
        if (Enemy* enemy = _activeEnemies[i].TryGet()) enemy->TrySurprise();
}

void EnemyManager::AlertNearbyEnemies(const Vec3& point, float distance, AlertLevel newAlertLevel, bool isNoiseAlert) {
    if (newAlertLevel == AlertLevel::Calm) return;
    const float sqrDistance = distance * distance;
    for (size_t i = 0; i < _activeEnemies.size(); ++i) {
        Enemy* enemy = _activeEnemies[i].TryGet();
        if (enemy == nullptr || (isNoiseAlert && !enemy->AlertedByNoises()) || enemy->IsDead() ||
            enemy->GetAlertLevel() >= newAlertLevel)
            continue;
        // A negative distance would square to a positive one, -3 to 9, so its sign is tested
        // separately. Height counts here, unlike in the tentacle and nearest-enemy searches.
        if (distance >= 0.0f && (enemy->GetTransform().Position() - point).SqrLength() <= sqrDistance)
            enemy->Alert(point, newAlertLevel);
    }
}

bool EnemyManager::AreAttackersPresent() const {
    const RoomManager* rooms = RoomManager::Instance().TryGet();
    // A position in no room is not attackable, whereas InRevealedRoom counts it as revealed.
    const auto attackable = [rooms](const Vec3& at) {
        const Room* room = rooms != nullptr ? rooms->GetRoom(at) : nullptr;
        return room != nullptr && (room->IsBreached() || room->IsAttackable());
    };
    for (const engine::Ref<Enemy>& ref : _activeEnemies) {
        const Enemy* enemy = ref.TryGet();
        if (enemy != nullptr && attackable(enemy->GetTransform().Position())) return true;
    }
    for (const engine::Ref<Snake>& ref : _snakes) {
        const Snake* snake = ref.TryGet();
        if (snake != nullptr && attackable(snake->HeadPosition())) return true;
    }
    return false;
}

// A tentacle already listed is not listed twice.
void EnemyManager::RegisterTentacle(TentacleRig& tentacle) {
    if (std::none_of(_tentacles.begin(), _tentacles.end(),
                     [&](const engine::Ref<TentacleRig>& t) { return t.TryGet() == &tentacle; }))
        _tentacles.emplace_back(&tentacle);
}

void EnemyManager::RegisterSnake(Snake& snake) {
    if (std::none_of(_snakes.begin(), _snakes.end(), [&](const engine::Ref<Snake>& s) { return s.TryGet() == &snake; }))
        _snakes.emplace_back(&snake);
}

void EnemyManager::DeregisterSnake(Snake& snake) {
    const auto it =
        std::find_if(_snakes.begin(), _snakes.end(), [&](const engine::Ref<Snake>& s) { return s.TryGet() == &snake; });
    if (it != _snakes.end()) _snakes.erase(it);
}

void EnemyManager::DeregisterTentacle(TentacleRig& tentacle) {
    const auto it = std::find_if(_tentacles.begin(), _tentacles.end(),
                                 [&](const engine::Ref<TentacleRig>& t) { return t.TryGet() == &tentacle; });
    if (it != _tentacles.end()) _tentacles.erase(it);
}

void EnemyManager::KillAllEnemies() {
    for (const engine::Ref<Enemy>& ref : _inactiveEnemies) {
        Enemy* enemy = ref.TryGet();
        if (enemy == nullptr) continue;
        enemy->Owner().SetActive(true);
        // The ref is moved directly, not through Activate, so OnBecameActive is not called for an
        // enemy about to be killed.
        _activeEnemies.push_back(ref);
    }
    _inactiveEnemies.clear();
    // Each once: an enemy a kill does not end stays listed instead of being killed for ever.
    const EnemyList victims = _activeEnemies;
    // Loops over the copy because OnEnemyDeath erases from _activeEnemies, which would invalidate
    // iterators into that list.
    for (const engine::Ref<Enemy>& ref : victims) {
        Enemy* enemy = ref.TryGet();
        Health* health = enemy != nullptr ? enemy->GetHealth() : nullptr;
        if (health != nullptr) health->Kill();
    }
    for (const engine::Ref<Enemy>& ref : _activeEnemies)
        if (const Enemy* enemy = ref.TryGet())
            engine::Log::Warning("Enemy outlived killall: " + enemy->Owner().Name(), enemy);
}

void EnemyManager::DisturbTentacles(const Vec3& position) {
    // The position is captured by value, while the tentacle list and alert levels are read when
    // the delay ends. A tentacle registered in the meantime is therefore included, and one alerted
    // in the meantime is skipped.
    Framework::MiscExtensions::InvokeDelayed(*this, TENTACLE_DISTURB_DELAY, [this, position] {
        for (size_t i = 0; i < _tentacles.size(); ++i) {
            TentacleRig* tentacle = _tentacles[i].TryGet();
            Enemy* enemy = tentacle != nullptr ? tentacle->Owner().FindInParents<Enemy>(engine::Inactive::Include) : nullptr;
            if (enemy == nullptr || enemy->GetAlertLevel() > AlertLevel::Curious) continue;
            if (HorizontalSqrDistance(tentacle->GetTransform().Position(), position) >
                TENTACLE_DISTURB_RADIUS * TENTACLE_DISTURB_RADIUS)
                continue;
            enemy->Alert(position, AlertLevel::Alerted);
            tentacle->Rise();
        }
    });
}

Enemy* EnemyManager::FindClosestActiveEnemy(const Vec3& sourcePosition, float radius) const {
    Enemy* closest = nullptr;
    // Starts at the squared radius, so the first comparison also serves as the range check.
    float best = radius * radius;
    if (radius < 0.0f) return nullptr;
    for (const engine::Ref<Enemy>& ref : _activeEnemies) {
        Enemy* enemy = ref.TryGet();
        if (enemy == nullptr) continue;
        const float d = HorizontalSqrDistance(enemy->GetTransform().Position(), sourcePosition);
        // Equality is accepted only while nothing has been found. With radius 5 an enemy at
        // exactly 5 m gives 25 and is taken; a second one at 25 does not replace it.
        if (d < best || (closest == nullptr && d <= best)) {
            best = d;
            closest = enemy;
        }
    }
    return closest;
}

// Each slot looks the manager up when called instead of capturing it, so the slots need no
// reconnecting when the instance changes. Without a manager they do nothing or answer empty, false
// or zero.
void EnemyManager::ConnectSlots() {
    ServiceSlots& services = ServiceSlots::Get();
    services.onPlayerDeath = [] {
        if (EnemyManager* manager = Instance().TryGet()) manager->OnPlayerDeath();
    };
    services.onPlayerResurrect = [] {
        if (EnemyManager* manager = Instance().TryGet()) manager->OnPlayerResurrect();
    };
    services.alertNearbyEnemies = [](const Vec3& point, float distance, AlertLevel level, bool isNoise) {
        if (EnemyManager* manager = Instance().TryGet()) manager->AlertNearbyEnemies(point, distance, level, isNoise);
    };
    // The span views the live list without copying it, so it must not be kept across a
    // registration, reveal or death.
    services.activeEnemies = []() -> std::span<const engine::Ref<Enemy>> {
        const EnemyManager* manager = Instance().TryGet();
        if (manager == nullptr) return {};
        return manager->_activeEnemies;
    };
    GameSlots& slots = GameSlots::Get();
    slots.areAttackersPresent = [] {
        const EnemyManager* manager = Instance().TryGet();
        return manager != nullptr && manager->AreAttackersPresent();
    };
    slots.killAllEnemies = [] {
        if (EnemyManager* manager = Instance().TryGet()) manager->KillAllEnemies();
    };
    // Adds possible spawns to registrations: 12 registered and 3 potential give 15.
    slots.levelEnemyTotal = []() -> int32_t {
        const EnemyManager* manager = Instance().TryGet();
        return manager != nullptr ? manager->_totalEnemyCount + manager->_potentialEnemySpawns : 0;
    };
}

ENGINE_DESCRIBE(EnemyManager) {
    ENGINE_METHOD(KillAllEnemies);
    ENGINE_METHOD(OnRoomsRevealed);
}

}  // namespace Game
