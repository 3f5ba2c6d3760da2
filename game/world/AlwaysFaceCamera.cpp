/*
 * Sets each object's rotation anew every frame, from a fixed direction or from the vector to the
 * player's camera, so other changes to the rotation don't last.
 */
#include "game/world/AlwaysFaceCamera.h"

#include "game/player/Player.h"
#include "platform/math/Quat.h"
#include "platform/scene/Transform.h"

namespace Game {

void AlwaysFaceDirection::OnFrame() { GetTransform().SetRotation(engine::Quat::LookAlong(_direction)); }

ENGINE_DESCRIBE(AlwaysFaceDirection) { ENGINE_FIELD(_direction); }

void AlwaysFaceCamera::OnFrame() {
    engine::Transform& t = GetTransform();
    t.SetRotation(engine::Quat::LookAlong(Player::CameraPosition() - t.Position()));
}

void FaceCameraYAxis::OnFrame() {
    engine::Transform& t = GetTransform();
    engine::Vec3 toCamera = Player::CameraPosition() - t.Position();
    // Without the height the object stays upright: an offset of (3, 5, 4) becomes (3, 0, 4).
    toCamera.y = 0.0f;
    t.SetRotation(engine::Quat::LookAlong(toCamera));
}

}  // namespace Game
