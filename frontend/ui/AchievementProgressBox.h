#pragma once
// One achievement of the shoe collection: its text, a medal filled by its stored progress,
// and for achievements that count, a progress bar with "progress I required" inside. The
// colour changers under it take the completed colour once it is complete.
#include "platform/math/Color.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace Game {
class Achievement;
}

namespace Frontend {

class AchievementProgressBox final : public engine::Behaviour {
    ENGINE_TYPE(AchievementProgressBox, engine::Behaviour, "Game.AchievementProgressBox");

public:
    // An achievement with a required value of 0 or less counts as all done on the bar.
    void Setup(const Game::Achievement& achievement);

    engine::Ref<engine::Text> _achievementDescriptionText;
    engine::Ref<engine::Slider> _progressBar;
    engine::Ref<engine::Image> _medalFillImage;
    engine::Color _completedColor = engine::Color::White();
};

}  // namespace Frontend
