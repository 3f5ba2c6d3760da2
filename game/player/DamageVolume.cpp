/*
 * Turns contact with a trigger zone into harm along two paths chosen by the layer of the collider
 * that enters. The one-off path hurts the targets at once inside the trigger callback. The
 * continuous path remembers the collider, registers it with the scene's manager in each frame
 * step, and the manager applies the merged result in the late step and then empties its lists.
 * Registration therefore has to come before the late step of the same frame.
 */
#include "game/player/DamageVolume.h"

#include <algorithm>

#include "framework/engine/ColliderExtensions.h"
#include "game/player/IDamagable.h"
#include "game/player/Weapon.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {

// The range test comes first because shifting a 32-bit value by 32 or more is undefined. Layer 5
// with mask 0x20 gives 0x20 >> 5 = 1, so it is in the mask.
bool InMask(int layer, LayerMasks::Mask mask) {
    return layer >= 0 && layer < 32 && ((mask >> static_cast<uint32_t>(layer)) & 1u) != 0;
}

}  // namespace

void FindDamagables(const engine::Collider& collider, std::vector<IDamagable*>& out) {
    out.clear();
    // The walk starts at the collider's own object, so a hit on a limb also reaches a component on
    // the root.
    for (const engine::Transform* t = &collider.Owner().GetTransform(); t; t = t->Parent())
        t->Owner().AppendAll(out);
}

void DamageVolume::OnTriggerBegin(engine::Collider& other) {
    const int layer = other.Owner().Layer();
    // The two masks are tested independently. A layer in both is recorded here and also takes the
    // one-off hit below.
    if (InMask(layer, LayerMasks::ThingsAffectedContinuouslyByDamageVolumes)) _collidersInContact.emplace_back(&other);
    if (!InMask(layer, LayerMasks::ThingsAffectedOnceByDamageVolumes)) return;
    FindDamagables(other, _scratch);
    const engine::Vec3 center = Framework::ColliderExtensions::GetCenter(other);
    // The amounts go in unscaled here: an amount of 30 costs 30 on entry, while the continuous
    // path spreads the same 30 over a second.
    for (IDamagable* target : _scratch)
        if (_damage.CanDamage(target)) target->OnDamageTaken(_damage, center, engine::Vec3(), this, &other);
}

// Removes one entry for the collider that left. The layer is tested against the same mask that
// decided whether it was recorded on entry.
void DamageVolume::OnTriggerEnd(engine::Collider& other) {
    if (!InMask(other.Owner().Layer(), LayerMasks::ThingsAffectedContinuouslyByDamageVolumes)) return;
    for (auto it = _collidersInContact.begin(); it != _collidersInContact.end(); ++it) {
        if (it->TryGet() == &other) {
            _collidersInContact.erase(it);
            return;
        }
    }
}

void DamageVolume::OnFrame() {
    DamageManager* manager = nullptr;
    // The index moves on only past a live collider. Erasing a destroyed one shifts the next entry
    // into the same position, so advancing there would skip it.
    for (size_t i = 0; i < _collidersInContact.size();) {
        engine::Collider* collider = _collidersInContact[i].TryGet();
        if (!collider) {
            _collidersInContact.erase(_collidersInContact.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        // The lookup waits until there is a live collider to report, so an idle volume needs no
        // manager. The error is logged once per volume, not every frame.
        if (!manager) manager = DamageManager::FindInstance().TryGet();
        if (!manager) {
            if (!_reportedNoManager) engine::Log::Error("Damage volume without a damage manager in the scene", this);
            _reportedNoManager = true;
            return;
        }
        manager->RegisterVolumeDamage(*this, *collider);
    }
}

void DamageManager::RegisterVolumeDamage(DamageVolume& volume, engine::Collider& collider) {
    // A weapon in an enemy's hands passes no harm on. Left out here rather than when applied,
    // so that it never becomes the first collider of a merged instance and hides the enemy's own.
    if (collider.Owner().Layer() == Layer::Enemy && collider.Owner().FindInParents<Weapon>()) return;
    const Game::Damage& damage = volume.GetDamage();
    FindDamagables(collider, _scratch);
    for (IDamagable* target : _scratch) {
        if (!damage.CanDamage(target)) continue;
        bool merged = false;
        for (VolumeDamageInstance& instance : _instances) {
            // Overlapping volumes of one type do not add up. Each amount takes its own maximum, so
            // player/enemy rates of 10/40 and 30/20 merge to 30/40. The collider and volume stay
            // those of the first registration.
            if (instance.Target != target || instance.Damage.Type != damage.Type) continue;
            instance.Damage.PlayerAmount = std::max(instance.Damage.PlayerAmount, damage.PlayerAmount);
            instance.Damage.EnemyAmount = std::max(instance.Damage.EnemyAmount, damage.EnemyAmount);
            merged = true;
            break;
        }
        if (merged) continue;
        // A target hit by two damage types has two instances but must appear here once, or the
        // late step would apply its instances twice.
        if (std::find(_targets.begin(), _targets.end(), target) == _targets.end()) _targets.push_back(target);
        _instances.push_back({target, damage, engine::Ref<engine::Collider>(&collider), engine::Ref<DamageVolume>(&volume)});
    }
}

void DamageManager::OnLateFrame() {
    if (_instances.empty()) return;
    const float step = engine::Time::Step();
    for (IDamagable* target : _targets) {
        for (const VolumeDamageInstance& instance : _instances) {
            if (instance.Target != target) continue;
            engine::Collider* collider = instance.Collider.TryGet();
            if (!collider) continue;
            // Rates become amounts for this step: 30 per second over a step of 0.02 seconds is
            // 0.6.
            const Game::Damage scaled(instance.Damage.PlayerAmount * step, instance.Damage.EnemyAmount * step,
                                      instance.Damage.Type);
            // A collider destroyed since registration drops its instance, but a destroyed volume
            // does not: the harm still lands, with no source.
            target->OnDamageTaken(scaled, Framework::ColliderExtensions::GetCenter(*collider), engine::Vec3(),
                                  instance.Volume.TryGet(), collider);
        }
    }
    // Both lists must be emptied together. Left over, the instances would be applied again next
    // frame, and the raw target pointers would outlive the frame they were gathered in.
    _targets.clear();
    _instances.clear();
}

ENGINE_DESCRIBE(DamageVolume) { ENGINE_FIELD(_damage); }

}  // namespace Game
