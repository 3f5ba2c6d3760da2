#pragma once
// A plain immediate-mode list of the levels of some locations, in an order shuffled once per
// run, for trying out unfinished levels. Escape returns to the title screen.
#include <string>
#include <vector>

#include "game/state/Level.h"
#include "game/state/Location.h"
#include "platform/scene/SceneTypes.h"

namespace Frontend {

class SewerLevelSelectScreen final : public engine::Behaviour {
    ENGINE_TYPE(SewerLevelSelectScreen, engine::Behaviour, "Game.SewerLevelSelectScreen");

public:
    SewerLevelSelectScreen() = default;
    SewerLevelSelectScreen(const SewerLevelSelectScreen&) = default;

    // The run's shuffled list (empty until a screen has started).
    static const std::vector<Game::Level>& ListedLevels();
    bool IsLoading() const noexcept { return _isLoading; }

    std::vector<engine::Ref<Game::Location>> Locations;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnGuiEvent() override;

private:
    std::vector<std::string> _captions;  // one per listed level
    bool _isLoading = false;
};

}  // namespace Frontend
