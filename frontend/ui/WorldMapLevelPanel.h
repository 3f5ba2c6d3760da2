#pragma once
// The details of the selected level on the world map: its title, its three best times with a
// medal icon each, and a play button (a replay button once completed). It slides in from the
// right while a location is selected.
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Game {
class Level;
}

namespace Frontend {

class ButtonBehaviour;
class LevelButton;

class WorldMapLevelPanel final : public engine::Behaviour {
    ENGINE_TYPE(WorldMapLevelPanel, engine::Behaviour, "Game.WorldMapLevelPanel");

public:
    void OnLevelSelected(const Game::Level& level, const LevelButton& button);

    const engine::Vec3& VisiblePosition() const noexcept { return _visiblePosition; }
    const engine::Vec3& HiddenPosition() const noexcept { return _hiddenPosition; }

    engine::Ref<ButtonBehaviour> _playButton;
    engine::Ref<ButtonBehaviour> _replayButton;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _completionTimeText;
    engine::Ref<engine::Text> _allGoonsTimeText;
    engine::Ref<engine::Text> _feetOnlyTimeText;
    engine::Ref<engine::Image> _completionIcon;
    engine::Ref<engine::Image> _allGoonsIcon;
    engine::Ref<engine::Image> _feetOnlyIcon;
    engine::Color _completedColour = engine::Color::White();
    engine::Color _inccompletedColour = engine::Color::White();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Vec3 _visiblePosition;
    engine::Vec3 _hiddenPosition;
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace Frontend
