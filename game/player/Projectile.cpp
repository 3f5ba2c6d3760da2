/*
 * Takes a shot from launch to its end. A hitscan bullet does its work inside one Fire call: cast,
 * strike, decide whether to go on, repeat; its object is destroyed on a later frame. A kinetic
 * bullet gets its velocity at creation and then lives across frames until a timer or a contact
 * ends it. Both choose their layer mask from the owner, so the owner has to be set before Fire,
 * and an unset one counts as not the player. Impact reads the water flag that Fire raises between
 * casts, so the order of steps in that loop matters.
 */
#include "game/player/Projectile.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/math/Scalar.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/IEnemyPart.h"
#include "game/player/BloodCamera.h"
#include "game/player/EffectsManager.h"
#include "game/player/PlayerCamera.h"
#include "game/player/Health.h"
#include "game/player/IDamagable.h"
#include "game/player/IPlayer.h"
#include "game/player/ProjectileTrail.h"
#include "game/state/GameSettings.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "game/world/Door.h"
#include "game/world/PhysicsObject.h"
#include "game/world/WorldMaterial.h"
#include "game/world/WorldObject.h"
#include "game/world/WorldSurface.h"
#include "framework/engine/TransformExtensions.h"
#include "platform/core/Error.h"
#include "sound/SoundBankExtenstions.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SubtreeWalk.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {

// The range check comes first because shifting a 32-bit value by a negative count or by 32 or more
// is undefined. Layer 4 against mask 0x10 gives true; layer 32 gives false for every mask.
bool InMask(int layer, uint32_t mask) {
    return layer >= 0 && layer < 32 && ((mask >> static_cast<uint32_t>(layer)) & 1u) != 0;
}

// The damageables of one impact, from buffers kept for the run; an impact inside another's
// damage takes the next buffer.
class ScratchGuard {
public:
    // The buffers and the depth are shared by all guards. Each buffer sits behind a unique_ptr so
    // that growing the stack for a nested impact moves only the pointers, and the list an outer
    // impact is still walking stays where it is.
    ScratchGuard() {
        static std::vector<std::unique_ptr<std::vector<IDamagable*>>> stack;
        static size_t depth = 0;
        if (stack.size() <= depth) stack.push_back(std::make_unique<std::vector<IDamagable*>>());
        depth_ = &depth;
        buffer_ = stack[depth++].get();
        buffer_->clear();
    }
    // Hands the buffer back by lowering the depth, which is right only while guards end in the
    // reverse order of their creation; keep them as plain locals.
    ~ScratchGuard() { --*depth_; }
    // A copy would lower the shared depth twice.
    ScratchGuard(const ScratchGuard&) = delete;
    ScratchGuard& operator=(const ScratchGuard&) = delete;
    std::vector<IDamagable*>& operator*() const noexcept { return *buffer_; }

private:
    std::vector<IDamagable*>* buffer_;
    // The counter is a static local of the constructor, so the destructor can reach it only
    // through this pointer.
    size_t* depth_;
};

bool Finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Resolves the owner on each call; an owner that no longer resolves gives false, and the shot is
// then treated like an enemy's.
bool Projectile::OwnedByPlayer() const noexcept {
    engine::Component* owner = _owner.TryGet();
    return owner && dynamic_cast<IPlayer*>(owner);
}

uint32_t Projectile::HitMask() const noexcept {
    return OwnedByPlayer() ? LayerMasks::ThingsPlayerProjectilesCanHit : LayerMasks::ThingsEnemyProjectilesCanHit;
}

// The player's shots sweep a sphere of radius 0.05, so they still catch a target that a bare ray
// would narrowly miss; other shots use the ray. On a miss, hit is left untouched.
bool HitscanProjectile::Cast(const engine::Vec3& origin, const engine::Vec3& direction, uint32_t mask,
                             CastHit& hit) const {
    engine::RaycastHit result;
    const bool found =
        OwnedByPlayer()
            ? engine::Physics::SphereCast(origin, BULLET_RADIUS, direction, result, kRange, mask)
            : engine::Physics::Raycast(origin, direction, result, kRange, mask);
    if (!found) return false;
    hit.collider = result.collider;
    // Our single-hit sweep never reports a collider it starts inside, so this branch is kept
    // for such a sweep and is not reached.
    if (result.point == engine::Vec3()) {
        hit.position = origin;
        hit.normal = -direction;
    } else {
        hit.position = result.point;
        hit.normal = result.normal;
    }
    return true;
}

// Fire asks this after Impact, so in PenetrateDeadEnemies mode an enemy that this bullet's own
// damage has already left dead lets it through.
bool HitscanProjectile::ShouldBulletPenetrateCollider(const engine::Collider& collider) const {
    const int layer = collider.Owner().Layer();
    // Tested before the mode, so even a DontPenetrate bullet goes on through water.
    if (layer == Layer::Water) return true;
    if (_penetrationMode == PenetrationMode::DontPenetrate || layer != Layer::Enemy) return false;
    if (_penetrationMode == PenetrationMode::PenetrateAllEnemies) return true;
    // The nearest enemy health on the way up the parents decides; one further up is not consulted.
    // With none found, the bullet stops.
    for (const engine::Transform* t = &collider.Owner().GetTransform(); t; t = t->Parent())
        if (const Health* health = t->Owner().Get<Health>(); health && health->IsEnemyHealth())
            return health->IsDead();
    return false;
}

void HitscanProjectile::Fire() {
    const uint32_t mask = HitMask();
    const engine::Vec3 start = GetTransform().Position();
    const engine::Vec3 direction = GetTransform().Forward();
    engine::Vec3 origin = start;
    engine::Vec3 end = start;
    // A zero or non-finite direction cannot be cast. Such a bullet strikes nothing but still falls
    // through to the frame stamp below, so it is cleaned up like the others.
    if (Finite(origin) && Finite(direction) && direction.SqrLength() > 0.0f) {
        // With MAX_PENETRATIONS at 3, i runs from 0 to 3: one first strike and up to three more
        // behind it.
        for (int i = 0; i <= MAX_PENETRATIONS; ++i) {
            CastHit hit;
            if (!Cast(origin, direction, mask, hit)) break;
            end = hit.position;
            Impact(*hit.collider, hit.position, hit.normal, direction);
            if (!ShouldBulletPenetrateCollider(*hit.collider)) break;
            // Raised only after Impact has run for the water itself, so the water's own particles
            // still appear, while later strikes of this bullet leave theirs out.
            if (hit.collider->Owner().Layer() == Layer::Water) _hasPassedThroughWater = true;
            // Starts just beyond the struck point so the next cast does not find the same spot
            // again. Each cast has the full kRange, so penetrating extends the total reach.
            origin = hit.position + direction * 0.001f;
        }
    } else {
        engine::Log::Error("Bullet with a direction that is not a number: " + Owner().Name(), this);
    }
    if (!OwnedByPlayer()) CreateTrail(start, end);
    _firedFrame = engine::Time::FrameCount();
}

void HitscanProjectile::OnFrame() {
    // Fired in frame 120, the bullet goes at the first update whose frame count is 121 or more.
    // Resetting to -1, which also means not fired yet, keeps the destruction from being requested
    // twice.
    if (_firedFrame >= 0 && engine::Time::FrameCount() > _firedFrame) {
        _firedFrame = -1;
        engine::Destroy(engine::Ref<engine::Object>(&Owner()));
    }
}

// Works in a fixed order: damage, world object notice, knockback and doors, then sounds and
// visuals. The early returns further down skip only visuals, since damage and push are done by
// then.
void HitscanProjectile::Impact(engine::Collider& collider, const engine::Vec3& position, const engine::Vec3& normal,
                               const engine::Vec3& direction) {
    engine::SceneObject& struck = collider.Owner();
    bool bleeds = true;
    // Damage dealt below may set off another impact; without a buffer of its own, that one would
    // clear the list this loop is walking.
    const ScratchGuard guard;
    std::vector<IDamagable*>& targets = *guard;
    // Gathers from the struck object up to the root, so a hit on a limb also reaches damageables
    // on the body above it, nearest first.
    for (const engine::Transform* t = &struck.GetTransform(); t; t = t->Parent()) t->Owner().AppendAll(targets);
    engine::Component* owner = _owner.TryGet();
    for (IDamagable* target : targets) {
        if (!_damage.CanDamage(target)) continue;
        // The two rolls below apply to the player's health alone, and a miss skips just this
        // target; other damageables in the list are still hurt.
        if (const Health* health = dynamic_cast<const Health*>(target); health && health->IsPlayerHealth()) {
            if (owner && owner->Owner().FindInParents<Enemy>(engine::Inactive::Include) &&
                engine::Random::Value() < PlayerBulletDodgeChance) {
                bleeds = false;
                continue;
            }
            // The bullet's object does not move during Fire, so this is the distance from where
            // the shot started, even after penetrations.
            const float d = (position - GetTransform().Position()).Length();
            // The chance to miss rises with range: 0 up to 20 units, 0.5 at 25 and 1 from 30 on.
            // For an enemy's shot it comes on top of the dodge, so at 25 units about 0.3 * 0.5 =
            // 0.15 of them land.
            const float p = engine::math::Clamp01((d - 20.0f) / 10.0f);
            if (engine::Random::Value() < p) {
                bleeds = false;
                continue;
            }
        }
        target->OnDamageTaken(_damage, position, direction, owner, &collider);
    }
    WorldObject* worldObject = struck.FindInParents<WorldObject>(engine::Inactive::Include);
    if (worldObject) worldObject->OnBulletImpact(*this, position);
    if (InMask(struck.Layer(), LayerMasks::ThingsThatAreKnockedByProjectiles)) {
        if (engine::Rigidbody* body = struck.FindInParents<engine::Rigidbody>(engine::Inactive::Include)) {
            // Enemy and prop pushes are tuned apart, and a PhysicsObject scales the result: a Prop
            // of 4 with a multiplier of 0.5 gives an impulse of 2.
            float push = struck.Layer() == Layer::Enemy ? _knockback.Enemy : _knockback.Prop;
            if (const PhysicsObject* object = struck.FindInParents<PhysicsObject>(engine::Inactive::Include))
                push *= object->ShootForceMultiplier;
            body->AddForceAtPosition(direction * push, position, engine::ForceMode::Impulse);
        }
        // Doors are reached only on layers in the knockback mask, but need no rigid body. They get
        // half the prop push: a Prop of 10 passes on 5.
        if (Door* door = struck.FindInParents<Door>(engine::Inactive::Include); door && door->CanBreak())
            door->Break(direction * (_knockback.Prop * 0.5f), _damage.Type);
    }
    // Stays null off the enemy layer; the blood calls below receive it either way.
    Enemy* enemy = nullptr;
    if (struck.Layer() == Layer::Enemy) {
        enemy = struck.FindInParents<Enemy>(engine::Inactive::Include);
        // A shield replaces blood and surface marks with its own effect, or with none when effects
        // are off. Damage and knockback above have already been applied.
        if (enemy && enemy->HasShield()) {
            if (GameSettings::MobilePerformanceEffectsEnabled())
                if (const WorldMaterial* shield = Material(&WorldMaterial::Shield, "Shield"))
                    CreateAlignedEffects(*shield, position, direction, normal, &struck.GetTransform());
            return;
        }
        const Health* health = enemy ? enemy->Owner().Get<Health>() : nullptr;
        // Died at this very instant; a health that never died has a death time of 0 too.
        if (health && health->IsDead() && health->DeathTime() == engine::Time::Now()) {
            // The effect needs a head part with a rigid body, because it is placed at that body's
            // position and not at the point of impact.
            const IEnemyPart* part = struck.FindInParents<IEnemyPart>(engine::Inactive::Include);
            if (part && part->IsHead() && part->PartRigidbody())
                if (EffectsManager* effects = EffectsManager::FindInstance().TryGet())
                    effects->CreateHeadshotEffect(part->PartRigidbody()->Position());
        }
        // Independent of the death check above: it runs for each enemy-layer hit that no shield
        // stopped. The random delay is set on the returned instance, so it is skipped when Play
        // returns none.
        if (const WorldMaterial* deadBody = Material(&WorldMaterial::DeadBody, "Dead Body"))
            if (engine::Ref<SoundManager::EffectSoundInstance> sound =
                    SoundManager::EffectSoundBankExtenstions::Play(deadBody->BulletImpactSound, position))
                sound->SetDelay(deadBody->BulletImpactSoundDelay.ChooseRandom());
    }
    // Layers that do not bleed get the ordinary surface effect and are done; a dodged hit makes no
    // difference here.
    if (!InMask(struck.Layer(), LayerMasks::ThingsThatSpawnBloodWhenHit)) {
        CreateWorldImpactEffect(position, direction, normal, collider, worldObject, !_hasPassedThroughWater);
        return;
    }
    if (!bleeds) return;
    PlayerCamera* camera = PlayerCamera::Instance().TryGet();
    BloodCamera* blood = camera ? camera->Blood() : nullptr;
    engine::RaycastHit hit;
    // Looks up to 10 units behind the wound for a surface to splatter. The blood test comes last,
    // so the cast runs even without a blood camera.
    if (engine::Physics::Raycast(position, direction, hit, 10.0f, LayerMasks::ThingsBloodSplatterCanHit) && blood)
        blood->SpawnBackSplatter(hit.point, direction, hit.normal, enemy);
    // A second cast with another mask, for the bullet's mark on what lies behind the body. It
    // refills hit, so the splatter has to be finished with it first.
    if (engine::Physics::Raycast(position, direction, hit, 10.0f, LayerMasks::ThingsThatSpawnDustWhenHit) &&
        hit.collider)
        CreateWorldImpactEffect(hit.point, direction, hit.normal, *hit.collider, worldObject, !_hasPassedThroughWater);
    if (blood) {
        // Two sprays from one wound: one onward along the shot, one out along the surface normal.
        blood->SpawnBlood(position, direction, true, enemy);
        blood->SpawnBlood(position, normal, true, enemy);
    }
    if (GameSettings::MobilePerformanceEffectsEnabled())
        if (const WorldMaterial* body = Material(&WorldMaterial::Enemy, "Enemy"))
            CreateAlignedEffects(*body, position, direction, normal, &struck.GetTransform());
}

// Takes the getter itself, not its result, so that a throwing lookup happens inside the try. Null
// covers both a failed lookup and an empty reference, so callers test it before use. The log key
// holds the material's name, not the bullet's, so many bullets share one line.
const WorldMaterial* HitscanProjectile::Material(engine::Ref<WorldMaterial> (*value)(), const char* name) const {
    try {
        return value().TryGet();
    } catch (const engine::Error&) {
        engine::Log::Once(std::string("world material:") + name, engine::LogLevel::Error,
                          std::string("Bullet without the world material \"") + name + "\": " + Owner().Name(), this);
        return nullptr;
    }
}

void HitscanProjectile::InstantiateEffect(const engine::Ref<engine::Template>& effect, const engine::Vec3& position,
                                          const engine::Quat& rotation, engine::Transform* parent) {
    const engine::Template* t = effect.TryGet();
    if (!t) return;
    // Attaches to an ancestor chosen for even scale, since a child under uneven scale is distorted
    // as it turns. Without a parent the effect stays loose in the world.
    engine::Transform* attach =
        parent ? Framework::TransformExtensions::GetFirstUniformlyScaledParent(*parent, 0.01f) : nullptr;
    t->Instantiate(position, rotation, attach);
}

void HitscanProjectile::CreateAlignedEffects(const WorldMaterial& material, const engine::Vec3& position,
                                             const engine::Vec3& direction, const engine::Vec3& normal,
                                             engine::Transform* parent) {
    InstantiateEffect(material.ViewAlignedBulletImpactEffectTemplate, position, engine::Quat::LookAlong(-direction),
                      parent);
    InstantiateEffect(material.NormalAlignedBulletImpactEffectTemplate, position, engine::Quat::LookAlong(normal),
                      parent);
}

// The material comes from the world object if there is one, otherwise from the nearest
// WorldSurface. A world object without a material ends the effect; the surface is not tried after
// it.
void HitscanProjectile::CreateWorldImpactEffect(const engine::Vec3& position, const engine::Vec3& direction,
                                                const engine::Vec3& normal, engine::Collider& collider,
                                                const WorldObject* worldObject, bool spawnParticles) {
    if (!GameSettings::MobilePerformanceEffectsEnabled()) return;
    engine::Ref<WorldMaterial> found;
    if (worldObject) {
        found = worldObject->WorldMaterial();
    } else if (WorldSurface* surface = collider.Owner().FindInParents<WorldSurface>(engine::Inactive::Include)) {
        try {
            // The normal is negated so that the lookup points into the surface.
            found = surface->GetImpactMaterial(position, -normal);
        } catch (const engine::Error&) {
            engine::Log::Once("world material:surface", engine::LogLevel::Error,
                              "Surface without its fallback world material: " + surface->Owner().Name(), surface);
        }
    }
    const WorldMaterial* material = found.TryGet();
    if (!material) return;
    // Only the particles depend on spawnParticles; the bullet hole below is made even after the
    // bullet has passed through water.
    if (spawnParticles) CreateAlignedEffects(*material, position, direction, normal, nullptr);
    if (InMask(collider.Owner().Layer(), LayerMasks::ThingsThatCanSpawnABulletHole)) {
        // Read from right to left: a random spin about the mark's own up axis, a quarter turn that
        // lays that axis along forward, then forward onto the normal. The spin therefore varies
        // the hole within the plane of the surface.
        const engine::Quat rotation = engine::Quat::LookAlong(normal) *
                                      engine::Quat::FromAxisAngle(engine::Vec3::Right(), 90.0f) *
                                      engine::Quat::FromAxisAngle(engine::Vec3::Up(), engine::Random::Range(0.0f, 360.0f));
        // Parented to what was struck, so the hole moves along with it.
        InstantiateEffect(material->BulletHoleTemplate, position, rotation, &collider.Owner().GetTransform());
    }
}

// Called once per shot with the bullet's start and its last struck point; from there the trail
// runs without the bullet, which is gone soon after.
void HitscanProjectile::CreateTrail(const engine::Vec3& start, const engine::Vec3& end) {
    if (!_trailTemplate || !GameSettings::MobilePerformanceEffectsEnabled()) return;
    engine::Ref<ProjectileTrail> trail = _trailTemplate->Instantiate<ProjectileTrail>(start, engine::Quat::Identity());
    if (!trail) {
        engine::Log::Once("trail:" + Owner().Name(), engine::LogLevel::Error,
                          "Bullet trail template without a trail: " + Owner().Name(), this);
        return;
    }
    trail->SetupTrail(start, end);
}

void KineticProjectile::OnCreate() {
    // One walk into reused buffers: a shot allocates nothing beyond its object.
    static std::vector<engine::Collider*> colliders;
    static std::vector<engine::Rigidbody*> bodies;
    colliders.clear();
    bodies.clear();
    engine::WalkSubtree(GetTransform(), [&](engine::Transform& t) {
        t.Owner().AppendAll(colliders);
        t.Owner().AppendAll(bodies);
    });
    // The static lists are refilled by the next bullet, so this one keeps its own references,
    // which OnFrame can test in case a collider has gone by then.
    _colliders.clear();
    _colliders.reserve(colliders.size());
    for (engine::Collider* c : colliders) _colliders.emplace_back(c);
    // Whoever owns it, a new bullet ignores the player's capsule at first, so one launched from
    // inside or right beside it is not stopped there. OnFrame undoes this.
    if (IPlayer* player = IPlayer::LevelPlayer())
        if (auto* hitbox = IPlayer::AsComponent(*player).Owner().FindInChildren<engine::CapsuleCollider>())
            for (engine::Collider* c : colliders) engine::Physics::IgnoreCollision(*c, *hitbox, true);
    if (engine::ParticleSystem* trail = Owner().FindInChildren<engine::ParticleSystem>(engine::Inactive::Include)) {
        // Detached so that deactivating and destroying the bullet does not take the trail along.
        trail->GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
        _trailParticles = trail;
    }
    // Set once at launch and not renewed by the code here; the default speed of 0 leaves the
    // bullet with no velocity of its own.
    const engine::Vec3 velocity = GetTransform().Forward() * _speed;
    for (engine::Rigidbody* body : bodies) body->SetVelocity(velocity);
}

void KineticProjectile::OnFrame() {
    _lifeTimer += engine::Time::Step();
    // No longer a child, the trail has to be moved by hand; only its position follows, not its
    // rotation.
    if (engine::ParticleSystem* trail = _trailParticles.TryGet()) trail->GetTransform().SetPosition(GetTransform().Position());
    // Runs once, on the first frame past 0.2 seconds: with steps of 0.06 the timer reads 0.18 on
    // the third frame and 0.24 on the fourth, which restores the contacts.
    if (!_hitboxRestored && _lifeTimer > MINIMUM_LIFE_TIME) {
        _hitboxRestored = true;
        if (IPlayer* player = IPlayer::LevelPlayer())
            if (auto* hitbox = IPlayer::AsComponent(*player).Owner().FindInChildren<engine::CapsuleCollider>())
                for (auto& c : _colliders)
                    if (c) engine::Physics::IgnoreCollision(*c, *hitbox, false);
    }
    if (_lifeTimer > _lifeTime) Kill();
}

void KineticProjectile::OnContactBegin(const engine::Collision& collision) {
    if (!collision.collider) return;
    // A collision may carry no contact points; the bullet's own position and a zero normal then
    // stand in.
    const engine::Vec3 point = collision.contacts.empty() ? GetTransform().Position() : collision.contacts[0].point;
    const engine::Vec3 normal = collision.contacts.empty() ? engine::Vec3() : collision.contacts[0].normal;
    Impact(*collision.collider, point, normal, GetTransform().Forward());
    // Touching a layer outside the owner's mask leaves the bullet alive, to go on until its next
    // contact or the end of its life.
    if (InMask(collision.collider->Owner().Layer(), HitMask())) Kill();
}

void KineticProjectile::Kill() {
    // The trail was detached in OnCreate, so switching off the owner does not reach it and it has
    // to be stopped separately.
    if (engine::ParticleSystem* trail = _trailParticles.TryGet()) trail->Stop();
    Owner().SetActive(false);
    engine::Destroy(engine::Ref<engine::Object>(&Owner()));
}

ENGINE_DESCRIBE(Projectile) { ENGINE_FIELD(_owner); }
ENGINE_DESCRIBE(HitscanProjectile::KnockbackData) {
    ENGINE_FIELD(Enemy);
    ENGINE_FIELD(Prop);
}
// Only tuning values are described; the water flag and the fired frame belong to a single shot and
// start fresh with each bullet.
ENGINE_DESCRIBE(HitscanProjectile) {
    ENGINE_FIELD(_damage);
    ENGINE_FIELD(_knockback);
    ENGINE_FIELD(_penetrationMode);
    ENGINE_FIELD(_trailTemplate);
}
ENGINE_DESCRIBE(KineticProjectile) {
    ENGINE_FIELD(_speed);
    ENGINE_FIELD(_lifeTime);
}

}  // namespace Game
