#pragma once
// Switches the colour of its object's image and rich-text label (either may be absent),
// optionally keeping the default colour's brightness and alpha.
#include "platform/math/Color.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Graphic.h"


namespace Frontend {

class UIColorChanger final : public engine::Behaviour {
    ENGINE_TYPE(UIColorChanger, engine::Behaviour, "Game.UIColorChanger");

public:
    // With _preserveValue the colour takes the default colour's HSV value; with _preserveAlpha
    // its alpha. Then the image and the label get it.
    void ChangeColor(engine::Color colour);
    void ResetColor();

    engine::Color DefaultColor() const noexcept { return _defaultColor; }

    bool _preserveValue = false;
    bool _preserveAlpha = true;

protected:
    void OnCreate() override;

private:
    engine::Color _defaultColor = engine::Color::White();
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _text;
};

}  // namespace Frontend
