/*
 * Each frame adds the time step to a timer and moves on by one sprite when an interval has passed,
 * until the list runs out.
 */
#include "frontend/ui/UIImageAnimator.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Frontend {

void UIImageAnimator::OnCreate() {
    if (_playOnCreation) Play();
}

void UIImageAnimator::OnFrame() {
    if (!_isPlaying) return;
    _timer += engine::Time::Step();
    if (_timer < _frameInterval) return;
    // Keeps the remainder: with an interval of 0.0333 and a step of 0.05, about 0.0167 carries
    // over.
    _timer -= _frameInterval;
    ++_frameIndex;
    if (_frameIndex < static_cast<int32_t>(_frames.size())) {
        ShowFrame(_frameIndex);
        return;
    }
    // Reached one interval after the last sprite appeared; the index returns to 0 but the image
    // keeps that sprite.
    _isPlaying = false;
    _timer = 0.0f;
    _frameIndex = 0;
}

void UIImageAnimator::Play() {
    _timer = 0.0f;
    _frameIndex = 0;
    // An empty list raises here, before playing is switched on.
    ShowFrame(0);
    _isPlaying = true;
}

void UIImageAnimator::Stop() {
    _timer = 0.0f;
    _frameIndex = 0;
    _isPlaying = false;
}

void UIImageAnimator::Reset() {
    Stop();
    ShowFrame(0);
}

void UIImageAnimator::ShowLastFrame() {
    Stop();
    // An empty list gives index -1, which ShowFrame rejects.
    ShowFrame(static_cast<int32_t>(_frames.size()) - 1);
}

void UIImageAnimator::ShowFrame(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(_frames.size()))
        throw engine::ArgumentOutOfRange("index", engine::text::IntToText(index));
    _image->SetSprite(_frames[static_cast<size_t>(index)].TryGet());
}

ENGINE_DESCRIBE(UIImageAnimator) {
    ENGINE_FIELD(_image);
    ENGINE_FIELD(_playOnCreation);
    ENGINE_FIELD(_frameInterval);
    ENGINE_FIELD(_frames);
}

}  // namespace Frontend
