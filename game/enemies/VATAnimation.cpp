/*
 * Spawns one randomly picked effect under this object, then drives its material from a clock that
 * each frame advances. The clock runs even when no effect or material was found, so the parent is
 * still removed on time.
 */
#include "game/enemies/VATAnimation.h"

#include "platform/assets/SceneFile.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void VATAnimation::OnCreate() {
    // Overwrites a copied or preset time, so playback starts from 0.
    time = 0.0f;
    const int32_t count = static_cast<int32_t>(_effectVariety.size());
    if (count == 0) return;
    const engine::Template* effect = _effectVariety[static_cast<size_t>(engine::Random::Range(0, count))].TryGet();
    if (effect == nullptr) return;
    const engine::Transform& t = GetTransform();
    const engine::Ref<engine::SceneObject> instance =
        effect->Instantiate(t.Position(), t.Rotation(), &GetTransform());
    const engine::SceneObject* root = instance.TryGet();
    engine::MeshRenderer* renderer =
        root != nullptr ? root->FindInChildren<engine::MeshRenderer>(engine::Inactive::Include) : nullptr;
    if (renderer != nullptr) _mat = renderer->GetMaterial();
}

void VATAnimation::OnFrame() {
    // Written before the clock advances, so the first frame shows 0.
    if (_mat) _mat->SetFloat("_Timeposition", time);
    time += engine::Time::Step() * playBackSpeed;
    // At playBackSpeed 2 this is reached after about 0.505 s; at 0 it never is.
    if (time >= 1.01f)
        if (engine::Transform* parent = GetTransform().Parent()) engine::Destroy(engine::Ref<engine::Object>(&parent->Owner()));
}

ENGINE_DESCRIBE(VATAnimation) {
    ENGINE_FIELD(_effectVariety);
    ENGINE_FIELD(time);
    ENGINE_FIELD(playBackSpeed).Range(0, 10);
}

}  // namespace Game
