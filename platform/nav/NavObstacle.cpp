/*
 * Turns the obstacle's scene hooks into a blocking flag and a polygon refresh on the shared
 * NavState, whose list holds the obstacle by raw pointer until destruction erases it.
 */
#include "platform/nav/NavObstacle.h"

#include <algorithm>

#include "platform/nav/NavState.h"

namespace engine {

NavObstacle::~NavObstacle() {
    if (!registered_ || !NavState::alive) return;
    NavState& s = NavState::Get();
    // Cleared before the refresh, which recomputes the flags from the enabled obstacles; polygons
    // that another enabled obstacle covers stay blocked.
    blocking_ = false;
    s.RefreshFlags(*this);
    std::erase(s.obstacles, this);
}

void NavObstacle::OnCreate() {
    NavState::Install();
    NavState& s = NavState::Get();
    if (!registered_) {
        s.obstacles.push_back(this);
        registered_ = true;
    }
    s.MapObstacle(*this);
}

void NavObstacle::OnEnabled() {
    blocking_ = true;
    NavState::Get().RefreshFlags(*this);
}

void NavObstacle::OnDisabled() {
    blocking_ = false;
    NavState::Get().RefreshFlags(*this);
}

void NavObstacle::OnDestroyed() {
    NavState& s = NavState::Get();
    blocking_ = false;
    s.RefreshFlags(*this);
    std::erase(s.obstacles, this);
    registered_ = false;
}

ENGINE_DESCRIBE(NavObstacle) {
    type.Field("center", &NavObstacle::center_);
    type.Field("size", &NavObstacle::size_);
}

}  // namespace engine
