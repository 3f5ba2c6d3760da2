/*
 * Builds a bent connector out of stretched images. Setup makes the images on its first call; on
 * each call it places the ends, sections and corners, eases the shared colour and then copies each
 * piece's geometry to its underlay. The copy has to come last, because it reads sizes, rotations
 * and positions set earlier in the same call. _images and _underlays run in parallel, so one index
 * names a piece and its underlay.
 */
#include "frontend/ui/DiagramLine.h"

#include "framework/engine/CanvasExtensions.h"
#include "framework/math/MathUtilsSmoothing.h"
#include "framework/math/VectorExtensions.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Frontend {

namespace {

constexpr float kColourRate = 8.0f;
constexpr int kSections = 3;
// One corner for each joint between two sections. Corners are made as wide as the line, so they
// round off the joint without sticking out.
constexpr int kCorners = 2;

engine::Vec3 Point(engine::Vec2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

// Makes a piece and its underlay as children of the line and records both at the same index. The
// piece is returned so that Setup can also file it by its role.
engine::Image& DiagramLine::MakePiece(const char* name, engine::Sprite* sprite, float size) {
    auto make = [this, sprite, size](const char* objectName, const engine::Color& colour) -> engine::Image& {
        engine::SceneObject& o = engine::SceneObject::Create(objectName);
        o.GetTransform().SetParent(&GetTransform(), engine::KeepWorld::No);
        engine::RectTransform& rect = o.Add<engine::RectTransform>();
        rect.SetSizeDelta({size, size});
        o.GetTransform().SetLocalScale(engine::Vec3::One());
        engine::Image& image = o.Add<engine::Image>();
        image.SetSprite(sprite);
        image.SetColor(colour);
        return image;
    };
    engine::Image& image = make(name, _colour);
    engine::Image& underlay = make("Underlay", _underlayColour);
    // First place among the siblings puts the underlay behind the pieces, including those made by
    // earlier calls. Left in creation order, it would cover them.
    underlay.GetTransform().SetAsFirstSibling();
    _images.emplace_back(&image);
    _underlays.emplace_back(&underlay);
    return image;
}

// Stretches a piece between two world points: from (0, 0) to (4, 0) its centre goes to (2, 0) and
// its width becomes the canvas equivalent of 4.
void DiagramLine::PlaceSection(engine::Image& section, engine::Vec2 from, engine::Vec2 to) const {
    const engine::Canvas* canvas = _canvas.TryGet();
    section.GetTransform().SetPosition(Point((from + to) * 0.5f));
    // The length is put on the piece's own x axis below, so this rotation has to bring that axis
    // onto the line; the 90 degrees belong to that conversion.
    section.GetTransform().SetLocalRotation(
        engine::Quat::FromAxisAngle(engine::Vec3::Forward(), Framework::VectorExtensions::Angle(to - from) + 90.0f));
    if (engine::RectTransform* rect = section.Rect()) {
        const float distance = engine::Vec2::Distance(from, to);
        // Positions are in world units but sizes are in canvas units. Without a canvas the
        // distance is used unconverted. The height is kept, since it holds the line's thickness.
        const float width = canvas ? Framework::CanvasExtensions::WorldUnitsToCanvasUnits(*canvas, distance) : distance;
        rect->SetSizeDelta({width, rect->SizeDelta().y});
    }
}

void DiagramLine::Setup(engine::Vec2 start, engine::Vec2 end, bool isSelected, bool isMouseOver, bool isUnlocked) {
    if (_images.empty()) {
        _canvas = Owner().FindInParents<engine::Canvas>(engine::Inactive::Include);
        // Has to be set before MakePiece, which paints each new piece with it.
        _colour = _baseColour;
        // The order matters: the ends must take indices 0 and 1, because the underlay loop tells
        // them from the rest by index. Sections follow at 2 to 4 and corners at 5 and 6.
        _startPoint = &MakePiece("Start", _circleSprite.TryGet(), _endWidth);
        _endPoint = &MakePiece("End", _circleSprite.TryGet(), _endWidth);
        for (int i = 0; i < kSections; ++i) _sections.emplace_back(&MakePiece("Line Section", _squareSprite.TryGet(), _lineWidth));
        for (int i = 0; i < kCorners; ++i) _corners.emplace_back(&MakePiece("Line Corner", _circleSprite.TryGet(), _lineWidth));
    }

    _startPoint->GetTransform().SetPosition(Point(start));
    _endPoint->GetTransform().SetPosition(Point(end));

    const engine::Canvas* canvas = _canvas.TryGet();
    const float inset = canvas ? Framework::CanvasExtensions::CanvasUnitsToWorldUnits(*canvas, _insetDistance) : _insetDistance;
    // Both bends lie inward from their ends. With start x 0, end x 10 and an inset of 2, a is 2
    // and b is -2, so the bends are at 2 and 8; with the ends swapped they are at 8 and 2. When
    // both x are equal, a and b are both negative and the two bends go left.
    const float a = start.x < end.x ? inset : -inset;
    const float b = start.x > end.x ? inset : -inset;
    const engine::Vec2 bendA = start + engine::Vec2{a, 0.0f};
    const engine::Vec2 bendB = end + engine::Vec2{b, 0.0f};
    PlaceSection(*_sections[0], start, bendA);
    _corners[0]->GetTransform().SetPosition(Point(bendA));
    PlaceSection(*_sections[1], bendA, bendB);
    _corners[1]->GetTransform().SetPosition(Point(bendB));
    PlaceSection(*_sections[2], bendB, end);

    // Tested in order of priority: a locked line keeps the locked colour even when it is selected
    // and under the mouse.
    const engine::Color& target = !isUnlocked  ? _lockedColour
                                  : isSelected ? _selectedColour
                                  : isMouseOver ? _mouseOverColour
                                                : _baseColour;
    _colour = Framework::MathUtils::Approach(_colour, target, kColourRate);
    for (size_t i = 0; i < _images.size(); ++i) {
        engine::Image* image = _images[i].TryGet();
        engine::Image* underlay = _underlays[i].TryGet();
        if (!image || !underlay) continue;
        image->SetColor(_colour);
        // The two ends shift in both axes, the rest only downwards or upwards.
        const bool isEnd = i < 2;
        const engine::Vec3 offset{isEnd ? _underlayOffset.x : 0.0f, _underlayOffset.y, 0.0f};
        if (engine::RectTransform* rect = image->Rect())
            if (engine::RectTransform* under = underlay->Rect()) under->SetSizeDelta(rect->SizeDelta());
        // Sections turn and stretch as the end points move, so the underlay takes over rotation
        // and size on each call.
        underlay->GetTransform().SetLocalRotation(image->GetTransform().LocalRotation());
        // The offset is added in the parent's axes, not the piece's rotated ones, so the underlay
        // of a slanted section shifts the same way as that of a level one.
        underlay->GetTransform().SetLocalPosition(image->GetTransform().LocalPosition() + offset);
    }
}

ENGINE_DESCRIBE(DiagramLine) {
    ENGINE_FIELD(_circleSprite);
    ENGINE_FIELD(_squareSprite);
    ENGINE_FIELD(_endWidth);
    ENGINE_FIELD(_lineWidth);
    ENGINE_FIELD(_insetDistance);
    ENGINE_FIELD(_baseColour);
    ENGINE_FIELD(_selectedColour);
    ENGINE_FIELD(_mouseOverColour);
    ENGINE_FIELD(_lockedColour);
    ENGINE_FIELD(_underlayColour);
    ENGINE_FIELD(_underlayOffset);
}

}  // namespace Frontend
