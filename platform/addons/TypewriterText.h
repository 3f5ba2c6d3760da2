#pragma once
// A text that types itself out: ShowText starts over with a new text, and each frame reveals
// `charactersPerSecond` code points per second of scaled time (none at time scale 0). Rich-text
// tags the parser recognises cost nothing and always appear whole, so a prefix never ends
// inside a tag. Skip reveals the rest at once. A rate that is not positive shows the whole
// text at once.
//
// VisibleText() is the prefix shown so far, and each change of it is written into the
// object's Text, when it has one. Both reuse their storage, so revealing allocates nothing
// once a text is shown.
#include <string>
#include <string_view>

#include "platform/scene/SceneTypes.h"

namespace engine {

class Text;

class TypewriterText final : public Behaviour {
    ENGINE_TYPE(TypewriterText, Behaviour, "Engine.Addons.TypewriterText");

public:
    TypewriterText() = default;
    TypewriterText(const TypewriterText&) = default;

    float charactersPerSecond = 30.0f;

    void ShowText(std::string_view utf8);
    void Skip();
    // True while part of the text is still hidden.
    bool IsTyping() const noexcept { return shown_ < text_.size(); }

    const std::string& FullText() const noexcept { return text_; }
    const std::string& VisibleText() const noexcept { return visible_; }

protected:
    void OnFrame() override;

private:
    // Reveals up to `characters` code points, then any tags that follow them.
    void Reveal(long characters);
    Text* Label() const;
    void Write();

    std::string text_;
    std::string visible_;
    size_t shown_ = 0;    // bytes of text_ shown
    float due_ = 0.0f;    // characters owed, fractional
};

}  // namespace engine
