/*
 * Looks the player up anew on each call; the reference cast throws std::bad_cast instead of
 * returning null.
 */
#include "game/player/IPlayer.h"

#include "platform/scene/SceneObject.h"

namespace Game {

IPlayer* IPlayer::LevelPlayer() { return engine::FindFirstActive<IPlayer>(); }

engine::Component& IPlayer::AsComponent(IPlayer& player) { return dynamic_cast<engine::Component&>(player); }

}  // namespace Game
