/*
 * Builds two child images over one rectangle and keeps them in step with the sprite, colours and
 * offset. OnCreate and the setters all go through Initialize, which makes the children once, so a
 * setter may be called before OnCreate. A setter then stores its value and writes it to the child
 * or children concerned. Nothing runs per frame, so a public field written directly after set-up
 * does not reach the images.
 */
#include "frontend/ui/ImageWithUnderlay.h"

#include "framework/engine/UiRectExtensions.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Frontend {

void ImageWithUnderlay::OnCreate() { Initialize(); }

engine::Image& ImageWithUnderlay::MakeImage(const char* name, const engine::Color& colour, engine::Vec2 position) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.GetTransform().SetParent(&GetTransform(), engine::KeepWorld::No);
    o.Add<engine::RectTransform>();
    engine::Image& image = o.Add<engine::Image>();
    image.SetSprite(_sprite.TryGet());
    image.SetColor(colour);
    // Raycasts pass through both layers, so neither takes pointer hits from what lies behind it.
    image.SetRaycastTarget(false);
    o.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    o.GetTransform().SetLocalScale(engine::Vec3::One());
    return image;
}

void ImageWithUnderlay::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // The underlay is made first because later siblings are drawn over earlier ones; swapping
    // these two lines would put the shadow on top.
    _underlayImage = &MakeImage("Underlay Image", _underlayColour, _underlayOffset);
    _topImage = &MakeImage("Top Image", _colour, {});
    for (engine::Image* image : {_underlayImage.TryGet(), _topImage.TryGet()}) {
        engine::RectTransform& rect = *image->Rect();
        Framework::UiRectExtensions::SetAnchors(rect, Framework::UiRectHorizontalAnchor::Stretch,
                                                Framework::UiRectVerticalAnchor::Stretch);
        Framework::UiRectExtensions::SetMargins(rect, 0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void ImageWithUnderlay::SetSprite(engine::Sprite* sprite) {
    Initialize();
    _sprite = sprite;
    _topImage->SetSprite(sprite);
    _underlayImage->SetSprite(sprite);
}

void ImageWithUnderlay::SetColour(const engine::Color& colour) {
    Initialize();
    _colour = colour;
    _topImage->SetColor(colour);
}

void ImageWithUnderlay::SetUnderlayColour(const engine::Color& colour) {
    Initialize();
    _underlayColour = colour;
    _underlayImage->SetColor(colour);
}

void ImageWithUnderlay::SetUnderlayOffset(engine::Vec2 offset) {
    Initialize();
    _underlayOffset = offset;
    _underlayImage->GetTransform().SetLocalPosition({offset.x, offset.y, 0.0f});
}

ENGINE_DESCRIBE(ImageWithUnderlay) {
    ENGINE_FIELD(_sprite);
    ENGINE_FIELD(_colour);
    ENGINE_FIELD(_underlayColour);
    ENGINE_FIELD(_underlayOffset);
}

}  // namespace Frontend
