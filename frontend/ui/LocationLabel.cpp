/*
 * Keeps a map location's name on screen and eases its place, size and colour towards targets
 * chosen from the map's selection. Setup binds the label to a location and puts it there at once;
 * OnFrame then picks the targets anew and moves part of the way to them. Pointer events are handed
 * on to the location, whose mouse-over state OnFrame reads for the highlight.
 */
#include "frontend/ui/LocationLabel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/math/HCLColour.h"
#include "framework/math/MathUtilsScalar.h"
#include "framework/math/MathUtilsSmoothing.h"
#include "frontend/ui/WorldMap.h"
#include "frontend/ui/WorldMapLocation.h"
#include "game/state/LocalizationHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

namespace {
constexpr float kRate = 5.0f;
// Rates are per second: at 60 frames a second the icon covers a third of its remaining alpha each
// frame, while the text colour at rate 5 covers about a twelfth.
constexpr float kIconRate = 20.0f;
constexpr float kPulseSize = 5.0f;
constexpr float kPulseSpeed = 3.0f;
}  // namespace

WorldMapLocation* LocationLabel::Location() const noexcept { return _location.TryGet(); }

void LocationLabel::OnCreate() { Initialize(); }

// Also run by Setup, which the pool calls before a new label's first activation.
void LocationLabel::Initialize() {
    // The default colour must be read only once, before OnFrame tints the text; a later read would
    // take a tinted or faded colour as the default.
    if (_initialized) return;
    _initialized = true;
    _text = Owner().FindInChildren<engine::Text>(engine::Inactive::Include);
    if (const engine::Text* text = _text.TryGet()) _defaultColour = text->GetColor();
}

void LocationLabel::Setup(WorldMapLocation* location, engine::Text* cityLabel, bool isUnlocked) {
    Initialize();
    _location = location;
    _cityLabel = cityLabel;
    engine::Text* text = _text.TryGet();
    if (text) {
        std::string name;
        // A locked label gets an empty text, so its name stays hidden and the icon stands in for
        // it.
        if (isUnlocked && location && location->Location()) {
            name = Game::LocalizationHelper::LocalizeLocation(location->Location()->Name());
            // Each space becomes a line break, so a name of three words takes three lines.
            std::replace(name.begin(), name.end(), ' ', '\n');
        }
        text->SetText(name);
        _fontSize = text->FontSize();
        engine::Log::Info(engine::text::FloatToText(_fontSize));
    }
    if (engine::CanvasGroup* icon = _lockedIcon.TryGet()) icon->Owner().SetActive(!isUnlocked);
    // Placed directly, so a label does not glide in from wherever it stood before.
    if (location) GetTransform().SetPosition(location->GetLabelPosition());
}

void LocationLabel::OnFrame() {
    const WorldMapLocation* location = _location.TryGet();
    const WorldMap* map = WorldMap::Instance().TryGet();
    engine::Text* text = _text.TryGet();
    if (!location || !map) return;
    const Game::Location* value = location->Location().TryGet();
    engine::Vec3 targetPosition = location->GetLabelPosition();
    engine::Color targetColour = _defaultColour;
    float targetSize = value ? value->FontSize : _fontSize;
    float targetAlpha = 1.0f;
    // While a location is selected, the other labels fade out and the selected one travels to the
    // city label, taking its size.
    if (map->IsLocationSelected()) {
        targetAlpha = 0.0f;
        if (map->SelectedLocation() == location) {
            targetAlpha = 1.0f;
            if (const engine::Text* city = _cityLabel.TryGet()) {
                const engine::Vec2 heading = value ? value->LabelHeadingOffset : engine::Vec2{};
                targetPosition = city->GetTransform().Position() + engine::Vec3{heading.x, heading.y, 0.0f};
                targetSize = city->FontSize();
            }
        }
    } else {
        if (location->IsMouseOver()) targetColour = _highlightColour;
        // With nothing selected, labels are pinned to their places each frame. The location just
        // left is the exception, so its label can glide back from the city label.
        if (map->PreviouslySelectedLocation() != location) GetTransform().SetPosition(targetPosition);
    }

    const float dt = engine::Time::Step();
    GetTransform().SetPosition(Framework::MathUtils::Approach(GetTransform().Position(), targetPosition, kRate));
    // Eased in its own field because the text holds a truncated, perhaps pulsing size; reading
    // that back would lose the fractions the easing builds on.
    _fontSize = Framework::MathUtils::Approach(_fontSize, targetSize, kRate);
    // Set last, since the default and highlight colours bring an alpha of their own.
    targetColour.a = targetAlpha;
    if (text) text->SetColor(Framework::HCLColour::Lerp(text->GetColor(), targetColour, dt * kRate).ToRGB());
    // The clamp stops a long frame from overshooting: a step of 0.1 seconds gives 2, which is cut
    // to 1 and lands exactly on the target.
    if (engine::CanvasGroup* icon = _lockedIcon.TryGet())
        icon->SetAlpha(icon->Alpha() + (targetAlpha - icon->Alpha()) * engine::math::Clamp01(dt * kIconRate));

    // The pulse goes on a copy, so it never feeds into the eased size. Whole sizes are shown: 20.7
    // becomes 20.
    float shown = _fontSize;
    if (location->IsNextLocation())
        shown += kPulseSize * Framework::MathUtils::NormalizedSin(engine::Time::Now() * kPulseSpeed);
    if (text) text->SetFontSize(std::trunc(shown));
}

// This and the next two handlers make pointing at the text count as pointing at the location; a
// label without one ignores the event.
void LocationLabel::OnPointerEnter(engine::PointerEventData& data) {
    if (WorldMapLocation* location = _location.TryGet()) location->OnPointerEnter(data);
}

void LocationLabel::OnPointerExit(engine::PointerEventData& data) {
    if (WorldMapLocation* location = _location.TryGet()) location->OnPointerExit(data);
}

void LocationLabel::OnPointerClick(engine::PointerEventData& data) {
    if (WorldMapLocation* location = _location.TryGet()) location->OnPointerClick(data);
}

ENGINE_DESCRIBE(LocationLabel) {
    ENGINE_FIELD(_lockedIcon);
    ENGINE_FIELD(_highlightColour);
}

}  // namespace Frontend
