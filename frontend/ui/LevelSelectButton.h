#pragma once
// One level of the level select screen: a ring with a centre dot once completed, and a bar to
// the next level's button that is full once this level is completed. A level completed in
// the last run fills its bar slowly and then opens the next button. Hovering shows the
// level's details; a click loads the level; Shift+U opens the button.
#include <optional>

#include "frontend/ui/ButtonBehaviour.h"
#include "frontend/ui/WorldMap.h"
#include "game/state/Level.h"
#include "game/state/SaveSystem.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Frontend {

class LevelSelectButton final : public ButtonBehaviour {
    ENGINE_TYPE(LevelSelectButton, ButtonBehaviour, "Game.LevelSelectButton");

public:
    LevelSelectButton() = default;
    LevelSelectButton(const LevelSelectButton&) = default;

    void Setup(LevelSelectButton* nextButton, LevelUnlockState state, const Game::Level& level,
               const std::optional<Game::LevelSave>& save);

    const Game::Level& Level() const noexcept { return _level; }

    engine::Ref<SoundManager::EffectSoundBank> _mouseoverSound;
    engine::Ref<SoundManager::EffectSoundBank> _unlockSound;
    engine::Ref<engine::Image> _ringImage;
    engine::Ref<engine::Image> _centerImage;
    engine::Ref<engine::Image> _connectionBackground;
    engine::Ref<engine::Image> _connectionProgress;
    engine::Ref<engine::RectTransform> _connection;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnClick() override;
    void OnMouseEnter() override;
    void OnMouseExit() override;

private:
    static engine::Routine UnlockSequence(engine::Ref<LevelSelectButton> button, engine::Ref<LevelSelectButton> next);

    engine::Ref<engine::Canvas> _canvas;
    Game::Level _level;
    std::optional<Game::LevelSave> _save;
};

}  // namespace Frontend
