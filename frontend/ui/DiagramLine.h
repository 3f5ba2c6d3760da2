#pragma once
// A line drawn on the canvas from a start point to an end point: three straight sections (a
// short horizontal run out of each end, joined by a slanted one) with round ends and two
// round corners, every piece over a shifted underlay. Set up every frame; its colour eases
// toward the locked, selected, mouse-over or base colour.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Frontend {

class DiagramLine final : public engine::Behaviour {
    ENGINE_TYPE(DiagramLine, engine::Behaviour, "Game.DiagramLine");

public:
    // `start` and `end` are points in the canvas's world space. The first call makes the
    // pieces.
    void Setup(engine::Vec2 start, engine::Vec2 end, bool isSelected, bool isMouseOver, bool isUnlocked);

    engine::Color Colour() const noexcept { return _colour; }
    engine::Image* StartPoint() const noexcept { return _startPoint.TryGet(); }
    engine::Image* EndPoint() const noexcept { return _endPoint.TryGet(); }
    engine::Image* Section(int index) const { return _sections.at(static_cast<size_t>(index)).TryGet(); }
    engine::Image* Corner(int index) const { return _corners.at(static_cast<size_t>(index)).TryGet(); }
    // Every piece and its underlay, in creation order.
    const std::vector<engine::Ref<engine::Image>>& Images() const noexcept { return _images; }
    const std::vector<engine::Ref<engine::Image>>& Underlays() const noexcept { return _underlays; }

    engine::Ref<engine::Sprite> _circleSprite;
    engine::Ref<engine::Sprite> _squareSprite;
    float _endWidth = 0.0f;
    float _lineWidth = 0.0f;
    float _insetDistance = 0.0f;
    engine::Color _baseColour = engine::Color::White();
    engine::Color _selectedColour = engine::Color::White();
    engine::Color _mouseOverColour = engine::Color::White();
    engine::Color _lockedColour = engine::Color::White();
    engine::Color _underlayColour = engine::Color::Black();
    engine::Vec2 _underlayOffset{};

private:
    engine::Image& MakePiece(const char* name, engine::Sprite* sprite, float size);
    void PlaceSection(engine::Image& section, engine::Vec2 from, engine::Vec2 to) const;

    engine::Ref<engine::Image> _startPoint;
    engine::Ref<engine::Image> _endPoint;
    std::vector<engine::Ref<engine::Image>> _sections;
    std::vector<engine::Ref<engine::Image>> _corners;
    std::vector<engine::Ref<engine::Image>> _images;
    std::vector<engine::Ref<engine::Image>> _underlays;
    engine::Ref<engine::Canvas> _canvas;
    engine::Color _colour = engine::Color::White();
};

}  // namespace Frontend
