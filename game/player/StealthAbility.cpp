/*
 * Decides once a frame whether some light reveals the player. Lights are collected at creation;
 * each frame a cheap range test picks candidates, and a ray from the light to the camera position
 * then looks for cover. The first light with a clear ray settles the answer.
 */
#include "game/player/StealthAbility.h"

#include <cmath>
#include <string>

#include "framework/engine/SceneReference.h"
#include "game/player/Player.h"
#include "game/state/DebugInfo.h"
#include "game/state/LayerMasks.h"
#include "game/world/LightBehaviour.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void StealthAbility::OnCreate() {
    _lights.clear();
    for (LightBehaviour* light : Framework::SceneUtils::FindObjectsOfType<LightBehaviour>(true)) _lights.emplace_back(light);
}

bool StealthAbility::HasPlayerInRange(const LightBehaviour& behaviour) const {
    const engine::Light* light = behaviour.GetLight();
    if (light == nullptr) return false;
    const engine::Vec3 player = Player::Position();
    const engine::Transform& frame = light->GetTransform();
    switch (light->type) {
        case engine::LightType::Point:
            // At the default multiplier of 0.75, a light with range 10 reveals up to 7.5 units
            // away.
            return engine::Vec3::Distance(frame.Position(), player) <= light->range * _pointLightRadiusMultiplier;
        case engine::LightType::Spot: {
            const engine::Vec3 local = frame.WorldToLocalPoint(player);
            // The range is compared with depth along the light's forward axis, not straight
            // distance. A spotAngle of 60 then admits up to 30 on either side of that axis.
            if (local.z > light->range) return false;
            return engine::Vec3::Angle(engine::Vec3::Forward(), local) <= light->spotAngle * 0.5f;
        }
        default: return false;
    }
}

void StealthAbility::OnFrame() {
    // Stays true when there is no player or no light reaches it.
    bool hidden = true;
    if (Player::HasInstance()) {
        const engine::Vec3 eyes = Player::CameraPosition();
        for (const engine::Ref<LightBehaviour>& ref : _lights) {
            const LightBehaviour* light = ref.TryGet();
            // References to destroyed lights stay in the list and are skipped here.
            if (light == nullptr || !HasPlayerInRange(*light)) continue;
            const engine::Vec3 from = light->GetTransform().Position();
            const engine::Vec3 toEyes = eyes - from;
            // The direction isn't normalized; the separate length ends the ray at the eyes, so
            // objects behind them don't count as cover.
            if (!engine::Physics::Raycast(from, toEyes, toEyes.Length(), LayerMasks::ThingsThatCastStealthShadows)) {
                hidden = false;
                break;
            }
        }
    }
    _isPlayerHidden = hidden;
    DebugInfo::Display(hidden ? "HIDDEN: True" : "HIDDEN: False");
}

ENGINE_DESCRIBE(StealthAbility) { ENGINE_FIELD(_pointLightRadiusMultiplier); }

}  // namespace Game
