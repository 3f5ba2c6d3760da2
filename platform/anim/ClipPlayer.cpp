/*
 * Describes the clip and autoplay flag for reflection; playback state stays undescribed.
 */
#include "platform/anim/ClipPlayer.h"

namespace engine {

ENGINE_DESCRIBE(ClipPlayer) {
    ENGINE_FIELD(clip);
    ENGINE_FIELD(playAutomatically);
}

}  // namespace engine
