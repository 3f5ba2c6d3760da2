/*
 * Runs the player object: it gathers its parts and the selected shoe's abilities on creation, and
 * spawns the level's starting weapon on the first frame. Each frame it resizes the colliders,
 * prints the influence levels, kills a player who has fallen too far and refreshes the focused
 * interactable; the late frame advances the influences. Pickup goes from a touched weapon through
 * a sight test and a choice among its neighbours to the hand rig, and throw and drop clear the
 * same weapon reference. Losing a life, death and resurrection share the life counters. Other code
 * reaches the live player through static queries or connected slots.
 */
#include "game/player/Player.h"

#include <stdexcept>

#include "game/enemies/Enemy.h"
#include "game/player/Ability.h"
#include "game/player/BulletTimeAbility.h"
#include "game/player/AmmoStorage.h"
#include "game/player/FootRig.h"
#include "game/player/HandRig.h"
#include "game/player/Health.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/Interactable.h"
#include "game/player/SecondWindAbility.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ServiceSlots.h"
#include "game/player/Weapon.h"
#include "game/state/DebugInfo.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/GameplayManager.h"
#include "game/state/LayerMasks.h"
#include "game/state/LevelManager.h"
#include "game/state/SaveSystem.h"
#include "game/state/ShoeType.h"
#include "game/state/TutorialPrompt.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace Game {

namespace {

using engine::Vec3;

// Height is ignored, and the result stays squared, so a limit compared with it must be squared
// too: offsets of 3 in x and 4 in z give 25, whatever the y values.
float HorizontalSqrDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// A ray from `from` to the collider's centre, as long as the distance to it, hits nothing or
// that collider first.
bool InSight(const Vec3& from, engine::Collider& collider, engine::LayerMask mask) {
    const Vec3 to = collider.Center();
    const Vec3 offset = to - from;
    const float distance = offset.Length();
    engine::RaycastHit hit;
    // No hit counts as visible, because the collider's own layer need not be in the mask; the ray
    // then simply finds nothing in its way.
    if (!engine::Physics::Raycast(from, offset.Normalized(), hit, distance, mask)) return true;
    return hit.collider == &collider;
}

void ShowTutorial(const engine::Ref<TutorialPrompt>& prompt) {
    // The slot may be unset, in which case the request is dropped; the two helpers below treat
    // their slots the same way.
    if (const auto& slot = ServiceSlots::Get().showTutorial) slot(prompt);
}
void DismissPrompt(const engine::Ref<TutorialPrompt>& prompt) {
    if (const auto& slot = ServiceSlots::Get().dismissPrompt) slot(prompt);
}
engine::Ref<TutorialPrompt> CurrentTutorial() {
    const auto& slot = ServiceSlots::Get().currentTutorial;
    return slot ? slot() : engine::Ref<TutorialPrompt>();
}

}  // namespace

// Copies the base and the four editor fields only. Parts, abilities, influences and life counters
// take their header defaults, and OnCreate fills them for the new object.
Player::Player(const Player& other)
    : Framework::SingletonBehaviour<Player>(other),
      _hitbox(other._hitbox),
      _headCollider(other._headCollider),
      _bodyCollider(other._bodyCollider),
      _maxLives(other._maxLives) {}

// Class-level queries.

Vec3 Player::Position() { return Instance()->GetTransform().Position(); }

// The player and the rig are both required here, so callers that can run without a rig, such as
// TryPickupWeapon and FindInteractable, test _camera first.
Vec3 Player::CameraPosition() {
    PlayerCamera* camera = Instance()->Camera();
    if (camera == nullptr) throw engine::MissingObject("the player has no camera rig");
    return camera->GetTransform().Position();
}

Vec3 Player::CameraForward() {
    PlayerCamera* camera = Instance()->Camera();
    if (camera == nullptr) throw engine::MissingObject("the player has no camera rig");
    engine::Camera* main = camera->MainCamera();
    // A rig without a main camera still gives a direction: its own forward axis.
    return main ? main->GetTransform().Forward() : camera->GetTransform().Forward();
}

Vec3 Player::RigidbodyPosition() {
    engine::Rigidbody* body = Instance()->Rigidbody();
    if (body == nullptr) throw engine::MissingObject("the player has no rigid body");
    return body->Position();
}

float Player::Height() {
    const Player* player = Instance().TryGet();
    return player ? player->_height : DEFAULT_HEIGHT;
}

float Player::Radius() {
    const Player* player = Instance().TryGet();
    return player ? player->_radius : DEFAULT_RADIUS;
}

void Player::ForceDeath() {
    // TryGet makes the absence of a player an ordinary case here, unlike the position queries
    // above. The death itself is left to Health.
    const Player* player = Instance().TryGet();
    if (player == nullptr) return;
    if (Health* health = player->GetHealth()) health->Kill();
}

// Parts.

PlayerCamera* Player::Camera() const { return _camera.TryGet(); }
engine::Rigidbody* Player::Rigidbody() const { return _rigidbody.TryGet(); }
Weapon* Player::GetWeapon() const { return _weapon.TryGet(); }
PlayerMovement* Player::Movement() const { return _movement.TryGet(); }
HandRig* Player::GetHandRig() const { return _handRig.TryGet(); }
Health* Player::GetHealth() const { return _health.TryGet(); }
engine::CapsuleCollider* Player::Hitbox() const { return _hitbox.TryGet(); }
engine::SphereCollider* Player::HeadCollider() const { return _headCollider.TryGet(); }
FootRig* Player::GetFootRig() const { return _footRig.TryGet(); }
Interactable* Player::FocusedInteractable() const { return _focusedInteractable.TryGet(); }
bool Player::HasWeapon() const { return static_cast<bool>(_weapon); }

// Looks upwards from the recorded source, so a component anywhere below an Enemy counts, even when
// the enemy is inactive. A source that was never set, was reset by OnResurrect or no longer exists
// gives false.
bool Player::LastLifeLostWasFromEnemy() const {
    const engine::Component* source = _lastLifeLostSource.TryGet();
    return source != nullptr && source->Owner().FindInParents<Enemy>(engine::Inactive::Include) != nullptr;
}

// A player without a Health component counts as alive.
bool Player::IsDead() const {
    const Health* health = _health.TryGet();
    return health != nullptr && health->IsDead();
}

// Health is looked up on the player's own object, whereas the other parts may sit anywhere below
// it and may be inactive. A part that isn't found leaves its reference empty, which is why users
// of the getters test for null.
void Player::FindParts() {
    using engine::Inactive;
    _camera = Owner().FindInChildren<PlayerCamera>(Inactive::Include);
    _rigidbody = Owner().FindInChildren<engine::Rigidbody>(Inactive::Include);
    _movement = Owner().FindInChildren<PlayerMovement>(Inactive::Include);
    _health = Owner().Get<Health>();
    _handRig = Owner().FindInChildren<HandRig>(Inactive::Include);
    _footRig = Owner().FindInChildren<FootRig>(Inactive::Include);
}

// Lifecycle.

void Player::OnCreate() {
    Framework::SingletonBehaviour<Player>::OnCreate();
    FindParts();
    _remainingLives = _maxLives;
    // The list is rebuilt with a fresh state per influence. An influence that is not in
    // AllInfluences at this point gets no state, so GetInfluenceLevel returns 0 for it and
    // AddInfluence throws.
    _influences.clear();
    for (const engine::Ref<Influence>& influence : Influence::AllInfluences())
        _influences.emplace_back(influence, Influence::State{});
    // Abilities are added during creation so that OnFirstFrame can already find a ShortAbility
    // among them.
    if (const engine::Ref<ShoeType> shoe = SaveSystem::GetSelectedShoeType())
        for (const engine::Ref<engine::Template>& abilityTemplate : shoe->Abilities) AddAbility(abilityTemplate);
}

void Player::OnFirstFrame() {
    if (const LevelManager* level = LevelManager::Instance().TryGet())
        if (const engine::Ref<engine::Template> weapon = level->StartingWeaponTemplate()) SpawnPlayerWeapon(weapon);
    // The height is read once, here. Without the ability it stays at the default of 1.75, and
    // ShapeBody carries the value to the colliders on the next frame update.
    if (const ShortAbility* shortAbility = GetAbility<ShortAbility>()) _height = shortAbility->Height();
}

// Fits the three colliders to _height and _radius, with the player's origin at the feet. Each
// value is compared before it is set, so a frame without a change writes nothing to the colliders
// or their transforms.
void Player::ShapeBody() {
    const float h = _height;
    const float r = _radius;
    if (engine::SphereCollider* head = _headCollider.TryGet()) {
        if (head->Radius() != r) head->SetRadius(r);
        // The top of the head sphere touches the full height: with height 1.75 and radius 0.4 its
        // centre lies at 1.35.
        const Vec3 local{0.0f, h - r, 0.0f};
        if (head->GetTransform().LocalPosition() != local) head->GetTransform().SetLocalPosition(local);
    }
    if (engine::MeshCollider* body = _bodyCollider.TryGet()) {
        engine::Transform& t = body->GetTransform();
        // The body fills the space from the feet to the head's centre. With 1.75 and 0.4 the scale
        // is 0.8, 0.675, 0.8 and the centre is at 0.675, so a mesh two units tall would span 0 to
        // 1.35.
        const Vec3 scale{2.0f * r, (h - r) / 2.0f, 2.0f * r};
        const Vec3 local{0.0f, (h - r) / 2.0f, 0.0f};
        if (t.LocalScale() != scale) t.SetLocalScale(scale);
        if (t.LocalPosition() != local) t.SetLocalPosition(local);
    }
    if (engine::CapsuleCollider* hitbox = _hitbox.TryGet()) {
        if (hitbox->Height() != h) hitbox->SetHeight(h);
        // The hitbox is 0.05 slimmer than the body, 0.35 for a radius of 0.4, but keeps the full
        // height and is centred at half of it. Comparison and assignment must use the same
        // expression, or the radius would be written every frame.
        if (hitbox->Radius() != r - 0.05f) hitbox->SetRadius(r - 0.05f);
        const Vec3 local{0.0f, h / 2.0f, 0.0f};
        if (hitbox->GetTransform().LocalPosition() != local) hitbox->GetTransform().SetLocalPosition(local);
    }
}

void Player::OnFrame() {
    ShapeBody();

    // The strings are kept between frames and only cleared, so their buffers are reused. Each line
    // reads as name, colon and level with two decimals, for instance 0.50 for a level of 0.5.
    _influenceLines.resize(_influences.size());
    for (size_t i = 0; i < _influences.size(); ++i) {
        std::string& line = _influenceLines[i];
        line.clear();
        if (const Influence* influence = _influences[i].first.TryGet()) line += influence->Name();
        line += ": ";
        engine::text::AppendFixed(line, _influences[i].second.CurrentLevel, 2);
        DebugInfo::Display(line);
    }

    Health* health = _health.TryGet();
    // Falling below a height of -20 is fatal. The IsDead test keeps Kill from being called again
    // on every frame the body stays down there.
    if (GetTransform().Position().y < -20.0f && health != nullptr && !health->IsDead()) health->Kill();

    UpdateInteractionFocus();
}

// Recomputes the focus and keeps the on-screen prompt in step with it. A prompt is dismissed only
// if it is the one currently shown, so prompts raised by other code are left alone.
void Player::UpdateInteractionFocus() {
    // Copied before the field is overwritten, since the dismissal below needs the interactable
    // that has just lost focus.
    const engine::Ref<Interactable> previous = _focusedInteractable;
    _focusedInteractable = engine::Ref<Interactable>(FindInteractable());
    const Interactable* focus = _focusedInteractable.TryGet();
    if (focus == nullptr) {
        const engine::Ref<TutorialPrompt> shown = CurrentTutorial();
        if (const Interactable* before = previous.TryGet()) {
            const engine::Ref<TutorialPrompt> prompt = before->InteractionTutorial();
            if (prompt && prompt == shown) DismissPrompt(prompt);
        } else if (!previous && _lastShownInteractableTutorial && _lastShownInteractableTutorial == shown) {
            // Covers a prompt that is still on screen although there was no focused interactable
            // on the previous frame either; the remembered prompt stands in for the one the
            // interactable would have supplied.
            DismissPrompt(_lastShownInteractableTutorial);
        }
        return;
    }
    if (const engine::Ref<TutorialPrompt> prompt = focus->InteractionTutorial()) {
        // Requested again on every frame the focus lasts, and remembered for the branch above.
        ShowTutorial(prompt);
        _lastShownInteractableTutorial = prompt;
    }
}

void Player::OnLateFrame() {
    // The rules for the change over time belong to the influence and the state to the player; an
    // influence that no longer exists leaves its state as it was.
    for (auto& [influence, state] : _influences)
        if (const Influence* i = influence.TryGet()) i->Advance(state);
}

// Abilities and influences.

void Player::AddAbility(const engine::Ref<engine::Template>& abilityTemplate) {
    const engine::Template* source = abilityTemplate.TryGet();
    if (source == nullptr) {
        engine::Log::Error("Player: an ability template is missing", this);
        return;
    }
    // The new object is created as a child of the player, so every refusal below has to destroy it
    // again, or it would stay in the player's tree unregistered.
    const engine::Ref<engine::SceneObject> made =
        source->Instantiate(GetTransform().Position(), GetTransform().Rotation(), &GetTransform());
    engine::SceneObject* object = made.TryGet();
    Ability* ability = object ? object->Get<Ability>() : nullptr;
    if (ability == nullptr) {
        engine::Log::Error("Player: the ability template " + source->Name() + " has no Ability", this);
        if (object) engine::Destroy(made);
        return;
    }
    // typeid on the dereferenced pointer gives the dynamic type, the same key GetAbility<T> builds
    // from T. A lookup by a base class therefore finds nothing, and the exact match is what allows
    // the static_cast there.
    const std::type_index key(typeid(*ability));
    if (_abilities.find(key) != _abilities.end()) {
        engine::Log::Error("Player: a second ability of the type of " + source->Name() + " was refused", this);
        engine::Destroy(made);
        return;
    }
    _abilities.emplace(key, engine::Ref<Ability>(ability));
}

float Player::GetInfluenceLevel(const engine::Ref<Influence>& influence) const {
    for (const auto& [key, state] : _influences)
        if (key == influence) return state.CurrentLevel;
    return 0.0f;
}

void Player::AddInfluence(const engine::Ref<Influence>& influence, float amount) {
    for (auto& [key, state] : _influences)
        if (key == influence) {
            key->AddDose(state, amount);
            return;
        }
    throw engine::ArgumentOutOfRange("influence", "not an influence the player knows");
}

// Weapons.

void Player::SpawnPlayerWeapon(const engine::Ref<engine::Template>& weaponTemplate) {
    // Gives the player a weapon without the range, sight and hand checks of TryPickupWeapon. A
    // missing template is ignored quietly, while one without a Weapon is logged.
    const engine::Template* source = weaponTemplate.TryGet();
    if (source == nullptr) return;
    const engine::Ref<Weapon> weapon = source->Instantiate<Weapon>(GetTransform().Position(), GetTransform().Rotation());
    if (!weapon) {
        engine::Log::Error("Player: the starting weapon " + source->Name() + " has no Weapon", this);
        return;
    }
    // Set before Pickup and the hand rig are called, so code they reach already sees the player as
    // armed.
    _weapon = weapon;
    weapon->Pickup(true);
    if (HandRig* hands = GetHandRig()) hands->PickUpWeapon(*weapon);
    GameState::LogEvent("Spawn Player Weapon: " + weapon->Owner().Name(), weapon.TryGet());
}

// Takes the touched weapon, or a better one beside it. Nothing happens while a weapon is held,
// when the weapon or the hands refuse, or when the weapon's pickup trigger can't be seen from the
// camera.
void Player::TryPickupWeapon(Weapon& weapon) {
    const HandRig* hands = GetHandRig();
    if (_weapon || !weapon.CanBePickedUp() || hands == nullptr || !hands->CanPickupWeapon()) return;
    engine::Collider* trigger = weapon.PickupTrigger();
    if (trigger == nullptr || _camera == nullptr) return;
    if (!InSight(CameraPosition(), *trigger, LayerMasks::ThingsThatBlockPickupLOS)) return;
    // The sight test above was for the touched weapon; any replacement chosen here has passed its
    // own.
    Weapon* chosen = FindPickupWeapon(weapon);
    if (chosen == nullptr) return;
    _weapon = engine::Ref<Weapon>(chosen);
    chosen->Pickup(false);
    if (HandRig* rig = GetHandRig()) rig->PickUpWeapon(*chosen);
    GameState::LogEvent("Pickup Weapon: " + chosen->Owner().Name(), chosen);
}

// Picks the weapon with the most ammunition within reach, and the nearer one on a tie. If the
// touched weapon holds 5 rounds, a neighbour of the same type with 8 replaces it, and one with 5
// does so only when it is closer.
Weapon* Player::FindPickupWeapon(Weapon& initialWeapon) {
    const AmmoStorage* initialAmmo = initialWeapon.GetAmmoStorage();
    // Without ammunition there is nothing to compare, so the touched weapon is taken as it is.
    if (!initialWeapon.RequiresAmmo() || initialAmmo == nullptr) return &initialWeapon;
    const Vec3 position = GetTransform().Position();
    Weapon* best = &initialWeapon;
    int32_t bestAmmo = initialAmmo->CurrentAmmo();
    float bestDistance = HorizontalSqrDistance(initialWeapon.GetTransform().Position(), position);
    const Vec3 eye = CameraPosition();
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(position, _radius + 0.5f, LayerMasks::Trigger, engine::TriggerMode::Include)) {
        if (!InSight(eye, *collider, LayerMasks::ThingsThatBlockPickupLOS)) continue;
        Weapon* candidate = collider->Owner().FindInParents<Weapon>();
        // One weapon may be met through several colliders; the current choice is skipped when it
        // turns up again.
        if (candidate == nullptr || candidate == best || !candidate->CanBePickedUp()) continue;
        // Another type is considered only when the touched weapon is empty. Both tests refer to
        // the touched weapon and not to the best so far, so the rule stays the same throughout the
        // loop.
        if (candidate->GetHoldableObjectType() != initialWeapon.GetHoldableObjectType() && initialAmmo->CurrentAmmo() != 0)
            continue;
        // A candidate without storage has no ammunition to compare: the choice so far stays.
        const AmmoStorage* ammo = candidate->GetAmmoStorage();
        if (ammo == nullptr) continue;
        const float distance = HorizontalSqrDistance(candidate->GetTransform().Position(), position);
        if (ammo->CurrentAmmo() > bestAmmo || (ammo->CurrentAmmo() == bestAmmo && distance < bestDistance)) {
            best = candidate;
            bestAmmo = ammo->CurrentAmmo();
            bestDistance = distance;
        }
    }
    return best;
}

void Player::ThrowWeapon() {
    Weapon* weapon = _weapon.TryGet();
    if (weapon == nullptr) return;
    // The log, the manager and the hand rig are served while the weapon is still referenced; the
    // reference is cleared last, which lets TryPickupWeapon accept a weapon again.
    GameState::LogEvent("Throw Weapon: " + weapon->Owner().Name(), weapon);
    if (GameplayManager* manager = GameplayManager::Instance().TryGet()) manager->OnWeaponThrown();
    DismissPrompt(TutorialPrompt::Throwing());
    if (HandRig* hands = GetHandRig()) hands->ThrowWeapon(*weapon);
    _weapon.Reset();
}

void Player::DropWeapon() {
    Weapon* weapon = _weapon.TryGet();
    if (weapon == nullptr) return;
    if (HandRig* hands = GetHandRig())
        hands->DropWeapon(*weapon);
    else
        weapon->Drop();
    _weapon.Reset();
}

// Sweeps a sphere of radius 0.2 along the view and returns the first entry of the hit buffer that
// is close enough, belongs to an Interactable and is in sight. Distances are not compared between
// hits. The result is null when the hands can't interact or there is no camera rig.
Interactable* Player::FindInteractable() {
    const HandRig* hands = GetHandRig();
    if (hands == nullptr || !hands->CanInteract() || _camera == nullptr) return nullptr;
    const Vec3 eye = CameraPosition();
    const Vec3 position = GetTransform().Position();
    // Hits go into a fixed member array of 64, which avoids an allocation per frame. The cast is 3
    // units long, more than the interaction distance, because part of it is used up by height when
    // the player looks down.
    const int count = engine::Physics::SphereCastNonAlloc(eye, 0.2f, CameraForward(), _interactionHits, 3.0f,
                                                         LayerMasks::ThingsThatCanBeInteractable);
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = _interactionHits[static_cast<size_t>(i)];
        if (hit.collider == nullptr) continue;
        // Reach is measured on the ground plane from the player, not from the eye. With the limit
        // of 1.5, squared 2.25, a hit offset by 1 and 1 passes with 2, and one offset by 1.5 and
        // 0.5 fails with 2.5.
        if (HorizontalSqrDistance(hit.point, position) > INTERACTION_DISTANCE * INTERACTION_DISTANCE) continue;
        Interactable* interactable = hit.collider->Owner().FindInParents<Interactable>();
        if (interactable == nullptr) continue;
        if (InSight(eye, *hit.collider, LayerMasks::ThingsThatBlockInteractionLOS)) return interactable;
    }
    return nullptr;
}

// Lives.

bool Player::ShouldIgnoreDamageThisFrame() const {
    // After a life lost at 10.0 seconds this holds until just before 10.15. The initial time of
    // -999 keeps a new player from starting inside the grace period.
    return engine::Time::Now() - _lastLifeLostTime < DAMAGE_LIFE_GRACE_PERIOD;
}

// Doesn't test the grace period itself; that is what ShouldIgnoreDamageThisFrame is for. Starting
// from 3 lives, three calls return false, false and true. Further calls keep the lives at 0 but
// still raise the loss count.
bool Player::ConsumeLife(engine::Component* source) {
    _lastLifeLostSource = engine::Ref<engine::Component>(source);
    _lastLifeLostTime = engine::Time::Now();
    ++_lifeLossCount;
    if (_remainingLives > 0) --_remainingLives;
    return _remainingLives <= 0;
}

void Player::OnDeath(const Damage& damage, const Vec3&, const Vec3&, engine::Component* source, engine::Collider*) {
    if (const auto& slot = ServiceSlots::Get().onPlayerDeath) slot();
    std::string text = "Player Killed: ";
    text += source ? source->Owner().Name() : std::string("NULL");
    text += " (";
    text += engine::text::FloatToText(damage.PlayerAmount);
    text += " ";
    text += damage.Type ? damage.Type->Name() : std::string("NULL");
    text += ")";
    GameState::LogEvent(text, this);
    // The manager hears of the death before the weapon is dropped, and a second wind starts last,
    // when the hands are already empty.
    if (GameplayManager* manager = GameplayManager::Instance().TryGet()) manager->OnPlayerKilled();
    if (_weapon) DropWeapon();
    if (SecondWindAbility* secondWind = GetAbility<SecondWindAbility>(); secondWind && secondWind->CanResurrect())
        secondWind->StartResurrection();
}

void Player::OnResurrect() {
    // The state is reset before the slot runs, so its listener sees full lives and no source. The
    // time of the last loss is kept, so a grace period still running isn't cut short.
    _lastLifeLostSource.Reset();
    _remainingLives = _maxLives;
    _lifeLossCount = 0;
    if (const auto& slot = ServiceSlots::Get().onPlayerResurrect) slot();
    GameState::LogEvent("Player Resurrected", this);
}

// Slots of the game state.

void Player::ConnectSlots() {
    // The lambdas capture nothing and look the player up on every call, so the slots stay valid
    // when the player is replaced or absent. An empty optional tells the reader that there is no
    // such value, which a plain 0 could not.
    GameSlots& slots = GameSlots::Get();
    slots.playerHealth = []() -> std::optional<float> {
        const Player* player = Instance().TryGet();
        const Health* health = player ? player->GetHealth() : nullptr;
        if (health == nullptr) return std::nullopt;
        return health->CurrentHealth();
    };
    slots.sugarLevel = []() -> float {
        const Player* player = Instance().TryGet();
        return player ? player->GetInfluenceLevel(Influence::Sugar()) : 0.0f;
    };
    slots.forcePlayerDeath = [] { ForceDeath(); };
    // An empty view stands for no player, no weapon or a weapon without a type.
    slots.heldObjectTypeName = []() -> std::string_view {
        const Player* player = Instance().TryGet();
        const Weapon* weapon = player ? player->GetWeapon() : nullptr;
        const HoldableObjectType* type = weapon ? weapon->GetHoldableObjectType().TryGet() : nullptr;
        return type ? std::string_view(type->Name()) : std::string_view();
    };
    slots.bulletTimeScale = []() -> std::optional<float> {
        const Player* player = Instance().TryGet();
        const BulletTimeAbility* ability = player ? player->GetAbility<BulletTimeAbility>() : nullptr;
        if (ability == nullptr) return std::nullopt;
        return ability->CurrentTimeScale();
    };
    slots.gravityMultiplier = []() -> std::optional<float> {
        const Player* player = Instance().TryGet();
        const LowGravityAbility* ability = player ? player->GetAbility<LowGravityAbility>() : nullptr;
        if (ability == nullptr) return std::nullopt;
        return ability->GravityMultiplier();
    };
    // Does nothing unless the player, its rig and the diegetic camera all exist.
    slots.setDiegeticCameraEnabled = [](bool enabled) {
        const Player* player = Instance().TryGet();
        PlayerCamera* camera = player ? player->Camera() : nullptr;
        if (engine::Camera* diegetic = camera ? camera->DiegeticCamera() : nullptr) diegetic->SetEnabled(enabled);
    };
}

ENGINE_DESCRIBE(Player) {
    type.Implements<IPlayer>();
    type.Implements<IDeathListener>();
    type.Implements<IResurrectListener>();
    // These are the same four fields the copy constructor carries over; a new editor field has to
    // be added in both places.
    ENGINE_FIELD(_hitbox);
    ENGINE_FIELD(_headCollider);
    ENGINE_FIELD(_bodyCollider);
    ENGINE_FIELD(_maxLives);
    ENGINE_METHOD(ThrowWeapon);
    ENGINE_METHOD(DropWeapon);
}

}  // namespace Game
