/*
 * Sends the line and its speaker to the dialogue slot, and builds a short label from the same two
 * fields.
 */
#include "game/world/ShowDialogueAction.h"

#include "game/player/ServiceSlots.h"
#include "game/state/StoryCharacter.h"
#include "platform/core/Text.h"

namespace Game {

void ShowDialogueAction::Execute() {
    // An empty slot makes this a no-op instead of a failed call.
    if (const auto& showDialogue = ServiceSlots::Get().showDialogue) showDialogue(_text, _character);
}

std::string ShowDialogueAction::GetDescription() const {
    const StoryCharacter* character = _character.TryGet();
    std::string text = GetTruncatedText(_text);
    if (!character) return text;
    std::string out = Prefixed(character->DialogueName, ": ");
    out += text;
    return out;
}

std::string ShowDialogueAction::GetTruncatedText(std::string_view text) {
    // Counted in characters, so a cut never splits one.
    size_t pos = 0;
    for (size_t count = 0; pos < text.size(); ++count) {
        // Reached only when text remains after 30 characters: 31 are cut to 30 plus dots, while
        // exactly 30 leave the loop and return whole.
        if (count == kDescriptionLength) return Prefixed(text.substr(0, pos), "...");
        // Advances `pos` past one whole character, however many bytes it takes.
        engine::text::DecodeUtf8(text, pos);
    }
    return std::string(text);
}

ENGINE_DESCRIBE(ShowDialogueAction) {
    ENGINE_FIELD(_character);
    ENGINE_FIELD(_text);
}

}  // namespace Game
