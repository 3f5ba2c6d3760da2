/*
 * Keeps the list of living graphics and a change counter that readers can compare to learn whether
 * their own lists are out of date. Constructors and the destructor maintain the list; these,
 * enabling, disabling and hit-target changes raise the counter. Setters refuse non-finite numbers
 * and keep the old value, while the AfterLoad chain, base class first, replaces bad loaded ones
 * with defaults. Text also hands its string to the fonts whenever it changes or is loaded.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// A function-local static, so it exists before the first graphic registers, even one built during
// static initialisation. The pointers are not owned.
std::vector<Graphic*>& Registry() {
    static std::vector<Graphic*> all;
    return all;
}
uint64_t g_epoch = 1;

bool FiniteColor(const Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

}  // namespace

Graphic::Graphic() {
    Registry().push_back(this);
    BumpEpoch();
}
// Written out because a defaulted copy would skip registration; copies of Image and Text come
// through here too.
Graphic::Graphic(const Graphic& other) : Behaviour(other), _color(other._color), _raycastTarget(other._raycastTarget) {
    Registry().push_back(this);
    BumpEpoch();
}
Graphic::~Graphic() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    BumpEpoch();
}

// The span views the registry's own storage, so creating or destroying a graphic while walking it
// invalidates it.
std::span<Graphic* const> Graphic::All() noexcept { return Registry(); }
uint64_t Graphic::Epoch() noexcept { return g_epoch; }
void Graphic::BumpEpoch() noexcept { ++g_epoch; }

void Graphic::SetRaycastTarget(bool on) noexcept {
    if (on == _raycastTarget) return;
    _raycastTarget = on;
    BumpEpoch();  // the hit list holds hit targets only
}

void Graphic::OnEnabled() { BumpEpoch(); }
void Graphic::OnDisabled() { BumpEpoch(); }

// One bad component refuses the whole colour. The epoch stays put, since colour does not affect
// which graphics can be hit.
void Graphic::SetColor(const Color& c) {
    if (!FiniteColor(c)) {
        Log::Error("A UI colour must be finite; the value is ignored", this);
        return;
    }
    _color = c;
}

RectTransform* Graphic::Rect() const { return IsAttached() ? dynamic_cast<RectTransform*>(&GetTransform()) : nullptr; }

// The walk starts at the object itself, so its own canvas wins over one further up.
Canvas* Graphic::GetCanvas() const {
    if (!IsAttached()) return nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->Owner().Get<Canvas>()) return c;
    return nullptr;
}

void Graphic::AfterLoad() {
    if (!FiniteColor(_color)) {
        Log::Error("A UI colour must be finite; white is used", this);
        _color = Color::White();
    }
}

void Image::SetFillAmount(float f) {
    if (!std::isfinite(f)) {
        Log::Error("An image's fill amount must be finite; the value is ignored", this);
        return;
    }
    // Finite values outside the range are clamped, not refused: 1.5 becomes 1 and -0.2 becomes 0.
    _fillAmount = math::Saturate(f);
}

void Image::AfterLoad() {
    Graphic::AfterLoad();
    if (!std::isfinite(_fillAmount)) {
        Log::Error("An image's fill amount must be finite; 1 is used", this);
        _fillAmount = 1.0f;
    }
    _fillAmount = math::Saturate(_fillAmount);
}

void Text::SetText(std::string_view text) {
    // Unchanged text returns early, as its code points were registered when it was stored.
    if (text == _text) return;
    _text.assign(text);
    Fonts::AddText(_text);
}

void Text::SetFontSize(float size) {
    if (!std::isfinite(size) || size < 0.0f) {
        Log::Error("A text's font size must be finite and not negative; the value is ignored", this);
        return;
    }
    _fontSize = size;
}

void Text::SetLineSpacing(float s) {
    if (!std::isfinite(s)) {
        Log::Error("A text's line spacing must be finite; the value is ignored", this);
        return;
    }
    _lineSpacing = s;
}

void Text::AfterLoad() {
    Graphic::AfterLoad();
    if (!std::isfinite(_fontSize) || _fontSize < 0.0f) {
        Log::Error("A text's font size must be finite and not negative; 14 is used", this);
        _fontSize = 14.0f;
    }
    // Replaced without an error line, unlike the font size above.
    if (!std::isfinite(_lineSpacing)) _lineSpacing = 1.0f;
    // Loaded text did not pass through SetText, so it is registered here.
    Fonts::AddText(_text);
}

ENGINE_DESCRIBE(Graphic) {
    ENGINE_FIELD(_color).Alias("color");
    ENGINE_FIELD(_raycastTarget).Alias("raycastTarget");
}

ENGINE_DESCRIBE(Image) {
    ENGINE_FIELD(_sprite).Alias("sprite");
    ENGINE_FIELD(_type).Alias("type");
    ENGINE_FIELD(_fillMethod).Alias("fillMethod");
    ENGINE_FIELD(_fillOrigin).Alias("fillOrigin");
    ENGINE_FIELD(_fillAmount).Alias("fillAmount");
    ENGINE_FIELD(_preserveAspect).Alias("preserveAspect");
}

ENGINE_DESCRIBE(Text) {
    ENGINE_FIELD(_text).Alias("text");
    ENGINE_FIELD(_font).Alias("font");
    ENGINE_FIELD(_fontSize).Alias("fontSize");
    ENGINE_FIELD(_fontStyle).Alias("fontStyle");
    ENGINE_FIELD(_alignment).Alias("alignment");
    ENGINE_FIELD(_wrap).Alias("wrap");
    ENGINE_FIELD(_richText).Alias("richText");
    ENGINE_FIELD(_lineSpacing).Alias("lineSpacing");
}

}  // namespace engine
