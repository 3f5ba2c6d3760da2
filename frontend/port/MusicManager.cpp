/*
 * The stored preference is the single source of truth: setMusic merely writes it, and OnFrame
 * polls it, so a change made anywhere takes effect at the next frame.
 */
#include "frontend/port/MusicManager.h"

#include "platform/audio/Audio.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"

namespace Frontend {

namespace {
constexpr const char* kKey = "music";

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void MusicManager::OnCreate() {
    // Seeds the key on a first run only; a stored 0 survives, so a muted game stays muted.
    if (!engine::Preferences::Has(kKey)) engine::Preferences::Set(kKey, int32_t{1});
}

void MusicManager::OnFrame() {
    const int32_t music = engine::Preferences::Get(kKey, int32_t{1});
    // Any other number, say 2 passed to setMusic, leaves the volume and icons as they were.
    if (music != 0 && music != 1) return;
    engine::Audio::SetListenerVolume(static_cast<float>(music));
    Show(music_on, music == 1);
    Show(music_off, music == 0);
}

void MusicManager::setMusic(int32_t num) { engine::Preferences::Set(kKey, num); }

ENGINE_DESCRIBE(MusicManager) {
    ENGINE_FIELD(music_on);
    ENGINE_FIELD(music_off);
    ENGINE_METHOD(setMusic);
}

}  // namespace Frontend
