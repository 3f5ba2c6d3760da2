/*
 * Turns screen modes into values that can be compared, stored as text and applied, and looks them
 * up in the display's mode list. IsSupported and the two supported-mode queries share the list
 * kept by Resolutions(), while CountSupportedResolutions asks the screen each time. ToString
 * writes the separators that GetFromString searches for, so the two must change together.
 */
#include "framework/engine/ResolutionOption.h"

#include "framework/data/SortedList.h"
#include "platform/core/Error.h"
#include "platform/core/Reset.h"
#include "platform/core/Text.h"

namespace Framework {

ENGINE_DESCRIBE(ResolutionOption) {
    ENGINE_FIELD(_width);
    ENGINE_FIELD(_height);
    ENGINE_FIELD(_refreshRate);
}

namespace {

// Multiplies as unsigned because signed overflow is undefined; the result wraps, so 65536 by 65536
// gives 0.
int32_t WrappingProduct(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// A part of `text` as a checked substring: a negative start or length, or one past the end,
// is an argument-out-of-range error.
std::string_view Part(std::string_view text, int64_t start, int64_t length) {
    if (start < 0 || start > static_cast<int64_t>(text.size())) throw engine::ArgumentOutOfRange("startIndex");
    if (length < 0 || start + length > static_cast<int64_t>(text.size())) throw engine::ArgumentOutOfRange("length");
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

// Gives -1 instead of npos so that a missing separator turns into a negative length, which Part
// rejects.
int64_t Find(std::string_view text, std::string_view what) {
    const size_t at = text.find(what);
    return at == std::string_view::npos ? -1 : static_cast<int64_t>(at);
}

}  // namespace

const std::vector<engine::Resolution>& ResolutionOption::Resolutions() {
    if (!_resoltions) {
        // The static initializer runs once, so only one reset hook is registered however often the
        // list is emptied and read again.
        static const int resetToken = engine::ResetHooks::Add([] { _resoltions.reset(); });
        (void)resetToken;
        _resoltions = engine::Screen::Modes();
    }
    return *_resoltions;
}

bool ResolutionOption::IsSupported() const {
    if (_width <= 0 || _height <= 0 || _refreshRate <= 0) return false;
    for (const engine::Resolution& r : Resolutions())
        if (Equals(r)) return true;
    return false;
}

void ResolutionOption::Apply(engine::FullScreenMode fullscreenMode) const {
    engine::Screen::SetMode(_width, _height, fullscreenMode, _refreshRate);
    engine::Screen::RefreshAllCanvases();
}

ResolutionOption ResolutionOption::GetFromString(std::string_view value) {
    // For "1920 x 1080 (60Hz)", i is 4, j is 11 and size is 18: the width is 4 characters from 0,
    // the height 11 - 4 - 3 = 4 from 7, and the refresh rate 18 - 13 - 3 = 2 from 13. The last
    // three characters are dropped without being compared with "Hz)".
    const int64_t i = Find(value, " x ");
    const int64_t j = Find(value, " (");
    const int64_t size = static_cast<int64_t>(value.size());
    const std::string_view width = Part(value, 0, i);
    const std::string_view height = Part(value, i + 3, j - i - 3);
    const std::string_view refresh = Part(value, j + 2, size - (j + 2) - 3);
    return ResolutionOption(engine::text::ParseInt(width), engine::text::ParseInt(height),
                            engine::text::ParseInt(refresh));
}

std::optional<ResolutionOption> ResolutionOption::TryGetFromString(std::string_view value) {
    // Only the errors that unreadable text can cause are turned into nullopt; any other exception
    // still reaches the caller.
    try {
        return GetFromString(value);
    } catch (const engine::ArgumentError&) {
    } catch (const engine::FormatError&) {
    } catch (const engine::OverflowError&) {
    }
    return std::nullopt;
}

ResolutionOption ResolutionOption::GetCurrentResolution() { return ResolutionOption(engine::Screen::CurrentMode()); }

std::vector<ResolutionOption> ResolutionOption::GetSupportedResolutions() {
    const std::vector<engine::Resolution>& modes = Resolutions();
    SortedList<ResolutionOption> sorted;
    for (const engine::Resolution& r : modes) sorted.Add(ResolutionOption(r));
    return sorted.ToArray();
}

ResolutionOption ResolutionOption::GetLargestSupportedResolution() {
    // Starts at 0 x 0 at 0. If the display lists no modes it stays so, IsSupported rejects it, and
    // the current mode is returned.
    ResolutionOption largest;
    for (const engine::Resolution& r : Resolutions()) {
        const ResolutionOption option(r);
        if (option.CompareTo(largest) > 0) largest = option;
    }
    if (largest.IsSupported()) return largest;
    return GetCurrentResolution();
}

int ResolutionOption::CountSupportedResolutions() { return static_cast<int>(engine::Screen::Modes().size()); }

int ResolutionOption::CompareTo(const ResolutionOption& other) const {
    const int32_t area = WrappingProduct(_width, _height);
    const int32_t otherArea = WrappingProduct(other._width, other._height);
    if (area > otherArea) return 1;
    if (area < otherArea) return -1;
    // 1600 x 900 and 1200 x 1200 both cover 1,440,000 pixels. With the wider one on the left this
    // gives 1; with the narrower on the left it falls through to the refresh rates, which give 0
    // when equal.
    if (_width > other._width) return 1;
    return _refreshRate < other._refreshRate ? -1 : (_refreshRate > other._refreshRate ? 1 : 0);
}

// Mixes the same three fields that Equals compares, so equal options have equal hashes; a field
// added to one belongs in the other.
int32_t ResolutionOption::GetHashCode() const {
    uint32_t h = static_cast<uint32_t>(_width) * 397u;
    h ^= static_cast<uint32_t>(_height);
    h *= 397u;
    h ^= static_cast<uint32_t>(_refreshRate);
    return static_cast<int32_t>(h);
}

std::string ResolutionOption::ToString() const {
    return engine::text::IntToText(_width) + " x " + engine::text::IntToText(_height) + " (" +
           engine::text::IntToText(_refreshRate) + "Hz)";
}

}  // namespace Framework
