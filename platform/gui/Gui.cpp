/*
 * Runs an immediate-mode GUI on top of Dear ImGui, once per frame from the frame loop's Gui slot.
 * RunEvents copies input into ImGui, raises one pass for each input event it accepts, then a
 * Layout pass and finally a Paint pass inside an ImGui frame. The GUI hooks call the same widget
 * methods in every pass, but widgets draw and report clicks or edits in Paint only. Passes,
 * widgets and the scroll and matrix stacks share one GuiState, and Initialize must come before any
 * of this has an effect.
 */
#include "platform/gui/Gui.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/gui/GuiText.h"
#include "platform/gui/GuiTextures.h"
#include "platform/gui/RichText.h"
#include "platform/gui/UiDrawing.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenSpace.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/FrameLoop.h"
#include "platform/ui/Fonts.h"

namespace engine {
namespace {

// One open scroll view. painted tells whether an ImGui child window was opened for it, so that
// EndScrollView closes exactly those.
struct ScrollFrame {
    Vec2 origin;  // screen position of content (0, 0)
    ImGuiID id = 0;
    bool painted = false;
};

// Mixes three lifetimes: passes, images and texts are refilled at each RunEvents, lastText and
// lastScroll carry widget state between frames, and context and the device flags last from
// Initialize to Shutdown. The matrices vector must keep at least one entry, because Matrix reads
// its back without a check.
struct GuiState {
    ImGuiContext* context = nullptr;
    GuiMode mode = GuiMode::Headless;
    bool slotAdded = false;
    bool deviceReady = false;
    bool deviceFontsMade = false;  // the back-end made its font texture (at its first frame)
    int64_t primaryFinger = -1;    // the touch that acts as the mouse for the GUI's events

    GuiEvent current;
    bool painting = false;
    int idCounter = 0;
    std::vector<GuiEventKind> passes;

    Color content = Color::White();
    Color background = Color::White();
    std::string focusRequest;
    std::string focused;
    std::map<std::string, std::string, std::less<>> lastText;
    std::map<ImGuiID, Vec2> lastScroll;
    std::vector<ScrollFrame> scrolls;
    std::vector<Mat4> matrices{Mat4::Identity()};
    std::vector<GuiImageRecord> images;
    std::vector<GuiTextRecord> texts;
    RichRuns runs;
};

GuiState& G() {
    static GuiState g;
    return g;
}

// Registered during static initialisation. The hook clears what hooks and widgets have left behind
// but keeps the context, device flags and frame slot, so the GUI stays usable after a reset
// without another Initialize.
const int kReset = ResetHooks::Add([] {
    GuiState& g = G();
    g.current = {};
    g.painting = false;
    g.content = g.background = Color::White();
    g.focusRequest.clear();
    g.focused.clear();
    g.lastText.clear();
    g.lastScroll.clear();
    g.scrolls.clear();
    g.matrices.assign(1, Mat4::Identity());
    g.images.clear();
    g.texts.clear();
    g.passes.clear();
    g.primaryFinger = -1;
});

using detail::LookFor;
using detail::ToImColor;

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

ImFont* FontFor(const GuiStyle& style) {
    const detail::TextLook look = LookFor(style);
    return detail::AtlasFont(look.face, look.bold, look.italic);
}

// Turns a rect in the current view's content coordinates into screen coordinates. Only the
// innermost frame is added, because its origin already contains the outer ones. For a view at
// (100, 50) scrolled down by 20, the origin is (100, 30), and an item at (0, 40) lands at (100,
// 70).
Rect Offset(const Rect& r) {
    const GuiState& g = G();
    if (g.scrolls.empty()) return r;
    return {r.x + g.scrolls.back().origin.x, r.y + g.scrolls.back().origin.y, r.width, r.height};
}

void DrawText(const Rect& screenRect, std::string_view text, const GuiStyle& style, const Color& tint) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    detail::TextLook look = LookFor(style);
    look.tint = tint;
    const Vec2 origin{screenRect.x + style.padding, screenRect.y + style.padding};
    const Vec2 box{screenRect.width - 2.0f * style.padding, screenRect.height - 2.0f * style.padding};
    // The clip is the whole rect, while padding shrinks only the layout box: width 100 with
    // padding 4 leaves 92 for text. The final true intersects with the current clip, so text in a
    // scroll view cannot spill out of it.
    dl->PushClipRect(ImVec2(screenRect.x, screenRect.y), ImVec2(screenRect.x + screenRect.width, screenRect.y + screenRect.height), true);
    const int before = dl->VtxBuffer.Size;
    const int lines = detail::EmitText(*dl, text, look, origin, box);
    // The growth of the vertex buffer is recorded, so the record shows how much geometry this text
    // really produced.
    G().texts.push_back({screenRect, lines, dl->VtxBuffer.Size - before});
    dl->PopClipRect();
}

// KeyMap holds indices into KeysDown. FeedIo fills KeysDown by Key value, so both must use the
// same numbering or shortcuts and cursor keys in text fields would react to the wrong keys.
void MapKeys(ImGuiIO& io) {
    auto map = [&](ImGuiKey k, Key key) { io.KeyMap[k] = static_cast<int>(key); };
    map(ImGuiKey_Tab, Key::Tab);
    map(ImGuiKey_LeftArrow, Key::LeftArrow);
    map(ImGuiKey_RightArrow, Key::RightArrow);
    map(ImGuiKey_UpArrow, Key::UpArrow);
    map(ImGuiKey_DownArrow, Key::DownArrow);
    map(ImGuiKey_PageUp, Key::PageUp);
    map(ImGuiKey_PageDown, Key::PageDown);
    map(ImGuiKey_Home, Key::Home);
    map(ImGuiKey_End, Key::End);
    map(ImGuiKey_Insert, Key::Insert);
    map(ImGuiKey_Delete, Key::Delete);
    map(ImGuiKey_Backspace, Key::Backspace);
    map(ImGuiKey_Space, Key::Space);
    map(ImGuiKey_Enter, Key::Return);
    map(ImGuiKey_Escape, Key::Escape);
    map(ImGuiKey_KeyPadEnter, Key::KeypadEnter);
    map(ImGuiKey_A, Key::A);
    map(ImGuiKey_C, Key::C);
    map(ImGuiKey_V, Key::V);
    map(ImGuiKey_X, Key::X);
    map(ImGuiKey_Y, Key::Y);
    map(ImGuiKey_Z, Key::Z);
}

// Also counts a key that went down this frame when GetKey already reads false, so a very short
// press still reaches ImGui.
bool Held(Key k) { return Input::GetKey(k) || Input::GetKeyDown(k); }

void FeedIo() {
    ImGuiIO& io = ImGui::GetIO();
    const float h = static_cast<float>(Screen::Height());
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), h);
    // ImGui requires a time step above zero after its first frame, but an unscaled step can be 0,
    // so at least one millisecond is reported.
    io.DeltaTime = std::max(Time::UnscaledStep(), 1.0f / 1000.0f);
    const Vec3 m = Input::MousePosition();
    const Vec2 top = screenspace::ToTopLeft({m.x, m.y}, h);
    io.MousePos = ImVec2(top.x, top.y);
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = Input::GetMouseButton(b) || Input::GetMouseButtonDown(b);
    // ImGui counts the wheel in notches, so an axis value of twice kScrollPerNotch becomes 2.
    io.MouseWheel = Input::GetAxis("Mouse ScrollWheel") / Input::kScrollPerNotch;
    for (int k = 0; k < kKeyCodeCount; ++k) io.KeysDown[k] = Held(static_cast<Key>(k));
    io.KeyShift = Held(Key::LeftShift) || Held(Key::RightShift);
    io.KeyCtrl = Held(Key::LeftControl) || Held(Key::RightControl);
    io.KeyAlt = Held(Key::LeftAlt) || Held(Key::RightAlt);
    io.KeySuper = Held(Key::LeftCommand) || Held(Key::RightCommand) || Held(Key::LeftWindows) || Held(Key::RightWindows);
    // Typed characters travel separately from key states: KeysDown drives editing keys and
    // shortcuts, and this queue supplies the text that a field inserts.
    for (const InputEvent& e : Input::FrameEvents())
        if (e.kind == InputEventKind::Text) io.AddInputCharactersUTF8(e.text.c_str());
}

void RunPass(GuiEvent event) {
    GuiState& g = G();
    const ImGuiIO& io = ImGui::GetIO();
    // The modifiers come from ImGui's IO, so FeedIo must have run earlier in the frame.
    event.shift = io.KeyShift;
    event.control = io.KeyCtrl;
    event.alt = io.KeyAlt;
    event.command = io.KeySuper;
    g.current = event;
    // Buttons and scroll views draw their IDs from this counter. Restarting it gives the same
    // widget the same ID in each frame, as long as the hooks issue their calls in the same order.
    g.idCounter = 0;
    g.passes.push_back(event.kind);
    FrameLoop::RaiseGuiEvent();
}

// World text measured on the GUI's atlas.
class AtlasMetrics final : public FontMetrics {
public:
    std::optional<CharacterInfo> Character(std::string_view font, char16_t unit, int size, int style) const override {
        // Control characters and surrogate halves have no glyph of their own, and without a
        // context there is no atlas to measure on.
        if (!G().context || unit < 0x20 || (unit >= 0xD800 && unit <= 0xDFFF)) return std::nullopt;
        const ImFont* f = detail::AtlasFont(Fonts::FaceForName(font), (style & 1) != 0, (style & 2) != 0);
        const ImFontGlyph* g = f ? f->FindGlyphNoFallback(static_cast<ImWchar>(unit)) : nullptr;
        if (!g) return std::nullopt;
        // Glyph metrics are stored at the atlas font's size. A request for size 16 on a font of
        // size 32 halves them, so an advance of 20 becomes 10.
        const float scale = static_cast<float>(size) / f->FontSize;
        return CharacterInfo{g->AdvanceX * scale, (g->Y1 - g->Y0) * scale};
    }
    float LineHeight(std::string_view, int size) const override { return static_cast<float>(size); }
};

// While a field is active, ImGui edits its own copy of the text and ignores the buffer passed in.
// A changed text from the caller therefore has to be written in here; with a null pointer the
// user's edit is left alone.
int TextFieldCallback(ImGuiInputTextCallbackData* data) {
    auto* replacement = static_cast<const std::string*>(data->UserData);
    if (replacement && data->EventFlag == ImGuiInputTextFlags_CallbackAlways) {
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, replacement->data(), replacement->data() + replacement->size());
        data->UserData = nullptr;
    }
    return 0;
}

}  // namespace

void Gui::Initialize(GuiMode mode) {
    GuiState& g = G();
    // A second call changes nothing, not even the mode, until Shutdown has run.
    if (g.context) return;
    IMGUI_CHECKVERSION();
    g.context = ImGui::CreateContext();
    g.mode = mode;
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    MapKeys(io);
    ImGuiStyle& st = ImGui::GetStyle();
    // Without padding or border, a window's content starts at its corner, so widget rects can be
    // used directly as screen positions and a scroll view's content begins exactly at its rect.
    st.WindowPadding = ImVec2(0, 0);
    st.WindowBorderSize = 0.0f;
    st.FramePadding = ImVec2(2, 2);
    // The atlas is built at its first use, once start-up has registered its texts.
    TextMesh::SetFontMetrics(std::make_shared<AtlasMetrics>());
    if (mode == GuiMode::Device) {
        g.deviceReady = ImGui_ImplOpenGL3_Init("#version 330 core");
        // After a failure the passes still run and draw lists are still built; deviceReady stays
        // false, which skips the OpenGL calls.
        if (!g.deviceReady) Log::Error("The GUI could not set up its OpenGL renderer");
    }
    detail::SetGuiTexturesOnDevice(g.deviceReady);
    // Large UIs pass 64K vertices; the OpenGL back-end sets this itself.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // The slot outlives Shutdown, and RunEvents returns early while there is no context. Adding it
    // again at the next Initialize would run the GUI twice per frame.
    if (!g.slotAdded) {
        g.slotAdded = true;
        FrameLoop::AddSlot(FrameSlot::Gui, [] { RunEvents(); });
    }
}

void Gui::Shutdown() {
    GuiState& g = G();
    if (!g.context) return;
    detail::SetGuiTexturesOnDevice(false);
    // The back-end keeps its data with the current context, so it must shut down before
    // DestroyContext. The font metrics are withdrawn first too, as they measure on the GUI's
    // atlas.
    if (g.deviceReady) ImGui_ImplOpenGL3_Shutdown();
    g.deviceReady = false;
    TextMesh::SetFontMetrics(nullptr);
    ImGui::DestroyContext(g.context);
    g.context = nullptr;
    g.deviceFontsMade = false;
    detail::ForgetAtlas();
}

bool Gui::IsInitialized() noexcept { return G().context != nullptr; }
GuiMode Gui::Mode() noexcept { return G().mode; }

// Must run before ImGui::NewFrame, since ImGui locks the font atlas until the frame ends.
void Gui::RebuildFontsIfNeeded() {
    GuiState& g = G();
    if (!g.context) return;
    const bool first = !detail::AtlasBuilt();
    const uint64_t before = first ? 0 : detail::AtlasVersion();
    detail::EnsureAtlas(true);
    // The first build needs no texture refresh, because the back-end makes its font texture from
    // the finished atlas at its first frame. Later, only a changed version leads to a new texture.
    if (first || detail::AtlasVersion() == before) return;
    // The back-end's texture shows the old atlas until it is made again.
    if (g.deviceReady && g.deviceFontsMade) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
}

bool Gui::AtlasSharesFontFiles() { return detail::AtlasSharesFontFiles(); }
int Gui::AtlasBuildCount() noexcept { return detail::AtlasBuildCount(); }

// Input passes come before Layout and Paint, so whatever a hook changes in response to a key or
// touch is already visible in the same frame's painting.
void Gui::RunEvents() {
    GuiState& g = G();
    if (!g.context) return;
    RebuildFontsIfNeeded();
    // The records are cleared here rather than after painting, so they stay readable until the
    // next run.
    g.passes.clear();
    g.images.clear();
    g.texts.clear();
    FeedIo();

    const float h = static_cast<float>(Screen::Height());
    for (const InputEvent& e : Input::FrameEvents()) {
        GuiEvent ev;
        const Vec2 top = screenspace::ToTopLeft(e.position, h);
        switch (e.kind) {
            case InputEventKind::KeyDown: ev.kind = GuiEventKind::KeyDown; break;
            case InputEventKind::KeyUp: ev.kind = GuiEventKind::KeyUp; break;
            case InputEventKind::MouseButtonDown: ev.kind = GuiEventKind::MouseDown; break;
            case InputEventKind::MouseButtonUp: ev.kind = GuiEventKind::MouseUp; break;
            case InputEventKind::MouseWheel: ev.kind = GuiEventKind::Scroll; break;
            case InputEventKind::Text: ev.kind = GuiEventKind::Text; break;
            // The first touch is the mouse's left button (Input does the same for its state).
            case InputEventKind::TouchDown:
                // The continue leaves the switch and skips this event without a pass. If finger 3
                // goes down and then finger 5, only finger 3 gives MouseDown; finger 5 lifting is
                // ignored, and finger 3 lifting gives MouseUp and frees the role. Finger numbers
                // must not be negative, since -1 means none.
                if (g.primaryFinger >= 0) continue;
                g.primaryFinger = e.finger;
                ev.kind = GuiEventKind::MouseDown;
                break;
            case InputEventKind::TouchUp:
            case InputEventKind::TouchCancel:
                if (g.primaryFinger != e.finger) continue;
                g.primaryFinger = -1;
                ev.kind = GuiEventKind::MouseUp;
                break;
            default: continue;
        }
        ev.key = e.key;
        ev.repeat = e.repeat;
        ev.button = e.button;
        ev.mousePosition = top;
        ev.delta = {0.0f, e.wheel};
        ev.text = e.text;
        RunPass(ev);
    }
    const Vec3 m = Input::MousePosition();
    const Vec2 mouseTop = screenspace::ToTopLeft({m.x, m.y}, h);
    // Like the input passes, this one runs outside an ImGui frame, so widgets must not touch ImGui
    // windows in it. Their IsPaintPass checks see to that.
    RunPass({.kind = GuiEventKind::Layout, .mousePosition = mouseTop});

    if (g.deviceReady) {
        // The back-end creates its missing device objects here, the font texture among them. From
        // now on RebuildFontsIfNeeded has to replace that texture when the atlas changes.
        ImGui_ImplOpenGL3_NewFrame();
        g.deviceFontsMade = true;
    }
    ImGui::NewFrame();
    // The retained UI and world text lie under the immediate GUI's window.
    detail::DrawRetainedUi(*ImGui::GetBackgroundDrawList());
    const ImGuiIO& io = ImGui::GetIO();
    // One undecorated window covers the whole display, so window and screen coordinates agree and
    // its draw list holds all widgets outside scroll views.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse |
                     ImGuiWindowFlags_NoMove);
    // Set only while the window is open. Together with the event kind it is what lets widgets use
    // ImGui's current window.
    g.painting = true;
    RunPass({.kind = GuiEventKind::Paint, .mousePosition = mouseTop});
    // A hook that threw inside a scroll view leaves it open.
    while (!g.scrolls.empty()) EndScrollView();
    g.painting = false;
    ImGui::End();
    ImGui::Render();
    if (g.deviceReady) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    detail::EndGuiTextureFrame();
    // An unbalanced PushMatrix in a hook thus cannot carry over into the next frame.
    g.matrices.assign(1, Mat4::Identity());
    // Extra passes raised after the phase see a layout event.
    g.current = {.kind = GuiEventKind::Layout, .mousePosition = mouseTop};
}

const GuiEvent& Gui::CurrentEvent() noexcept { return G().current; }
bool Gui::IsPaintPass() noexcept { return G().painting && G().current.kind == GuiEventKind::Paint; }

Color Gui::ContentColor() noexcept { return G().content; }
void Gui::SetContentColor(const Color& c) noexcept { G().content = c; }
Color Gui::BackgroundColor() noexcept { return G().background; }
void Gui::SetBackgroundColor(const Color& c) noexcept { G().background = c; }

void Gui::Panel(const Rect& rect, const Color& color) {
    if (!IsPaintPass()) return;
    const Rect r = Offset(rect);
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), ToImColor(color));
}

void Gui::Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!IsPaintPass()) return;
    // Panel receives the raw rect because it applies Offset itself; passing an offset rect would
    // add the scroll origin twice. The text below needs its own Offset call.
    if (style.drawBackground) Panel(rect, Mul(style.background, G().background));
    if (!text.empty()) DrawText(Offset(rect), text, style, G().content);
}

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!IsPaintPass() || text.empty()) return;
    DrawText(Offset(rect), text, style, G().content);
}

// Draws lines that were broken beforehand, so the layout must have been made for the width that
// this rect leaves after padding.
void Gui::Label(const Rect& rect, const GuiTextLayout& layout, const GuiStyle& style) {
    if (!IsPaintPass() || layout.Lines().empty()) return;
    const Rect r = Offset(rect);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    detail::TextLook look = LookFor(style);
    look.wrap = true;
    look.tint = G().content;
    const Vec2 origin{r.x + style.padding, r.y + style.padding};
    const Vec2 box{r.width - 2.0f * style.padding, r.height - 2.0f * style.padding};
    dl->PushClipRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), true);
    // Read back after the push, so these are the bounds of the visible part, already cut down by
    // an enclosing scroll view, and not simply the label's own rect.
    const ImVec2 clipMin = dl->GetClipRectMin(), clipMax = dl->GetClipRectMax();
    const int before = dl->VtxBuffer.Size;
    const int lines = detail::EmitLines(*dl, layout.Runs(), layout.Lines(), look, origin, box, clipMin.y, clipMax.y);
    G().texts.push_back({r, lines, dl->VtxBuffer.Size - before});
    dl->PopClipRect();
}

// Returns true in the Paint pass of the frame where the click completes, which for InvisibleButton
// is the release over the button. In other passes it returns false, so hooks can call it
// unconditionally.
bool Gui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    // ImGui asserts on an invisible button without size. Returning here also leaves idCounter as
    // it was, so an empty button takes no ID.
    if (!IsPaintPass() || rect.width <= 0.0f || rect.height <= 0.0f) return false;
    GuiState& g = G();
    const Rect r = Offset(rect);
    ImGui::SetCursorScreenPos(ImVec2(r.x, r.y));
    ImGui::PushID(g.idCounter++);
    const bool clicked = ImGui::InvisibleButton("##button", ImVec2(r.width, r.height));
    const bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    if (style.drawBackground) {
        Color bg = Mul(style.background, g.background);
        // Brightens the colour but keeps alpha: a channel of 0.5 becomes 0.65.
        if (hovered) bg = {bg.r * 1.3f, bg.g * 1.3f, bg.b * 1.3f, bg.a};
        ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), ToImColor(bg));
    }
    DrawText(r, text, style, g.content);
    return clicked;
}

// Returns the text after this frame's edits, which the caller passes in again next frame. The name
// identifies the field for ImGui, for focus and for lastText, so it must be unique among the
// fields on screen.
std::string Gui::TextField(std::string_view name, const Rect& rect, std::string_view text, const GuiStyle& style) {
    GuiState& g = G();
    if (!IsPaintPass() || rect.width <= 0.0f) return std::string(text);
    const Rect r = Offset(rect);
    std::string key(name);
    auto it = g.lastText.find(key);
    if (it == g.lastText.end()) it = g.lastText.emplace(key, std::string(text)).first;
    // The caller changed the text: an active field must take it over.
    std::string replacement;
    // lastText holds what the field returned last time, so any difference comes from the caller.
    // If it returned "ab" and now receives "cd", an active field is overwritten with "cd"; if it
    // receives "ab" again, the user's typing goes on undisturbed.
    const bool external = it->second != text;
    if (external) replacement.assign(text);

    ImGui::SetCursorScreenPos(ImVec2(r.x, r.y));
    ImGui::PushID(key.c_str());
    ImFont* font = FontFor(style);
    ImGui::PushFont(font);
    // Fonts are scaled from their atlas size: a style size of 16 on a font of size 32 gives 0.5.
    // The scale belongs to the window, so it is set back to 1 below, before other widgets draw.
    ImGui::SetWindowFontScale(LookFor(style).size / font->FontSize);
    ImGui::PushStyleColor(ImGuiCol_Text, ToImColor(Mul(style.textColor, g.content)));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, IM_COL32(0, 0, 0, 0));
    ImGui::SetNextItemWidth(r.width);
    // The focus call applies to the next widget, so nothing may come between it and InputText. A
    // request for a field that is not painted yet stays pending.
    if (g.focusRequest == name) {
        ImGui::SetKeyboardFocusHere();
        g.focusRequest.clear();
    }
    std::string buffer(text);
    ImGui::InputText("##field", &buffer, ImGuiInputTextFlags_CallbackAlways, TextFieldCallback,
                     external ? &replacement : nullptr);
    const bool active = ImGui::IsItemActive();
    ImGui::PopStyleColor(4);
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopFont();
    ImGui::PopID();
    if (active) g.focused = key;
    else if (g.focused == key) g.focused.clear();
    it->second = buffer;
    return buffer;
}

void Gui::FocusControl(std::string_view name) { G().focusRequest.assign(name); }
const std::string& Gui::FocusedControl() noexcept { return G().focused; }

// Opens a view and returns the scroll position to pass in next time. Each call needs a matching
// EndScrollView in the same pass, and rects in between are relative to the content.
Vec2 Gui::BeginScrollView(const Rect& rect, Vec2 scroll, const Rect& content) {
    GuiState& g = G();
    const Rect r = Offset(rect);
    ScrollFrame frame;
    if (!IsPaintPass()) {
        // Outside Paint there is no child window, so the origin is computed by hand. A view at
        // (10, 20) scrolled by (0, 30) with content starting at (0, 0) gives (10, -10), which
        // keeps event passes in line with what is painted.
        frame.origin = {r.x - scroll.x - content.x, r.y - scroll.y - content.y};
        g.scrolls.push_back(frame);
        return scroll;
    }
    ImGui::SetCursorScreenPos(ImVec2(r.x, r.y));
    ImGui::PushID(g.idCounter++);
    const ImGuiID id = ImGui::GetID("##scroll");
    auto last = g.lastScroll.find(id);
    // The scroll is forced only when the caller passes something other than what was returned
    // last. Forcing it each frame would cancel scrolling that ImGui is about to apply from the
    // wheel or the scroll bar.
    if (last == g.lastScroll.end() || last->second != scroll) ImGui::SetNextWindowScroll(ImVec2(scroll.x, scroll.y));
    // This pass's extent bounds the scroll at once (not last frame's, when the content grew).
    ImGui::SetNextWindowContentSize(ImVec2(std::max(content.width, 0.0f), std::max(content.height, 0.0f)));
    ImGui::BeginChild(id, ImVec2(r.width, r.height), false, ImGuiWindowFlags_NoBackground);
    // Read after BeginChild, which applies and clamps the scroll, so the caller gets the position
    // really in use.
    const Vec2 now{ImGui::GetScrollX(), ImGui::GetScrollY()};
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // The cursor position already includes the scroll. Subtracting the content's own start gives
    // the place of content (0, 0), even for content that does not begin there.
    frame.origin = {origin.x - content.x, origin.y - content.y};
    frame.id = id;
    frame.painted = true;
    g.scrolls.push_back(frame);
    // The content's extent, so the view knows how far it can scroll.
    ImGui::Dummy(ImVec2(std::max(content.width, 0.0f), std::max(content.height, 0.0f)));
    g.lastScroll[id] = now;
    return now;
}

void Gui::EndScrollView() {
    GuiState& g = G();
    // A surplus call is harmless here, which also lets RunEvents close leftover views by calling
    // this until the stack is empty.
    if (g.scrolls.empty()) return;
    const ScrollFrame frame = g.scrolls.back();
    g.scrolls.pop_back();
    if (!frame.painted) return;
    // Closes in the reverse order of BeginScrollView, where PushID came before BeginChild.
    ImGui::EndChild();
    ImGui::PopID();
}

float Gui::MeasureHeight(std::string_view text, float width, const GuiStyle& style) {
    if (!G().context) return 0.0f;
    detail::TextLook look = LookFor(style);
    look.wrap = true;
    // Text wraps inside the padding, and the padding is added back to the height. With width 100
    // and padding 4 it wraps at 92, and a block 40 high gives 48.
    return detail::MeasureTextBlock(text, look, width - 2.0f * style.padding).y + 2.0f * style.padding;
}

// Measures without wrapping and without padding, so a caller sizing a box must add twice the
// style's padding itself.
Vec2 Gui::MeasureText(std::string_view text, const GuiStyle& style) {
    if (!G().context) return {};
    detail::TextLook look = LookFor(style);
    look.wrap = false;
    return detail::MeasureTextBlock(text, look, 0.0f);
}

// Copies the top entry, so later multiplications build on the current matrix and PopMatrix brings
// back the state before them. DrawTexture is the widget that applies it; panels, text and buttons
// ignore it.
void Gui::PushMatrix() { G().matrices.push_back(G().matrices.back()); }
void Gui::MultiplyMatrix(const Mat4& m) { G().matrices.back() = G().matrices.back() * m; }
void Gui::PopMatrix() {
    // The bottom entry stays, so a surplus pop leaves a valid matrix.
    if (G().matrices.size() > 1) G().matrices.pop_back();
}
Mat4 Gui::Matrix() noexcept { return G().matrices.back(); }

void Gui::DrawTexture(const Rect& rect, const Texture* texture, const Rect& source, const Vec4& borders, const Color& color,
                      const Material* material) {
    if (!IsPaintPass()) return;
    const Rect r = Offset(rect);
    const Mat4 m = Matrix();
    // Recorded before the early return, so DrawnImages also lists images without a texture or with
    // an empty rect.
    G().images.push_back({r, texture, source, borders, color, material, m});
    if (!texture || r.width == 0.0f || r.height == 0.0f) return;
    // Corners through the GUI matrix; the source is in texture coordinates, v up.
    auto at = [&](float x, float y) {
        const Vec3 p = m.MulAffine({x, y, 0.0f});
        return ImVec2(p.x, p.y);
    };
    // Screen y grows downwards but v grows upwards, so the top corners take source.y +
    // source.height. For a source of (0, 0, 1, 1), the top-left corner gets (0, 1) and the
    // bottom-left gets (0, 0).
    ImGui::GetWindowDrawList()->AddImageQuad(
        detail::GuiTextureId(*texture), at(r.x, r.y), at(r.x + r.width, r.y), at(r.x + r.width, r.y + r.height),
        at(r.x, r.y + r.height), ImVec2(source.x, source.y + source.height),
        ImVec2(source.x + source.width, source.y + source.height), ImVec2(source.x + source.width, source.y),
        ImVec2(source.x, source.y), ToImColor(color));
}

// The spans here and below point into live vectors, so they must not be kept across the next
// RunEvents, nor across a draw call that adds a record.
std::span<const GuiImageRecord> Gui::DrawnImages() noexcept { return G().images; }
std::span<const GuiTextRecord> Gui::DrawnTexts() noexcept { return G().texts; }

bool Gui::HasGlyph(char32_t codePoint) {
    // Code points above 0xFFFF are refused before the cast, which could otherwise cut them down to
    // a different character where ImWchar has 16 bits.
    if (!G().context || codePoint > 0xFFFF) return false;
    const ImFont* font = detail::AtlasFont(FontFace::Sans, false, false);
    return font && font->FindGlyphNoFallback(static_cast<ImWchar>(codePoint)) != nullptr;
}

std::span<const GuiEventKind> Gui::PassesThisFrame() noexcept { return G().passes; }

}  // namespace engine
