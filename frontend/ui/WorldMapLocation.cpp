/*
 * Ties a 3D marker to its location: it copies the location's levels, turns pointer events into a
 * hover flag or a selection request, and fades its material to match. Whether it is unlocked is
 * asked of WorldMap each time and not kept here. A click only calls WorldMap::SelectLocation; the
 * selected flag changes in OnSelected and OnDeselected. OnLateFrame then reads both flags and
 * picks the colours.
 */
#include "frontend/ui/WorldMapLocation.h"

#include "framework/math/HCLColour.h"
#include "frontend/ui/WorldMap.h"
#include "frontend/ui/WorldMapSound.h"
#include "game/state/GameConfig.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Frontend {

namespace {

constexpr float kColourRate = 15.0f;

engine::Color Towards(const engine::Color& from, const engine::Color& to, float t) {
    return Framework::HCLColour::Lerp(from, to, t).ToRGB();
}

}  // namespace

void WorldMapLocation::OnCreate() {
    _renderer = Owner().FindInChildren<engine::Renderer>(engine::Inactive::Include);
    // The levels are copied by value, and the list stays empty when there is no config.
    _levels.clear();
    if (const engine::Ref<Game::GameConfig> config = Game::GameConfig::Instance())
        for (const Game::Level* level : config->GetLevels(_location)) _levels.push_back(*level);
}

bool WorldMapLocation::IsUnlocked() const { return WorldMap::GetUnlockState(_location) != LocationUnlockState::Locked; }

bool WorldMapLocation::IsNextLocation() const {
    return WorldMap::GetUnlockState(_location) == LocationUnlockState::JustUnlocked;
}

engine::Vec3 WorldMapLocation::GetLabelPosition() const {
    const engine::Vec2 offset = _location ? _location->LabelOffset : engine::Vec2{};
    // The 2D offset becomes world x and z, so (2, 3) moves the point by (2, 0, 3). It is added
    // before the projection, so its size on the canvas follows the camera's view.
    return WorldMap::WorldSpaceToCanvasSpace(GetTransform().Position() + engine::Vec3{offset.x, 0.0f, offset.y});
}

void WorldMapLocation::OnSelected() {
    if (const WorldMapSound* sound = WorldMapSound::Instance().TryGet())
        SoundManager::EffectSoundBankExtenstions::Play(sound->_selectLocation);
    _isSelected = true;
}

bool WorldMapLocation::TakesPointer() const {
    const WorldMap* map = WorldMap::Instance().TryGet();
    // The map is tested first because looking up an unlock state without one can raise
    // KeyNotFound.
    if (!map || !IsUnlocked()) return false;
    return !map->IsLocationSelected() || map->SelectedLocation() == this;
}

void WorldMapLocation::OnPointerEnter(engine::PointerEventData&) {
    if (!TakesPointer()) return;
    const WorldMap* map = WorldMap::Instance().TryGet();
    // TakesPointer has already returned false when there is no map, so the pointer is not tested
    // again. The sound is held back while the camera travels, but the hover flag is still set.
    if (!map->IsLocationSelected() && !WorldMap::IsTransitioning())
        if (WorldMapSound* sound = WorldMapSound::Instance().TryGet()) sound->OnLocationMouseOver();
    _isMouseOver = true;
}

void WorldMapLocation::OnPointerExit(engine::PointerEventData&) {
    // TakesPointer is not used here: it refuses while another location is selected, and the hover
    // flag would then stay set after the pointer had left.
    if (WorldMap::HasInstance() && IsUnlocked()) _isMouseOver = false;
}

void WorldMapLocation::OnPointerClick(engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Left || !TakesPointer()) return;
    if (WorldMap* map = WorldMap::Instance().TryGet()) map->SelectLocation(this);
}

void WorldMapLocation::OnLateFrame() {
    const WorldMap* map = WorldMap::Instance().TryGet();
    engine::Renderer* renderer = _renderer.TryGet();
    if (!map || !renderer) return;
    const engine::Color* colour = &_normalColour;
    const engine::Color* emissive = &_normalColourEmissive;
    // The order decides: selected comes first, then locked, then hover. While any location is
    // selected, the other markers take the locked colours even if they are unlocked.
    if (_isSelected) {
        colour = &_selectedColour;
        emissive = &_selectedColourEmissive;
    } else if (!IsUnlocked() || map->IsLocationSelected()) {
        colour = &_lockedColour;
        emissive = &_lockedColourEmissive;
    } else if (_isMouseOver) {
        colour = &_mouseOverColour;
        emissive = &_mouseOverColourEmissive;
    }
    const std::shared_ptr<engine::Material> material = renderer->GetMaterial();
    if (!material) return;
    // The blend starts from the material's present colour, so a change of state midway needs no
    // stored fade. With a step of 1/60, t is 0.25.
    const float t = engine::Time::Step() * kColourRate;
    material->SetMainColor(Towards(material->MainColor(), *colour, t));
    material->SetColor("_EmissionColor", Towards(material->GetColor("_EmissionColor"), *emissive, t));
}

ENGINE_DESCRIBE(WorldMapLocation) {
    ENGINE_FIELD(_location);
    ENGINE_FIELD(_lockedColour);
    ENGINE_FIELD(_lockedColourEmissive);
    ENGINE_FIELD(_normalColour);
    ENGINE_FIELD(_normalColourEmissive);
    ENGINE_FIELD(_mouseOverColour);
    ENGINE_FIELD(_mouseOverColourEmissive);
    ENGINE_FIELD(_selectedColour);
    ENGINE_FIELD(_selectedColourEmissive);
}

}  // namespace Frontend
