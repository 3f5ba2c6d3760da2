#pragma once
// Level-editor aids: grid snapping for placed pieces, and markers the editor tools look for.
#include "platform/scene/SceneTypes.h"

namespace Game {

class SnapToGrid final : public engine::Behaviour {
    ENGINE_TYPE(SnapToGrid, engine::Behaviour, "Game.SnapToGrid");

public:
    // When snapping is on: the position rounded to whole units (halves to even) at height
    // `_height`, and the local scale rounded the same way with y `_yScale`. The editor calls
    // it while the object is selected.
    void Snap();

    float _height = 0.0f;
    float _yScale = 1.0f;
    float _xOffset = 0.0f;
    bool snapToGrid = true;
};

class SnapConnector final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(SnapConnector, engine::Behaviour, "Game.SnapConnector");
};

class EditorProp final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(EditorProp, engine::Behaviour, "Game.EditorProp");
};

// Lays out every prop for review in the editor; nothing in the game.
class AllPropsSpawner final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(AllPropsSpawner, engine::Behaviour, "Game.AllPropsSpawner");

public:
    static constexpr float CORRIDOR_WIDTH = 3.0f;
    static constexpr float PROP_SPACING = 1.0f;
    static constexpr float CATEGORY_SPACING = 5.0f;
};

}  // namespace Game
