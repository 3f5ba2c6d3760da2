/*
 * Starts the swinging in the first frame and hands the repeats to a random timer that calls the
 * same push. A lamp without a rigid body just hangs still.
 */
#include "game/world/LampSwinger.h"

#include "framework/engine/MiscExtensionsInvoke.h"
#include "framework/math/RandomUtils.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void LampSwinger::Push() {
    if (engine::Rigidbody* body = Owner().Get<engine::Rigidbody>())
        body->AddForce(Framework::RandomUtils::OnUnitCircleOnPlane(engine::Vec3::Up()) * kPush, engine::ForceMode::Force);
}

void LampSwinger::OnFirstFrame() {
    Push();
    // The timer callback holds a reference, not a bare pointer, so a call that comes after the
    // lamp is gone does nothing.
    engine::Ref<LampSwinger> self(this);
    Framework::MiscExtensions::InvokeRandomly(
        *this,
        [self] {
            if (LampSwinger* me = self.TryGet()) me->Push();
        },
        kMinWait, kMaxWait);
}

}  // namespace Game
