#pragma once
// The world map's play button: starts the level of the location panel's selected button.
#include "frontend/ui/ButtonBehaviour.h"

namespace Frontend {

class WorldMapLocationPanel;

class PlayLevelButton final : public ButtonBehaviour {
    ENGINE_TYPE_NO_MEMBERS(PlayLevelButton, ButtonBehaviour, "Game.PlayLevelButton");

public:
    PlayLevelButton() = default;
    PlayLevelButton(const PlayLevelButton&) = default;

protected:
    void OnCreate() override;
    // The click sound, then the map's level-start sound, then the level loads.
    void OnClick() override;

private:
    engine::Ref<WorldMapLocationPanel> _locationPanel;
};

}  // namespace Frontend
