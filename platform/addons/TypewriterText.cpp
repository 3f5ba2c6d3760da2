/*
 * Types a text out by keeping a byte offset into the full string and copying the prefix before it
 * to the label. ShowText resets the offset and the fractional debt, OnFrame turns elapsed time
 * into whole characters, and Reveal moves the offset past them. Skip jumps to the end, which is
 * also the route for a rate that is not positive.
 */
#include "platform/addons/TypewriterText.h"

#include <cmath>

#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/gui/RichText.h"
#include "platform/ui/Graphic.h"

namespace engine {

void TypewriterText::ShowText(std::string_view utf8) {
    text_.assign(utf8);
    visible_.clear();
    visible_.reserve(text_.size());
    shown_ = 0;
    due_ = 0.0f;
    // The whole text once first: the label's storage grows to it and its code points reach
    // the fonts now, not one by one as they show.
    if (Text* label = Label()) label->SetText(text_);
    // Negated so that a NaN rate also counts as not positive.
    if (!(charactersPerSecond > 0.0f)) {
        Skip();
        return;
    }
    Reveal(0);
}

void TypewriterText::Skip() {
    shown_ = text_.size();
    visible_.assign(text_);
    due_ = 0.0f;
    Write();
}

void TypewriterText::Reveal(long characters) {
    // The tag loop runs before the exit test, so even Reveal(0) passes leading tags, and a text
    // made only of tags is finished at once.
    for (;;) {
        while (const size_t tag = RichTagLength(text_, shown_)) shown_ += tag;
        if (characters <= 0 || shown_ >= text_.size()) break;
        (void)text::DecodeUtf8(text_, shown_);
        --characters;
    }
    visible_.assign(text_, 0, shown_);
    Write();
}

Text* TypewriterText::Label() const { return IsAttached() ? Owner().Get<Text>() : nullptr; }

void TypewriterText::Write() {
    if (Text* label = Label()) label->SetText(visible_);
}

void TypewriterText::OnFrame() {
    if (!IsTyping()) return;
    if (!(charactersPerSecond > 0.0f)) {
        Skip();
        return;
    }
    due_ += Time::Step() * charactersPerSecond;
    // A character takes at least one byte, so a debt of the whole byte length covers whatever is
    // left. The negated test also catches NaN, and the cast to long below only sees small values.
    if (!(due_ < static_cast<float>(text_.size()))) {
        Skip();
        return;
    }
    const float whole = std::floor(due_);
    // The fraction carries over: at 30 per second a step of 0.05 owes 1.5, so one character shows
    // and 0.5 stays due.
    due_ -= whole;
    if (whole >= 1.0f) Reveal(static_cast<long>(whole));
}

ENGINE_DESCRIBE(TypewriterText) { ENGINE_FIELD(charactersPerSecond); }

}  // namespace engine
