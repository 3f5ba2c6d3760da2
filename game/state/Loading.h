#pragma once
// The loading screen: a panel with a progress bar, the progress as text and a spinning image,
// shown while the scene flow changes scenes. It survives scene changes and stays up for a
// minimum time of real time: 1 s, or 4 s once a gameplay level has loaded.
//
// The panel is the child "Panel" unless set; the bar, the image and the label are found on
// the panel's children "LoadingSlider", "loadingimage" and "Text" unless set. Missing parts
// are skipped. A second loading screen destroys its own object.
#include <limits>
#include <string>
#include <string_view>

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace Game {

class Loading final : public engine::Behaviour {
    ENGINE_TYPE(Loading, engine::Behaviour, "Game.Loading");

public:
    static constexpr float BaseMinShowDuration = 1.0f;
    static constexpr float GameplayExtraShowDuration = 3.0f;
    // The progress text is this followed by the percentage and "%".
    static constexpr std::string_view ProgressTextPrefix() { return "加载中 "; }
    // Registers the progress text with the fonts (at start-up).
    static void RegisterDisplayStrings();

    static bool HasInstance();
    static engine::Ref<Loading> Instance();

    // Each does nothing without a live instance.
    static void ShowLoading();
    static void HideLoading();
    static void SetProgress(float progress);

    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::SceneObject> loadingimage;
    // Degrees per second.
    float loadingImageRotateSpeed = 180.0f;
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Text> progressText;

    float Progress() const noexcept { return _progress; }
    bool IsHidePending() const noexcept { return static_cast<bool>(_hideRoutine); }

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void OnFrame() override;

private:
    void Show();
    void Hide();
    void SetOwnProgress(float progress);
    void ResolveReferences();
    void OnSceneLoaded(engine::Scene scene, engine::LoadMode mode);
    static float GetMinShowDuration();

    engine::RoutineHandle _hideRoutine;
    float _lastShowRealtime = -std::numeric_limits<float>::infinity();
    float _minShowDuration = BaseMinShowDuration;
    float _progress = 0.0f;
    std::string _progressLabel;

    inline static engine::Ref<Loading> _instance;
};

}  // namespace Game
