#pragma once
// One achievement card of the level end screen: it slides in by an offset with a sound, gives
// a small punch and keeps rocking; hiding slides it on by another offset.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "sound/SoundBank.h"

namespace Game {
class Achievement;
}

namespace Frontend {

class MedalNotification final : public engine::Behaviour {
    ENGINE_TYPE(MedalNotification, engine::Behaviour, "Game.MedalNotification");

public:
    // The show sound's pitch rises with the delay, so a row of cards climbs.
    void Show(const Game::Achievement& achievement, float delay);
    void Hide(float delay);

    engine::Ref<engine::Text> _achievementDescriptionText;
    engine::Ref<engine::Image> _medalIcon;
    engine::Vec2 _showPositionOffset;
    engine::Vec2 _hidePositionOffset;
    engine::Ref<SoundManager::EffectSoundBank> _showSound;
    engine::Ref<SoundManager::EffectSoundBank> _hideSound;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::RectTransform> _uiRect;
};

}  // namespace Frontend
