/*
 * Makes the UI toolkit known to the engine in one call: first its types, then the hooks through
 * which the asset store loads sprites and passes loaded text on to the fonts.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/assets/Assets.h"

namespace engine {

// The TypeOf results are thrown away; the calls are made for the registration alone. Components,
// records, enums and handler interfaces are each named, so a type added to the toolkit needs its
// own line here.
void RegisterUiTypes() {
    (void)TypeOf<RectTransform>();
    (void)TypeOf<Canvas>();
    (void)TypeOf<CanvasGroup>();
    (void)TypeOf<CanvasRenderer>();
    (void)TypeOf<TextAnchor>();
    (void)TypeOf<LayoutPadding>();
    (void)TypeOf<LayoutGroup>();
    (void)TypeOf<HorizontalOrVerticalLayoutGroup>();
    (void)TypeOf<HorizontalLayoutGroup>();
    (void)TypeOf<VerticalLayoutGroup>();
    (void)TypeOf<GridLayoutGroup>();
    (void)TypeOf<Sprite>();
    (void)TypeOf<Graphic>();
    (void)TypeOf<ImageType>();
    (void)TypeOf<FillMethod>();
    (void)TypeOf<Image>();
    (void)TypeOf<FontStyle>();
    (void)TypeOf<Text>();
    (void)TypeOf<ColourTintSet>();
    (void)TypeOf<ListenerArgument>();
    (void)TypeOf<PersistentListener>();
    (void)TypeOf<Selectable>();
    (void)TypeOf<Button>();
    (void)TypeOf<Slider>();
    (void)TypeOf<IPointerEnterHandler>();
    (void)TypeOf<IPointerExitHandler>();
    (void)TypeOf<IPointerDownHandler>();
    (void)TypeOf<IPointerUpHandler>();
    (void)TypeOf<IPointerClickHandler>();
    (void)TypeOf<IBeginDragHandler>();
    (void)TypeOf<IDragHandler>();
    (void)TypeOf<IEndDragHandler>();
    (void)TypeOf<ISelectHandler>();
    (void)TypeOf<IDeselectHandler>();
    // Safe to repeat, as the loaders keep their own done flag. The observer below captures
    // nothing, so no object has to outlive it.
    Sprite::RegisterLoaders();
    // Strings read from scenes and data files reach the fonts' glyph ranges.
    Assets::SetLoadedTextObserver([](std::string_view text) { Fonts::AddText(text); });
}

}  // namespace engine
