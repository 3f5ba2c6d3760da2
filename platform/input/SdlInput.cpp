/*
 * Feeds SDL's events to Input and carries cursor changes back to SDL. Install registers Poll as an
 * input source; a latch then calls Poll, which drains SDL's queue and pushes translated events
 * that take effect in that same latch. Keys and buttons are mapped to the engine's numbers, and
 * positions become screen pixels with a bottom-left origin. Quit and resize events bypass Input
 * and go to FrameLoop and Screen.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <array>

#include "platform/input/Input.h"
#include "platform/input/ScreenSpace.h"
#include "platform/render/Screen.h"
#include "platform/scene/FrameLoop.h"

namespace engine {
namespace {

// The token of the source that Install added. 0 means not installed, which works because Input's
// tokens start at 1.
int g_token = 0;

// The one table from SDL keys to ours.
Key Translate(SDL_Keycode k) {
    // Runs that are consecutive on both sides are mapped by offset: SDLK_e is 4 past SDLK_a, so it
    // gives 97 + 4 = 101, Key::E.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    // SDL numbers F13 and up in a block apart from F1 to F12, hence the second range. SDLK_F14
    // gives 294 + 1 = 295.
    if (k >= SDLK_F13 && k <= SDLK_F15) return static_cast<Key>(static_cast<int>(Key::F13) + (k - SDLK_F13));
    // SDL places keypad 0 after keypad 9, so only 1 to 9 run in the same order as ours; 0 has its
    // own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_CLEAR: return Key::Clear;
        case SDLK_RETURN: return Key::Return;
        case SDLK_PAUSE: return Key::Pause;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_QUOTE: return Key::Quote;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_LEFTBRACKET: return Key::LeftBracket;
        case SDLK_BACKSLASH: return Key::Backslash;
        case SDLK_RIGHTBRACKET: return Key::RightBracket;
        case SDLK_BACKQUOTE: return Key::BackQuote;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_KP_0: return Key::Keypad0;
        case SDLK_KP_PERIOD: return Key::KeypadPeriod;
        case SDLK_KP_DIVIDE: return Key::KeypadDivide;
        case SDLK_KP_MULTIPLY: return Key::KeypadMultiply;
        case SDLK_KP_MINUS: return Key::KeypadMinus;
        case SDLK_KP_PLUS: return Key::KeypadPlus;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_KP_EQUALS: return Key::KeypadEquals;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_NUMLOCKCLEAR: return Key::Numlock;
        case SDLK_CAPSLOCK: return Key::CapsLock;
        case SDLK_SCROLLLOCK: return Key::ScrollLock;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_LALT: return Key::LeftAlt;
        // SDL's GUI keys are both the Command and the Windows keys.
        case SDLK_RGUI: return Key::RightCommand;
        case SDLK_LGUI: return Key::LeftCommand;
        case SDLK_MODE: return Key::AltGr;
        case SDLK_HELP: return Key::Help;
        case SDLK_PRINTSCREEN: return Key::Print;
        case SDLK_SYSREQ: return Key::SysReq;
        case SDLK_MENU: return Key::Menu;
        // Keys with no counterpart become Key::None, which PushKey drops.
        default: return Key::None;
    }
}

// SDL numbers left, middle and right 1, 2 and 3, while Input has right before middle, so
// subtracting 1 would swap those two. Other buttons give -1, which Poll drops.
int Button(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Presses and releases both pass through here, so a twin Windows key is let go together with its
// Command key.
void PushKey(InputEventKind kind, Key key, bool repeat) {
    if (key == Key::None) return;
    Input::Push({.kind = kind, .key = key, .repeat = repeat});
    // The Windows keys are SDL's GUI keys too.
    if (key == Key::LeftCommand) Input::Push({.kind = kind, .key = Key::LeftWindows, .repeat = repeat});
    if (key == Key::RightCommand) Input::Push({.kind = kind, .key = Key::RightWindows, .repeat = repeat});
}

// Runs inside Input::Latch before the queue is applied, so Input queries made here still give the
// previous frame's state.
void Poll() {
    SDL_Event e;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    SDL_Window* window = nullptr;
    int winW = 0, winH = 0;
    // Mouse coordinates are in window points; the screen is in drawable pixels.
    auto scaleX = [&](float x) { return winW > 0 ? x * w / static_cast<float>(winW) : x; };
    // With a window 600 points tall and a screen of 1200 pixels, y = 150 becomes 300, which
    // FromTopLeft flips to 1200 - 300 = 900. While the window size is unknown the value passes
    // unscaled, which also avoids dividing by zero.
    auto scaleY = [&](float y) { return winH > 0 ? y * h / static_cast<float>(winH) : y; };
    while (SDL_PollEvent(&e)) {
        // The lookup waits for an event; once a window is found, its size serves for the rest of
        // this poll. The current GL window stands in when the id matches none.
        if (!window) {
            window = SDL_GetWindowFromID(e.window.windowID);
            if (!window) window = SDL_GL_GetCurrentWindow();
            if (window) SDL_GetWindowSize(window, &winW, &winH);
        }
        switch (e.type) {
            // Only asks for the quit; the loop goes on to drain the remaining events.
            case SDL_QUIT: FrameLoop::RequestQuit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int dw = 0, dh = 0;
                    if (SDL_Window* win = SDL_GetWindowFromID(e.window.windowID)) {
                        // On high-density displays the drawable is larger than the window's size
                        // in points, and Screen works in drawable pixels.
                        SDL_GL_GetDrawableSize(win, &dw, &dh);
                        Screen::SetSize(dw, dh);
                    }
                }
                break;
            // Repeats are pushed with their flag set. Apply ignores them for a held key, but
            // readers of FrameEvents still see them.
            case SDL_KEYDOWN: PushKey(InputEventKind::KeyDown, Translate(e.key.keysym.sym), e.key.repeat != 0); break;
            case SDL_KEYUP: PushKey(InputEventKind::KeyUp, Translate(e.key.keysym.sym), false); break;
            // The text is copied into the event's own string, since e is overwritten by the next
            // SDL_PollEvent.
            case SDL_TEXTINPUT: Input::Push({.kind = InputEventKind::Text, .text = e.text.text}); break;
            case SDL_MOUSEMOTION:
                // SDL also makes mouse events out of touches. Input already drives the mouse from
                // the primary finger, so taking these too would handle one finger twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // The position is scaled and flipped, while the delta carries raw motion and is
                // only flipped: yrel = 5, a move down, becomes -5.
                Input::Push({.kind = InputEventKind::MouseMove,
                             .position = screenspace::FromTopLeft(scaleX(static_cast<float>(e.motion.x)),
                                                                  scaleY(static_cast<float>(e.motion.y)), h),
                             .delta = screenspace::MotionFromTopLeft(static_cast<float>(e.motion.xrel),
                                                                     static_cast<float>(e.motion.yrel))});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const int b = Button(e.button.button);
                if (b < 0) break;
                // Apply uses only the button number; the position is there for readers of
                // FrameEvents.
                Input::Push({.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MouseButtonDown : InputEventKind::MouseButtonUp,
                             .button = b,
                             .position = screenspace::FromTopLeft(scaleX(static_cast<float>(e.button.x)),
                                                                  scaleY(static_cast<float>(e.button.y)), h)});
                break;
            }
            case SDL_MOUSEWHEEL: {
                // A flipped wheel reports the opposite sign, so negating it keeps positive as away
                // from the user: y = -1 when flipped gives 1.
                const float notches = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                // This is the position as of the last latch; moves pushed earlier in this poll are
                // still queued.
                const Vec3 m = Input::MousePosition();
                Input::Push({.kind = InputEventKind::MouseWheel, .position = {m.x, m.y}, .wheel = notches});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const InputEventKind kind = e.type == SDL_FINGERDOWN   ? InputEventKind::TouchDown
                                            : e.type == SDL_FINGERUP ? InputEventKind::TouchUp
                                                                     : InputEventKind::TouchMove;
                // Finger coordinates are fractions of the window, so they need no point scaling:
                // (0.25, 0.25) on a 1600 x 1200 screen is (400, 900).
                Input::Push({.kind = kind, .position = screenspace::FromNormalisedTopLeft(e.tfinger.x, e.tfinger.y, w, h),
                             .finger = static_cast<int64_t>(e.tfinger.fingerId)});
                break;
            }
            default: break;
        }
    }
}

}  // namespace

void SdlInput::Install() {
    if (g_token) return;
    // Poll is called from the latch, so the latch must be in the frame loop for events to arrive.
    Input::Install();
    g_token = Input::AddSource(Poll);
    // Runs at later cursor changes. Relative mode keeps motion coming while the cursor is locked,
    // and a locked cursor is hidden even when visible is true.
    Input::SetCursorHandler([](bool locked, bool visible) {
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
        SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
    });
    // SDL sends SDL_TEXTINPUT, the source of InputString here, only while text input is on.
    SDL_StartTextInput();
}

void SdlInput::Uninstall() {
    if (!g_token) return;
    Input::RemoveSource(g_token);
    // Later cursor changes are still recorded in Input but no longer reach SDL.
    Input::SetCursorHandler(nullptr);
    // Lets a later Install register again.
    g_token = 0;
}

}  // namespace engine
