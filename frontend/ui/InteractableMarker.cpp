/*
 * Finds the player's focused interactable each frame and fits the image on this object around it.
 * The target's collider bounds are projected through the player's main camera, widened by a
 * pulsing margin and converted for the canvas the image sits in. OnCreate looks up the image and
 * canvas once; OnFrame keeps no state between frames, so a change of target shows at once.
 */
#include "frontend/ui/InteractableMarker.h"

#include "framework/engine/CanvasExtensions.h"
#include "framework/engine/MiscExtensionsEngine.h"
#include "framework/engine/SceneObjectExtensions.h"
#include "framework/engine/UiRectExtensions.h"
#include "framework/math/MathUtilsScalar.h"
#include "game/player/HandRig.h"
#include "game/player/Interactable.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Frontend {

namespace {
constexpr float kMarginPixels = 20.0f;
constexpr float kPulsePixels = 10.0f;
constexpr float kPulseSpeed = 5.0f;
}  // namespace

void InteractableMarker::OnCreate() {
    _image = engine::Ref<engine::Image>(Owner().Get<engine::Image>());
    _canvas = engine::Ref<engine::Canvas>(Owner().FindInParents<engine::Canvas>(engine::Inactive::Include));
    if (engine::Image* image = _image.TryGet()) image->SetEnabled(false);
}

void InteractableMarker::OnFrame() {
    engine::Image* image = _image.TryGet();
    if (!image) return;
    const Game::Player* player = Game::Player::FindInstance().TryGet();
    const Game::Interactable* target = player ? player->FocusedInteractable() : nullptr;
    const Game::HandRig* hands = player ? player->GetHandRig() : nullptr;
    const Game::PlayerCamera* playerCamera = player ? player->Camera() : nullptr;
    const engine::Camera* camera = playerCamera ? playerCamera->MainCamera() : nullptr;
    const engine::Canvas* canvas = _canvas.TryGet();
    engine::RectTransform* rect = image->Rect();
    // Any missing link hides the marker: no player, no target, busy hands, no camera or no canvas.
    // Past this point all the pointers are valid.
    if (!target || !hands || !hands->CanInteract() || !camera || !canvas || !rect) {
        image->SetEnabled(false);
        return;
    }

    const engine::Aabb bounds =
        Framework::SceneObjectExtensions::GetBounds(target->Owner(), Framework::GetBoundsMode::CollidersOnly);
    const engine::Rect screenRect = Framework::MiscExtensions::GetScreenSpaceRect(bounds, *camera);
    // Margin in pixels: when NormalizedSin gives 0.5 it is 20 + 10 * 0.5 = 25. It is added once to
    // the width and once to the height, so it covers both sides together.
    const float pulse = kMarginPixels + kPulsePixels * Framework::MathUtils::NormalizedSin(engine::Time::Now() * kPulseSpeed);
    const float margin = Framework::CanvasExtensions::PixelsToWorldUnits(*canvas, pulse);

    const engine::Vec2 centre = Framework::CanvasExtensions::WorldSpaceToScreenSpace(*canvas, bounds.center);
    rect->SetPosition({centre.x, centre.y, 0.0f});
    Framework::UiRectExtensions::SetScreenSpaceDimensions(*rect, *canvas,
                                                          {screenRect.width + margin, screenRect.height + margin});
    // Enabled last, so the frame shows only with this frame's position and size.
    image->SetEnabled(true);
}

}  // namespace Frontend
