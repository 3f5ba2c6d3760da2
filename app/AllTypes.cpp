/*
 * Runs the registration functions one after another: ten from the engine, then the framework's
 * math and engine types, then sound, game and frontend. The order is written out by hand, so a new
 * library's call has to go after those of the folders below it. There is no guard, so a second
 * call runs every registration again.
 */
#include "app/AllTypes.h"

#include "framework/engine/EngineTypes.h"
#include "framework/math/MathTypes.h"
#include "frontend/FrontendTypes.h"
#include "game/GameTypes.h"
#include "platform/addons/AddonTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioTypes.h"
#include "platform/host/Host.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/UiTypes.h"
#include "sound/SoundTypes.h"

void RegisterAllTypes() {
    engine::RegisterSceneTypes();
    engine::RegisterAssetTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::RegisterAnimTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterHostTypes();
    engine::RegisterAddonTypes();
    Framework::RegisterMathTypes();
    Framework::RegisterEngineTypes();
    SoundManager::RegisterTypes();
    Game::RegisterTypes();
    Frontend::RegisterTypes();
}
