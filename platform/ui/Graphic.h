#pragma once
// Drawn UI elements: a colour and a hit-target flag on the Graphic base; images and text.
//
// Every graphic that is a hit target, enabled, on an active object, not under a canvas group
// with blocks-pointer off, takes pointer events where its rectangle is, whatever its alpha
// (an alpha-0 image is an invisible hit area).
#include <cstdint>
#include <span>
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
    ENGINE_TYPE(Graphic, Behaviour, "Engine.Graphic");

public:
    ~Graphic() override;

    Color GetColor() const noexcept { return _color; }
    // Non-finite components are refused with an error line.
    void SetColor(const Color& c);
    bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool on) noexcept;

    // The rectangle (null when the object has a plain transform).
    RectTransform* Rect() const;
    // The nearest canvas at or above the object; null if none.
    Canvas* GetCanvas() const;

    // Every graphic alive, in creation order.
    static std::span<Graphic* const> All() noexcept;
    // Rises when graphics come, go, are enabled or disabled, or the UI hierarchy changes.
    static uint64_t Epoch() noexcept;
    static void BumpEpoch() noexcept;

    void AfterLoad();

protected:
    Graphic();
    Graphic(const Graphic& other);
    void OnEnabled() override;
    void OnDisabled() override;

    Color _color = Color::White();
    bool _raycastTarget = true;
};

enum class ImageType : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
ENGINE_ENUM(ImageType, "Engine.ImageType", Simple, Sliced, Tiled, Filled)
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
ENGINE_ENUM(FillMethod, "Engine.FillMethod", Horizontal, Vertical, Radial90, Radial180, Radial360)

class Image : public Graphic {
    ENGINE_TYPE(Image, Graphic, "Engine.Image");

public:
    Image() = default;
    Image(const Image&) = default;

    Sprite* GetSprite() const noexcept { return _sprite.TryGet(); }
    void SetSprite(Sprite* s) noexcept { _sprite = s; }
    // Drawn in place of the sprite while set.
    Sprite* OverrideSprite() const noexcept { return override_ ? override_.TryGet() : _sprite.TryGet(); }
    void SetOverrideSprite(Sprite* s) noexcept { override_ = s; }
    ImageType GetImageType() const noexcept { return _type; }
    void SetImageType(ImageType t) noexcept { _type = t; }
    FillMethod GetFillMethod() const noexcept { return _fillMethod; }
    void SetFillMethod(FillMethod m) noexcept { _fillMethod = m; }
    // 0 = left / bottom (horizontal / vertical); radial fills start at the top, clockwise.
    int32_t FillOrigin() const noexcept { return _fillOrigin; }
    void SetFillOrigin(int32_t o) noexcept { _fillOrigin = o; }
    // 0..1; non-finite values are refused. Drawn only for Filled images.
    float FillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float f);
    // Stored only; drawing ignores it.
    bool PreserveAspect() const noexcept { return _preserveAspect; }
    void SetPreserveAspect(bool on) noexcept { _preserveAspect = on; }

    void AfterLoad();

private:
    Ref<Sprite> _sprite;
    Ref<Sprite> override_;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int32_t _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

// A text label; with rich text on, <color=#…>, <b> and <i> runs (unknown tags stay literal).
// Text it shows registers its code points with the fonts (no allocation for known ones).
class Text : public Graphic {
    ENGINE_TYPE(Text, Graphic, "Engine.Text");

public:
    Text() = default;
    Text(const Text&) = default;

    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string_view text);
    const std::string& FontName() const noexcept { return _font; }
    void SetFontName(std::string_view name) { _font.assign(name); }
    float FontSize() const noexcept { return _fontSize; }
    void SetFontSize(float size);
    FontStyle GetFontStyle() const noexcept { return _fontStyle; }
    void SetFontStyle(FontStyle s) noexcept { _fontStyle = s; }
    TextAnchor Alignment() const noexcept { return _alignment; }
    void SetAlignment(TextAnchor a) noexcept { _alignment = a; }
    // Wrap at the rectangle's width (else lines overflow).
    bool Wrap() const noexcept { return _wrap; }
    void SetWrap(bool on) noexcept { _wrap = on; }
    bool RichText() const noexcept { return _richText; }
    void SetRichText(bool on) noexcept { _richText = on; }
    float LineSpacing() const noexcept { return _lineSpacing; }
    void SetLineSpacing(float s);

    void AfterLoad();

private:
    std::string _text;
    std::string _font = "Arial";
    float _fontSize = 14.0f;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    bool _richText = true;
    float _lineSpacing = 1.0f;
};

}  // namespace engine
