/*
 * Keeps the screen and quality settings in two process-wide records and answers the static calls
 * of Screen and Quality from them. Mode queries and requests go to an installed back-end where it
 * supplies the function, and otherwise use the stored values. Size changes pass through SetSize,
 * which then calls the single size observer. Quality keeps its level index inside a list that is
 * never empty, so the current level is looked up without a check. A reset restores the defaults
 * but keeps the back-end and the observer.
 */
#include "platform/render/Screen.h"

#include "platform/core/Reset.h"

namespace engine {
namespace {

struct ScreenState {
    int32_t width = 1280;
    int32_t height = 720;
    int32_t refreshRate = 60;
    FullScreenMode mode = FullScreenMode::Windowed;
    std::vector<Resolution> modes{{1280, 720, 60}, {1920, 1080, 60}};
    ScreenBackend backend;
    int refreshCount = 0;
    float dynamicW = 1.0f, dynamicH = 1.0f;
};

// Built on first use, so calls made while other files' globals are still being set up find
// finished state.
ScreenState& S() {
    static ScreenState s;
    return s;
}

std::vector<QualityLevel> DefaultLevels() {
    return {
        {"Low", 0, 20.0f, 0, 1, 0.5f, 0, 0},
        {"Medium", 1, 40.0f, 1, 0, 1.0f, 1, 2},
        {"High", 2, 80.0f, 4, 0, 2.0f, 2, 4},
    };
}

struct QualityState {
    std::vector<QualityLevel> levels = DefaultLevels();
    int level = 0;
    bool expensive = false;
};

QualityState& Q() {
    static QualityState q;
    return q;
}

// Lives outside ScreenState, so a reset leaves it registered; null means nobody is told.
void (*g_sizeObserver)() = nullptr;

void NotifySize() {
    if (g_sizeObserver) g_sizeObserver();
}

// The back-end is moved aside and put back because overwriting the state would drop it and cut an
// open window off from mode requests. The observer is called last, when it can read the restored
// defaults.
const int kReset = ResetHooks::Add([] {
    ScreenBackend keep = std::move(S().backend);
    S() = ScreenState{};
    S().backend = std::move(keep);
    Q() = QualityState{};
    NotifySize();
});

}  // namespace

int32_t Screen::Width() noexcept { return S().width; }
int32_t Screen::Height() noexcept { return S().height; }

// Each side is raised to at least 1, so 0 by -5 is stored as 1 by 1. The observer is told even
// when the size is unchanged.
void Screen::SetSize(int32_t width, int32_t height) {
    S().width = width < 1 ? 1 : width;
    S().height = height < 1 ? 1 : height;
    NotifySize();
}

void Screen::SetSizeObserver(void (*observer)()) noexcept { g_sizeObserver = observer; }

std::vector<Resolution> Screen::Modes() {
    if (S().backend.modes) return S().backend.modes();
    return S().modes;
}

Resolution Screen::CurrentMode() {
    if (S().backend.current) return S().backend.current();
    return {S().width, S().height, S().refreshRate};
}

// With a back-end only the mode is stored here; the window reports its new size through SetSize.
// Headless, a refresh rate of 0 or less keeps the old one.
void Screen::SetMode(int32_t width, int32_t height, FullScreenMode mode, int32_t refreshRate) {
    S().mode = mode;
    if (S().backend.apply) {
        S().backend.apply({width, height, refreshRate}, mode);
        return;
    }
    SetSize(width, height);
    if (refreshRate > 0) S().refreshRate = refreshRate;
}

FullScreenMode Screen::GetFullScreenMode() noexcept { return S().mode; }
bool Screen::IsFullScreen() noexcept { return S().mode != FullScreenMode::Windowed; }

void Screen::SetFullScreen(bool fullScreen) {
    const Resolution r = CurrentMode();
    SetMode(r.width, r.height, fullScreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed, r.refreshRate);
}

void Screen::RefreshAllCanvases() noexcept {
    ++S().refreshCount;
    NotifySize();
}
int Screen::RefreshCount() noexcept { return S().refreshCount; }
void Screen::SetModes(std::vector<Resolution> modes) { S().modes = std::move(modes); }
void Screen::SetRefreshRate(int32_t hz) noexcept { S().refreshRate = hz; }
void Screen::InstallBackend(ScreenBackend backend) { S().backend = std::move(backend); }
void Screen::RemoveBackend() { S().backend = {}; }

void Screen::ResizeDynamicBuffers(float widthScale, float heightScale) noexcept {
    S().dynamicW = widthScale;
    S().dynamicH = heightScale;
}
float Screen::DynamicWidthScale() noexcept { return S().dynamicW; }
float Screen::DynamicHeightScale() noexcept { return S().dynamicH; }

const std::vector<QualityLevel>& Quality::Levels() { return Q().levels; }

std::vector<std::string> Quality::Names() {
    std::vector<std::string> out;
    for (const auto& l : Q().levels) out.push_back(l.name);
    return out;
}

// An empty list gets one default entry, and the index is pulled back to the last entry if the new
// list is too short for it: level 2 with two new levels becomes 1.
void Quality::SetLevels(std::vector<QualityLevel> levels) {
    if (levels.empty()) levels.push_back({"Default"});
    Q().levels = std::move(levels);
    if (Q().level >= static_cast<int>(Q().levels.size())) Q().level = static_cast<int>(Q().levels.size()) - 1;
}

int Quality::Level() noexcept { return Q().level; }

// With three levels, 7 becomes 2 and -1 becomes 0.
void Quality::SetLevel(int level, bool applyExpensiveChanges) {
    const int last = static_cast<int>(Q().levels.size()) - 1;
    Q().level = level < 0 ? 0 : (level > last ? last : level);
    Q().expensive = applyExpensiveChanges;
}

bool Quality::LastChangeWasExpensive() noexcept { return Q().expensive; }
// The reference points into the live list, so it must not be held across SetLevels or a reset.
const QualityLevel& Quality::Current() { return Q().levels[static_cast<size_t>(Q().level)]; }

namespace {
QualityLevel& CurrentLevel() { return Q().levels[static_cast<size_t>(Q().level)]; }
}  // namespace

void Quality::SetShadows(int shadows) { CurrentLevel().shadows = shadows; }
void Quality::SetShadowDistance(float distance) { CurrentLevel().shadowDistance = distance; }
void Quality::SetPixelLightCount(int count) { CurrentLevel().pixelLightCount = count; }
void Quality::SetTextureLimit(int limit) { CurrentLevel().textureLimit = limit; }
void Quality::SetMaximumLodLevel(int level) { CurrentLevel().maximumLodLevel = level; }
void Quality::SetLodBias(float bias) { CurrentLevel().lodBias = bias; }
void Quality::SetAnisotropic(int anisotropic) { CurrentLevel().anisotropic = anisotropic; }
void Quality::SetAntiAliasing(int samples) { CurrentLevel().antiAliasing = samples; }
void Quality::SetRealtimeReflectionProbes(bool on) { CurrentLevel().realtimeReflectionProbes = on; }
void Quality::SetBillboardsFaceCameraPosition(bool on) { CurrentLevel().billboardsFaceCameraPosition = on; }

}  // namespace engine
