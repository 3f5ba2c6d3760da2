#pragma once
// The immediate-mode GUI, on Dear ImGui.
//
// Event model: the GUI phase of each frame runs the GUI hooks once per event. First one pass
// per input event latched this frame (KeyDown, KeyUp, MouseDown, MouseUp, Scroll, Text), in
// order, then a Layout pass and last a Paint pass. Widgets draw and report clicks, edits and
// scrolling in the Paint pass; in the other passes they draw nothing and give back what they
// were given, so key logic can read CurrentEvent() without side effects.
//
// GUI space is top-left with y down, in pixels (unlike screen space).
//
// Headless (GuiMode::Headless) the context runs with the display size set and the font atlas
// built but no renderer, so everything but the pixels works in tests. GuiMode::Device draws
// through OpenGL after the scene; call it with a window and GL context open.
//
// The GUI phase also draws the retained UI's canvases and the world text under the GUI's own
// window (UiDrawing.h), and turns the first touch into MouseDown and MouseUp events.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/GuiStyle.h"
#include "platform/gui/GuiTextLayout.h"
#include "platform/input/Key.h"
#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rect.h"

namespace engine {

class Texture;
class Material;

enum class GuiEventKind : int32_t { Layout, Paint, KeyDown, KeyUp, MouseDown, MouseUp, Scroll, Text };

struct GuiEvent {
    GuiEventKind kind = GuiEventKind::Layout;
    Key key = Key::None;
    bool repeat = false;
    int button = 0;
    Vec2 mousePosition{};  // GUI space
    Vec2 delta{};        // Scroll: notches (y positive away from the user)
    std::string_view text{};  // Text: the UTF-8 typed
    bool shift = false, control = false, alt = false, command = false;
};

enum class GuiMode { Headless, Device };

// A drawn text, kept for tests (cleared every frame): the lines and vertices it emitted.
struct GuiTextRecord {
    Rect rect;  // GUI space
    int lines = 0;
    int vertices = 0;
};

// A drawn texture, kept for tests (cleared every frame).
struct GuiImageRecord {
    Rect rect;
    const Texture* texture = nullptr;
    Rect source;
    Vec4 borders;  // left, right, top, bottom
    Color color;
    const Material* material = nullptr;
    Mat4 matrix = Mat4::Identity();
};

class Gui {
public:
    // Makes the context, builds the font atlas and adds the GUI phase to the frame loop.
    // Repeating it does nothing. Device needs a current GL 3.3 context.
    static void Initialize(GuiMode mode = GuiMode::Headless);
    static void Shutdown();
    static bool IsInitialized() noexcept;
    static GuiMode Mode() noexcept;
    // Runs the event passes (the GUI phase calls it).
    static void RunEvents();

    static const GuiEvent& CurrentEvent() noexcept;
    static bool IsPaintPass() noexcept;

    // Content colour tints text and images; background colour tints boxes; colour both.
    static Color ContentColor() noexcept;
    static void SetContentColor(const Color& c) noexcept;
    static Color BackgroundColor() noexcept;
    static void SetBackgroundColor(const Color& c) noexcept;

    // A filled rectangle.
    static void Panel(const Rect& rect, const Color& color);
    // A box (its style's background) with text.
    static void Box(const Rect& rect, std::string_view text, const GuiStyle& style = GuiSkin::Box());
    // Text in a rectangle with the style's font, size, alignment, colour and <color=#...> runs.
    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = GuiSkin::Label());
    // Text laid out before, drawn as Label draws it; only the lines inside the clip are emitted.
    // The style gives the look and alignment; the layout's own lines and runs are drawn.
    static void Label(const Rect& rect, const GuiTextLayout& layout, const GuiStyle& style = GuiSkin::Label());
    // True in the pass where a click on it completes.
    static bool Button(const Rect& rect, std::string_view text, const GuiStyle& style = GuiSkin::Button());
    // A one-line text field named `name`; returns the edited text.
    static std::string TextField(std::string_view name, const Rect& rect, std::string_view text,
                                 const GuiStyle& style = GuiSkin::TextField());
    // Gives keyboard focus to the named field at its next draw.
    static void FocusControl(std::string_view name);
    // The field that has keyboard focus ("" when none).
    static const std::string& FocusedControl() noexcept;

    // A scroll view over `rect` whose content spans `content` (in content coordinates). Widget
    // rectangles between Begin and End are in content coordinates. Returns the scroll
    // position, changed by the wheel in the Paint pass.
    static Vec2 BeginScrollView(const Rect& rect, Vec2 scroll, const Rect& content);
    static void EndScrollView();

    // Height of the text wrapped at `width` in the style's font and size.
    static float MeasureHeight(std::string_view text, float width, const GuiStyle& style = GuiSkin::Label());
    // Width and height of one line, unwrapped.
    static Vec2 MeasureText(std::string_view text, const GuiStyle& style = GuiSkin::Label());

    // The GUI matrix stack (applies to recorded images).
    static void PushMatrix();
    static void MultiplyMatrix(const Mat4& m);
    static void PopMatrix();
    static Mat4 Matrix() noexcept;
    // Draws the texture's `source` (texture coordinates, v up) in the rectangle through the
    // matrix, tinted; the borders and the material are recorded only.
    static void DrawTexture(const Rect& rect, const Texture* texture, const Rect& source, const Vec4& borders,
                            const Color& color, const Material* material);
    static std::span<const GuiImageRecord> DrawnImages() noexcept;
    static std::span<const GuiTextRecord> DrawnTexts() noexcept;

    // Styles with fontSize 0 use kDefaultFontSize.
    static constexpr int kDefaultFontSize = 16;
    // True when a glyph exists for the code point in the default font (after a rebuild).
    static bool HasGlyph(char32_t codePoint);
    // Builds the atlas at its first use, and rebuilds it when new code points were
    // registered (the GUI phase calls it between frames).
    static void RebuildFontsIfNeeded();
    // True when every font of the atlas points at the bytes Fonts read (no copies).
    static bool AtlasSharesFontFiles();
    // How many times the atlas was built in this run.
    static int AtlasBuildCount() noexcept;

    // Passes run this frame (for tests): the kinds in order.
    static std::span<const GuiEventKind> PassesThisFrame() noexcept;
};

}  // namespace engine
