#pragma once
// The screen: its size, display modes and full-screen state, and the quality levels.
//
// Sizes are in pixels. Headless, the size and the mode list are plain values that tests set;
// with a window open (Window.h) the window keeps them current and SetMode reaches the
// display. The mode list is kept as the display gave it (platform order), read fresh on
// every call.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;  // whole hertz
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

enum class FullScreenMode : int32_t { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

// What a window back-end does with a mode request. Installed by the window.
struct ScreenBackend {
    std::function<std::vector<Resolution>()> modes;
    std::function<Resolution()> current;
    std::function<void(const Resolution&, FullScreenMode)> apply;
};

class Screen {
public:
    static int32_t Width() noexcept;
    static int32_t Height() noexcept;
    // Headless tests set the size; the window sets it on resize.
    static void SetSize(int32_t width, int32_t height);
    // One observer told of every size change (and of resets and canvas refreshes): the UI
    // lays its screen canvases out again.
    static void SetSizeObserver(void (*observer)()) noexcept;

    // The display's modes, in the display's order.
    static std::vector<Resolution> Modes();
    // The current mode: the window's size with the display's refresh rate.
    static Resolution CurrentMode();
    // Switches the mode and the full-screen state. Headless it records the request and
    // takes the size.
    static void SetMode(int32_t width, int32_t height, FullScreenMode mode, int32_t refreshRate);
    static FullScreenMode GetFullScreenMode() noexcept;
    static bool IsFullScreen() noexcept;
    static void SetFullScreen(bool fullScreen);

    // Forces every canvas to lay out again (counted; tells the size observer).
    static void RefreshAllCanvases() noexcept;
    static int RefreshCount() noexcept;

    // Headless mode list; the window's back-end replaces it.
    static void SetModes(std::vector<Resolution> modes);
    static void SetRefreshRate(int32_t hz) noexcept;
    static void InstallBackend(ScreenBackend backend);
    static void RemoveBackend();

    // Dynamic resolution scale (recorded).
    static void ResizeDynamicBuffers(float widthScale, float heightScale) noexcept;
    static float DynamicWidthScale() noexcept;
    static float DynamicHeightScale() noexcept;
};

// Quality levels: names and the current index. Applying a level records its settings; the
// renderer reads the fog and pixel-light values.
struct QualityLevel {
    std::string name;
    int shadows = 0;  // 0 off, 1 hard, 2 soft
    float shadowDistance = 40.0f;
    int pixelLightCount = 1;
    int textureLimit = 0;  // mip levels dropped
    float lodBias = 1.0f;
    int anisotropic = 0;
    int antiAliasing = 0;
    int maximumLodLevel = 0;
    bool realtimeReflectionProbes = true;
    bool billboardsFaceCameraPosition = true;
};

class Quality {
public:
    static const std::vector<QualityLevel>& Levels();
    static std::vector<std::string> Names();
    static void SetLevels(std::vector<QualityLevel> levels);
    static int Level() noexcept;
    // Clamped to the list; expensive changes are recorded.
    static void SetLevel(int level, bool applyExpensiveChanges = true);
    static bool LastChangeWasExpensive() noexcept;
    static const QualityLevel& Current();

    // Changes to the current level's settings (recorded; a later SetLevel keeps them).
    static void SetShadows(int shadows);
    static void SetShadowDistance(float distance);
    static void SetPixelLightCount(int count);
    static void SetTextureLimit(int limit);
    static void SetMaximumLodLevel(int level);
    static void SetLodBias(float bias);
    static void SetAnisotropic(int anisotropic);
    static void SetAntiAliasing(int samples);
    static void SetRealtimeReflectionProbes(bool on);
    static void SetBillboardsFaceCameraPosition(bool on);
};

}  // namespace engine
