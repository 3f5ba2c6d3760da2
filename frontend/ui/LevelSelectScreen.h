#pragma once
// A level picker of its own scene: a chain of level buttons, one per catalogue level in
// catalogue order, joined by bars that fill as levels are completed, with a details box for
// the level under the pointer. Escape returns to the title screen.
#include <optional>
#include <string>
#include <vector>

#include "framework/engine/Singleton.h"
#include "framework/math/Easing.h"
#include "game/state/Level.h"
#include "game/state/SaveSystem.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "sound/SoundBank.h"

namespace Frontend {

class LevelSelectButton;

class LevelSelectScreen final : public Framework::SingletonBehaviour<LevelSelectScreen> {
    ENGINE_TYPE(LevelSelectScreen, engine::Behaviour, "Game.LevelSelectScreen");

public:
    LevelSelectScreen() = default;
    LevelSelectScreen(const LevelSelectScreen&) = default;

    // Hides the box without a level; otherwise shows the level's name and best times.
    void ShowDetails(const Game::Level* level, const std::optional<Game::LevelSave>& save);
    // "关卡名称" without a level; else the location's name and, for one of its available
    // levels, " - 第 n 关".
    static std::string GetLevelDisplayName(const Game::Level* level);

    const std::vector<engine::Ref<LevelSelectButton>>& Buttons() const noexcept { return _levelButtons; }

    engine::Ref<engine::SceneObject> _detailsPanel;
    engine::Ref<engine::Text> _levelNameText;
    engine::Ref<engine::Text> _goonsValue;
    engine::Ref<engine::Text> _timeValue;
    engine::Ref<engine::Text> _allGoonsValue;
    engine::Ref<engine::Transform> _title;
    float _titleAppearDuration = 0.0f;
    Framework::EasingType _titleCurve = Framework::EasingType::Linear;
    engine::Ref<SoundManager::EffectSoundBank> _startSound;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    static engine::Routine TitleAppear(engine::Ref<LevelSelectScreen> screen);

    std::vector<engine::Ref<LevelSelectButton>> _levelButtons;
};

}  // namespace Frontend
