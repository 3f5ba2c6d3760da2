/*
 * Supplies the neutral answers a kind keeps unless it overrides them: level events are ignored,
 * progress stays at 0, and completion compares the given progress with the required value.
 */
#include "game/state/Achievement.h"

namespace Game {

int Achievement::CompareTo(const Achievement& other) const {
    if (_requiredValue < other._requiredValue) return -1;
    if (_requiredValue > other._requiredValue) return 1;
    return 0;
}

// A goal of one step has no bar: 1 gives false, 2 gives true.
bool Achievement::ShowProgressBar() const { return _requiredValue > 1; }
int32_t Achievement::GetCurrentProgress() const { return 0; }
bool Achievement::IsComplete(int32_t progress) const { return progress >= _requiredValue; }
bool Achievement::IsPossibleInCurrentBuild() const { return true; }
void Achievement::OnEnemyKilled(Enemy*, IEnemyPart*, const Damage&, engine::Component*) {}
void Achievement::OnDoorOpened() {}
void Achievement::OnBarrelDestroyed() {}
void Achievement::OnToiletBroken() {}

ENGINE_DESCRIBE(Achievement) { ENGINE_FIELD(_requiredValue); }

}  // namespace Game
