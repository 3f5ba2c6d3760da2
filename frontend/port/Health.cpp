/*
 * The start-up hook brings up the splash scene, and the component there decides on its first frame
 * whether the advisory is shown. The channel reported by the host bridge drives that choice and
 * also the stored "lang" preference. Both paths end in DownHealth, either at once or after the
 * routine's delay.
 */
#include "frontend/port/Health.h"

#include "frontend/port/Constant.h"
#include "platform/core/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Startup.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Graphic.h"

namespace My::script {

namespace {

constexpr const char* kSceneName = "health";

bool SkipsAdvisory(const std::string& channel) {
    return channel == "none" || channel == "overseas" || channel == "hwedu";
}

void SetLabel(engine::SceneObject& panel, std::string_view child, const std::string& text) {
    engine::Transform* t = panel.GetTransform().FindChild(child);
    engine::Text* label = t ? t->Owner().Get<engine::Text>() : nullptr;
    if (label) label->SetText(text);
}

engine::Routine ShowThenLeave(engine::Ref<Health> self) {
    // Real seconds are used, so the delay does not depend on the game's time scale.
    co_yield engine::WaitRealSeconds{Health::kShowSeconds};
    if (!self) co_return;
    self->DownHealth();
}

}  // namespace

void Health::Initialize() {
    // Without the name check, starting directly in the splash scene would load it a second time.
    if (engine::SceneManager::ActiveScene().Name() != kSceneName) engine::SceneManager::Load(kSceneName);
}

void Health::DownHealth() { engine::SceneManager::Load(NextScene); }

void Health::OnFirstFrame() {
    Frontend::HostBridge* bridge = Frontend::Constant::instance();
    if (!bridge) engine::Log::Error("Health: no host bridge; the advisory is skipped", this);
    // A missing bridge is mapped to "none", which SkipsAdvisory accepts. The function therefore
    // returns before the bridge is dereferenced for the labels below.
    const std::string channel = bridge ? bridge->getChannel() : std::string("none");
    // The language is stored before the branch, so skipped channels get it too: "overseas" yields
    // "en", while "hwedu" and "none" yield "zh".
    engine::Preferences::Set("lang", channel == "overseas" ? "en" : "zh");
    if (SkipsAdvisory(channel)) {
        if (health) health->SetActive(false);
        DownHealth();
        return;
    }
    if (health) {
        health->SetActive(true);
        SetLabel(*health, "Agency", bridge->getRuanZhu());
        SetLabel(*health, "Software", bridge->getSoftware());
    }
    StartRoutine(ShowThenLeave(engine::Ref<Health>(this)));
}

ENGINE_DESCRIBE(Health) {
    ENGINE_FIELD(health);
    ENGINE_FIELD(NextScene);
}

ENGINE_STARTUP(Phase::AfterFirstScene, Health::Initialize);

}  // namespace My::script
