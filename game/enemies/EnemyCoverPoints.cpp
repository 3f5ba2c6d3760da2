/*
 * Casts a line from the player's camera to each listed point and keeps the nearest one whose line
 * is blocked.
 */
#include "game/enemies/EnemyCoverPoints.h"

#include "game/player/Player.h"
#include "game/state/LayerMasks.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"

namespace Game {

bool EnemyCoverPoints::FindCoverPoint(engine::Vec3& coverPoint) const {
    // Zero is what the caller finds with a false result, also when there is no player.
    coverPoint = engine::Vec3::Zero();
    if (!Player::Instance()) return false;
    const engine::Vec3 camera = Player::CameraPosition();
    const engine::Vec3 at = GetTransform().Position();
    bool found = false;
    float best = 0.0f;
    for (const engine::Vec3& point : _coverPoints) {
        // The listed height is ignored by the test but handed back unchanged: a point at y 4 is
        // tested at 1.5 and returned with 4.
        const engine::Vec3 test(point.x, TEST_HEIGHT, point.z);
        engine::RaycastHit hit;
        if (!engine::Physics::Linecast(camera, test, hit, LayerMasks::ThingsThatBlockEnemyLOS,
                                       engine::TriggerMode::Ignore))
            continue;
        const float distance = engine::Vec3(point.x - at.x, 0.0f, point.z - at.z).Length();
        if (!found || distance < best) {
            coverPoint = point;
            best = distance;
            found = true;
        }
    }
    return found;
}

ENGINE_DESCRIBE(EnemyCoverPoints) { ENGINE_FIELD(_coverPoints); }

}  // namespace Game
