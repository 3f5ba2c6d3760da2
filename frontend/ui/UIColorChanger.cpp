/*
 * Stores one default colour when created and paints both graphics from it, so image and label end
 * up with the same colour.
 */
#include "frontend/ui/UIColorChanger.h"

#include "framework/math/ColourExtensions.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace Frontend {

void UIColorChanger::OnCreate() {
    _image = Owner().Get<engine::Image>();
    _text = Owner().Get<engine::Text>();
    // The image wins when both exist; the label's own colour is then not kept.
    if (const engine::Image* image = _image.TryGet())
        _defaultColor = image->GetColor();
    else if (const engine::Text* text = _text.TryGet())
        _defaultColor = text->GetColor();
}

void UIColorChanger::ChangeColor(engine::Color colour) {
    namespace CE = Framework::ColourExtensions;
    if (_preserveValue) colour = CE::WithValue(colour, CE::GetValue(_defaultColor));
    // With a default alpha of 0.4, a requested alpha of 1 becomes 0.4.
    if (_preserveAlpha) colour.a = _defaultColor.a;
    if (engine::Image* image = _image.TryGet()) image->SetColor(colour);
    if (engine::Text* text = _text.TryGet()) text->SetColor(colour);
}

// Goes through ChangeColor, so a label beside an image gets the image's default.
void UIColorChanger::ResetColor() { ChangeColor(_defaultColor); }

ENGINE_DESCRIBE(UIColorChanger) {
    ENGINE_FIELD(_preserveValue);
    ENGINE_FIELD(_preserveAlpha);
}

}  // namespace Frontend
