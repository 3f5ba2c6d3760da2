/*
 * Setup does all the work and may be called again on the same box for another achievement. It
 * looks up the saved progress, puts the medal, bar and colours into their plain state, and then
 * refines them for achievements that count. Widgets that are not assigned are skipped one by one,
 * so a box without a bar still fills its medal.
 */
#include "frontend/ui/AchievementProgressBox.h"

#include <optional>
#include <string>

#include "frontend/ui/UIColorChanger.h"
#include "game/state/Achievement.h"
#include "game/state/LocalizationHelper.h"
#include "game/state/SaveSystem.h"
#include "platform/core/Text.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

void AchievementProgressBox::Setup(const Game::Achievement& achievement) {
    const std::optional<Game::AchievementSave> record = Game::SaveSystem::GetAchievementSave(achievement);
    // An achievement without a save record is treated as having progress 0.
    const int32_t progress = record ? record->Progress : 0;
    const bool complete = achievement.IsComplete(progress);

    if (engine::Text* text = _achievementDescriptionText.TryGet())
        text->SetText(Game::LocalizationHelper::LocalizeAchievement(achievement.Owner().Name()));
    engine::Image* medal = _medalFillImage.TryGet();
    // All-or-nothing is the default fill; for a counting achievement the fraction below replaces
    // it.
    if (medal) medal->SetFillAmount(complete ? 1.0f : 0.0f);
    engine::Slider* bar = _progressBar.TryGet();
    // The bar is hidden first so that one left from an earlier Setup does not linger on an
    // achievement without progress.
    if (bar) bar->Owner().SetActive(false);

    if (achievement.ShowProgressBar()) {
        const int32_t required = achievement.RequiredValue();
        // Progress 3 of 12 gives 0.25. The test for a positive requirement also prevents a
        // division by zero.
        const float fraction =
            required > 0 ? static_cast<float>(progress) / static_cast<float>(required) : 1.0f;
        if (medal) medal->SetFillAmount(fraction);
        if (bar) {
            bar->SetValue(fraction);
            // The bar is still inactive at this point, so the search has to include inactive
            // objects to find its label.
            if (engine::Text* label = bar->Owner().FindInChildren<engine::Text>(engine::Inactive::Include)) {
                std::string line = engine::text::IntToText(progress);
                line += " <i>I</i> ";
                line += engine::text::IntToText(required);
                label->SetText(line);
            }
            bar->Owner().SetActive(true);
        }
    }

    // ResetColor matters when the box is reused: it takes back the completed colour of the
    // previous achievement.
    for (UIColorChanger* changer : Owner().FindAllInChildren<UIColorChanger>()) {
        if (complete)
            changer->ChangeColor(_completedColor);
        else
            changer->ResetColor();
    }
}

ENGINE_DESCRIBE(AchievementProgressBox) {
    ENGINE_FIELD(_achievementDescriptionText);
    ENGINE_FIELD(_progressBar);
    ENGINE_FIELD(_medalFillImage);
    ENGINE_FIELD(_completedColor);
}

}  // namespace Frontend
