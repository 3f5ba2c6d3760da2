#pragma once
// Changes the music to its song, or back to the run's first song without one; then spikes the
// intensity when asked.
#include "game/world/TriggerComponent.h"

namespace Game {

class GameplaySong;

class ChangeSongAction final : public TriggerAction {
    ENGINE_TYPE(ChangeSongAction, TriggerAction, "Game.ChangeSongAction");

public:
    ChangeSongAction() = default;
    ChangeSongAction(const ChangeSongAction& other)
        : TriggerAction(other), _song(other._song), _spikeIntensity(other._spikeIntensity) {}

    void Execute() override;
    std::string GetDescription() const override;

    engine::Ref<GameplaySong> _song;
    bool _spikeIntensity = false;
};

}  // namespace Game
