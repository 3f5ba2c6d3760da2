#pragma once
// One screen mode the player can pick, its place among the display's modes, and its stored
// text "<width> x <height> (<refresh>Hz)", for example "1920 x 1080 (60Hz)".
//
// The display's mode list is read once per run, on first need, and kept. The order compares
// areas, then (on equal areas) gives 1 for a larger width and otherwise compares refresh
// rates. It is not antisymmetric for equal-area modes of different widths, so never hand it
// to a standard sort or an ordered container; GetSupportedResolutions inserts one mode at a
// time into the framework's sorted list, the new mode on the left of CompareTo.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Screen.h"

namespace Framework {

class ResolutionOption {
public:
    ENGINE_TYPE(ResolutionOption, engine::NoBase, "Framework.ResolutionOption");

    ResolutionOption() = default;
    ResolutionOption(int32_t width, int32_t height, int32_t refreshRate)
        : _width(width), _height(height), _refreshRate(refreshRate) {}
    explicit ResolutionOption(const engine::Resolution& resolution)
        : ResolutionOption(resolution.width, resolution.height, resolution.refreshRate) {}

    int32_t Width() const { return _width; }
    int32_t Height() const { return _height; }
    int32_t RefreshRate() const { return _refreshRate; }
    engine::Vec2i Dimensions() const { return {_width, _height}; }

    // All three numbers positive and listed by the display.
    bool IsSupported() const;
    // Sets the screen to this mode with the given full-screen mode, then lays out every
    // canvas again at once.
    void Apply(engine::FullScreenMode fullscreenMode) const;

    // Reads the stored text without checking it against the display. Throws
    // ArgumentOutOfRange when " x " or " (" is missing or out of order or the text is too
    // short, FormatError or OverflowError for a number that does not read.
    static ResolutionOption GetFromString(std::string_view value);
    // The same without throwing: nullopt for text that does not read, so that start-up can
    // fall back to another mode.
    static std::optional<ResolutionOption> TryGetFromString(std::string_view value);

    static ResolutionOption GetCurrentResolution();
    // The display's modes in ascending order (re-sorted on every call).
    static std::vector<ResolutionOption> GetSupportedResolutions();
    // The largest listed mode when it is supported, else the current mode.
    static ResolutionOption GetLargestSupportedResolution();
    // Asks the display afresh.
    static int CountSupportedResolutions();

    bool Equals(const engine::Resolution& other) const {
        return _width == other.width && _height == other.height && _refreshRate == other.refreshRate;
    }
    bool Equals(const ResolutionOption& other) const {
        return _width == other._width && _height == other._height && _refreshRate == other._refreshRate;
    }
    friend bool operator==(const ResolutionOption& a, const ResolutionOption& b) { return a.Equals(b); }
    friend bool operator!=(const ResolutionOption& a, const ResolutionOption& b) { return !a.Equals(b); }

    // -1, 0 or 1 as described above.
    int CompareTo(const ResolutionOption& other) const;
    friend bool operator>(const ResolutionOption& a, const ResolutionOption& b) { return a.CompareTo(b) > 0; }
    friend bool operator<(const ResolutionOption& a, const ResolutionOption& b) { return a.CompareTo(b) < 0; }
    friend bool operator>=(const ResolutionOption& a, const ResolutionOption& b) { return a.CompareTo(b) >= 0; }
    friend bool operator<=(const ResolutionOption& a, const ResolutionOption& b) { return a.CompareTo(b) <= 0; }

    // ((width * 397) ^ height) * 397 ^ refresh rate, wrapping.
    int32_t GetHashCode() const;
    std::string ToString() const;

private:
    // The display's list, read on first need and kept for the run.
    static const std::vector<engine::Resolution>& Resolutions();

    int32_t _width = 0;
    int32_t _height = 0;
    int32_t _refreshRate = 0;
    static inline std::optional<std::vector<engine::Resolution>> _resoltions;
};

}  // namespace Framework
