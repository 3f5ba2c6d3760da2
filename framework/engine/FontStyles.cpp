#include "framework/engine/FontStyles.h"

namespace Framework {

engine::GuiStyle& FontStyles::Make(std::optional<engine::GuiStyle>& field, engine::TextAnchor alignment,
                                   engine::FontStyle fontStyle) {
    if (!field) {
        field.emplace(engine::GuiSkin::Label());
        field->alignment = alignment;
        field->fontStyle = fontStyle;
    }
    return *field;
}

engine::GuiStyle& FontStyles::Bold() {
    return Make(_bold, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
}
engine::GuiStyle& FontStyles::Centered() {
    return Make(_centered, engine::TextAnchor::MiddleCenter, engine::FontStyle::Normal);
}
engine::GuiStyle& FontStyles::MiddleLeftAligned() {
    return Make(_middleLeftAligned, engine::TextAnchor::MiddleLeft, engine::FontStyle::Normal);
}
engine::GuiStyle& FontStyles::MiddleRightAligned() {
    return Make(_middleRightAligned, engine::TextAnchor::MiddleRight, engine::FontStyle::Normal);
}
engine::GuiStyle& FontStyles::TopLeftAligned() {
    return Make(_topLeftAligned, engine::TextAnchor::UpperLeft, engine::FontStyle::Normal);
}
engine::GuiStyle& FontStyles::TopRightAligned() {
    return Make(_topRightAligned, engine::TextAnchor::UpperRight, engine::FontStyle::Normal);
}

engine::GuiStyle FontStyles::WithFontSize(const engine::GuiStyle& style, int fontSize) {
    engine::GuiStyle copy = style;
    copy.fontSize = fontSize;
    return copy;
}

}  // namespace Framework
