/*
 * Drives one level label on the world map by easing its place, size and colours towards the values
 * for its current state. Setup stores the level and its unlock state, the pointer handlers keep
 * the mouse-over flag, and the location panel owns the selection, which is asked for afresh each
 * time. OnFrame combines the three: it places the label beside its anchor, then styles the text,
 * then the ring or the lock. Until Setup has given it a location, OnFrame does nothing.
 */
#include "frontend/ui/LevelButton.h"

#include <cmath>

#include "framework/math/MathUtilsSmoothing.h"
#include "frontend/ui/WorldMapLocation.h"
#include "frontend/ui/WorldMapLocationPanel.h"
#include "frontend/ui/WorldMapSound.h"
#include "platform/core/Text.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Frontend {

namespace {
// Shared by margin, font size, colour and ring size, so they all ease at the same rate.
constexpr float kRate = 8.0f;
}

// _initialized is left false in the copy, so the clone runs Initialize itself and does not share
// the source's text or panel.
LevelButton::LevelButton(const LevelButton& other)
    : engine::Behaviour(other),
      _selectedSize(other._selectedSize),
      _mouseOverSize(other._mouseOverSize),
      _borderSize(other._borderSize),
      _selectedBorderSize(other._selectedBorderSize),
      _mouseOverBorderSize(other._mouseOverBorderSize),
      _margin(other._margin),
      _selectedMargin(other._selectedMargin),
      _mouseOverMargin(other._mouseOverMargin),
      _selectedColour(other._selectedColour),
      _mouseOverColour(other._mouseOverColour),
      _lockedColour(other._lockedColour),
      _ringImage(other._ringImage),
      _ringImageUnderlay(other._ringImageUnderlay),
      _lockImageUnderlay(other._lockImageUnderlay) {}

void LevelButton::OnCreate() { Initialize(); }

// Also run by Setup, which the pool calls before a new button's first activation.
void LevelButton::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _text = Owner().FindInChildren<engine::Text>(engine::Inactive::Include);
    _locationPanel = Owner().FindInParents<WorldMapLocationPanel>(engine::Inactive::Include);
    // The plain size and colour are read from the text before OnFrame starts to change them. A
    // second run would take a half-eased value as the plain one, which the guard above prevents.
    if (const engine::Text* text = _text.TryGet()) {
        _baseSize = text->FontSize();
        _fontSize = _baseSize;
        _baseColour = text->GetColor();
    }
    _currentMargin = _margin;
}

void LevelButton::Setup(const Game::Level& level, const WorldMapLocation* location, int32_t levelIndex,
                        LevelUnlockState unlockState) {
    // Must come first: it finds the _text that is written below.
    Initialize();
    _level = level;
    _location = const_cast<WorldMapLocation*>(location);
    _levelIndex = levelIndex;
    _unlockState = unlockState;
    if (engine::Text* text = _text.TryGet())
        text->SetText(unlockState == LevelUnlockState::Locked ? std::string() : engine::text::IntToText(levelIndex + 1));
}

// Selection is by identity with the panel's button; without a panel nothing is selected.
bool LevelButton::IsSelected() const {
    const WorldMapLocationPanel* panel = _locationPanel.TryGet();
    return panel && panel->SelectedLevelButton() == this;
}

// Selected wins over mouse-over. With the default border sizes a selected button gets 150 even
// under the pointer, and 120 otherwise.
float LevelButton::Choose(float selected, float mouseOver, float plain) const {
    if (IsSelected()) return selected;
    return _isMouseOver ? mouseOver : plain;
}

engine::Color LevelButton::GetColour() const {
    if (!IsUnlocked()) return _lockedColour;
    if (IsSelected()) return _selectedColour;
    return _isMouseOver ? _mouseOverColour : _baseColour;
}

void LevelButton::OnFrame() {
    const WorldMapLocation* location = _location.TryGet();
    if (!location || !WorldMap::HasInstance()) return;
    const engine::Vec3 marker = location->GetTransform().Position();
    const float markerX = WorldMap::WorldSpaceToCanvasSpace(marker + _level.WorldMapMarkerOffset()).x;
    const engine::Vec3 markerPoint = WorldMap::WorldSpaceToCanvasSpace(marker);
    const engine::Vec2 anchor = engine::Vec2{markerPoint.x, markerPoint.y} + _level.WorldMapLabelOffset();

    _currentMargin = Framework::MathUtils::Approach(_currentMargin, Choose(_selectedMargin, _mouseOverMargin, _margin), kRate);
    // The label moves away from the level's spot. With the spot at 300, the anchor at 340 and a
    // margin of 20, x is 360; with the spot at 380 it is 320. A tie goes left.
    const float x = markerX < anchor.x ? anchor.x + _currentMargin : anchor.x - _currentMargin;
    GetTransform().SetPosition({x, anchor.y, 0.0f});

    if (engine::Text* text = _text.TryGet()) {
        // Smoothed apart from the shown size, which would stall short of the target.
        _fontSize = Framework::MathUtils::Approach(_fontSize, Choose(_selectedSize, _mouseOverSize, _baseSize), kRate);
        text->SetFontSize(std::trunc(_fontSize));
        text->SetColor(Framework::MathUtils::Approach(text->GetColor(), GetColour(), kRate));
    }

    ImageWithUnderlay* ring = _ringImageUnderlay.TryGet();
    ImageWithUnderlay* lock = _lockImageUnderlay.TryGet();
    // Exactly one of ring and lock is active. This runs before the return below so that a locked
    // button still swaps them.
    if (ring) ring->Owner().SetActive(IsUnlocked());
    if (lock) lock->Owner().SetActive(!IsUnlocked());
    if (!IsUnlocked()) return;
    if (ring)
        if (engine::RectTransform* rect = ring->Owner().Get<engine::RectTransform>()) {
            const float border = Choose(_selectedBorderSize, _mouseOverBorderSize, _borderSize);
            const engine::Vec2 size = rect->SizeDelta();
            rect->SetSizeDelta(Framework::MathUtils::Approach(size, engine::Vec2{border, border}, kRate));
        }
    // Copies the colour the text has just eased to, so ring and label never drift apart.
    if (engine::Image* image = _ringImage.TryGet())
        if (const engine::Text* text = _text.TryGet()) image->SetColor(text->GetColor());
}

void LevelButton::OnPointerEnter(engine::PointerEventData&) {
    if (!IsUnlocked()) return;
    // A selected button stays silent but still records the pointer, so the mouse-over look is
    // ready if the selection moves elsewhere.
    if (!IsSelected())
        if (WorldMapSound* sound = WorldMapSound::Instance().TryGet()) sound->OnLevelMouseOver();
    _isMouseOver = true;
}

void LevelButton::OnPointerExit(engine::PointerEventData&) { _isMouseOver = false; }

void LevelButton::OnPointerClick(engine::PointerEventData&) {
    if (!IsUnlocked()) return;
    if (WorldMapLocationPanel* panel = _locationPanel.TryGet()) panel->SelectLevel(this, false);
}

// The same fields as in the copy constructor; a new setting belongs in both lists.
ENGINE_DESCRIBE(LevelButton) {
    ENGINE_FIELD(_selectedSize);
    ENGINE_FIELD(_mouseOverSize);
    ENGINE_FIELD(_borderSize);
    ENGINE_FIELD(_selectedBorderSize);
    ENGINE_FIELD(_mouseOverBorderSize);
    ENGINE_FIELD(_margin);
    ENGINE_FIELD(_selectedMargin);
    ENGINE_FIELD(_mouseOverMargin);
    ENGINE_FIELD(_selectedColour);
    ENGINE_FIELD(_mouseOverColour);
    ENGINE_FIELD(_lockedColour);
    ENGINE_FIELD(_ringImage);
    ENGINE_FIELD(_ringImageUnderlay);
    ENGINE_FIELD(_lockImageUnderlay);
}

}  // namespace Frontend
