#pragma once
// The editor's scene-view drawing modes: each value draws the scene through a replacement
// shader. Only the editor's drawing of the level and room managers asks for them; in the
// game no mode is ever active.
#include <string>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"

namespace Game {

class SceneViewCameraMode final : public Framework::ScriptableEnum {
    ENGINE_TYPE(SceneViewCameraMode, Framework::ScriptableEnum, "Game.SceneViewCameraMode");

public:
    // The group the mode is listed under.
    std::string Section;
    // The replacement shader, by name.
    std::string Shader;
    std::string ReplacementTag;

    // True while the editor's scene view draws in this mode; false in the game.
    bool IsActive() const;

    static engine::Ref<SceneViewCameraMode> LightOverlap();
    static engine::Ref<SceneViewCameraMode> RoomDebug();
    static const std::vector<engine::Ref<SceneViewCameraMode>>& AllSceneViewCameraModes();
};

class SceneViewCameraModeMask final : public Framework::ScriptableEnumMask<SceneViewCameraMode> {
    ENGINE_TYPE(SceneViewCameraModeMask, engine::NoBase, "Game.SceneViewCameraModeMask");
};

}  // namespace Game
