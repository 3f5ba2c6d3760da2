#pragma once
// An image with a drop shadow: two child images that stretch over its rectangle, the
// underlay shifted by an offset below the top image. Set up once, at creation or at the
// first property write.
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Frontend {

class ImageWithUnderlay final : public engine::Behaviour {
    ENGINE_TYPE(ImageWithUnderlay, engine::Behaviour, "Game.ImageWithUnderlay");

public:
    // Both images show it.
    void SetSprite(engine::Sprite* sprite);
    void SetColour(const engine::Color& colour);
    void SetUnderlayColour(const engine::Color& colour);
    // The underlay's local position becomes (x, y, 0).
    void SetUnderlayOffset(engine::Vec2 offset);

    engine::Image* TopImage() const noexcept { return _topImage.TryGet(); }
    engine::Image* UnderlayImage() const noexcept { return _underlayImage.TryGet(); }

    engine::Ref<engine::Sprite> _sprite;
    engine::Color _colour = engine::Color::White();
    engine::Color _underlayColour = engine::Color::Black();
    engine::Vec2 _underlayOffset{};

protected:
    void OnCreate() override;

private:
    void Initialize();
    engine::Image& MakeImage(const char* name, const engine::Color& colour, engine::Vec2 position);

    engine::Ref<engine::Image> _topImage;
    engine::Ref<engine::Image> _underlayImage;
    bool _initialized = false;
};

}  // namespace Frontend
