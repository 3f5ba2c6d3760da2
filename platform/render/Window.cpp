/*
 * Opens an SDL window with an OpenGL context, connects it to the screen and the render phase, and
 * reads its image back. Open builds the parts in order and undoes the earlier ones when a later
 * one fails. While the window is open, Screen sends mode queries and requests to the three
 * functions here, and Apply reports the resulting size back to it. Close takes the parts down,
 * renderer first. They share one static state, in which a null window pointer means closed.
 */
#include "platform/render/Window.h"

#include <GL/glew.h>
#include <SDL.h>
#include <stb_image_write.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Rendering.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// Window and context are set together by Open and cleared together by Close. `noDisplay` remembers
// that the latest Open found no usable display; HasDisplay then answers false whatever the
// environment says.
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool noDisplay = false;
};

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

WindowState& W() {
    static WindowState w;
    return w;
}

// SDL reports errors as negative numbers: a bad display index falls back to display 0, and a
// negative mode count skips the loop and gives an empty list.
std::vector<Resolution> DisplayModes() {
    std::vector<Resolution> out;
    const int display = W().window ? SDL_GetWindowDisplayIndex(W().window) : 0;
    const int n = SDL_GetNumDisplayModes(display < 0 ? 0 : display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display < 0 ? 0 : display, i, &m) == 0) out.push_back({m.w, m.h, m.refresh_rate});
    }
    return out;
}

// Starts from the stored size, so there is an answer without a window too; the rate stays 0 when
// SDL cannot tell it.
Resolution Current() {
    int w = Screen::Width(), h = Screen::Height();
    int hz = 0;
    if (W().window) {
        SDL_GL_GetDrawableSize(W().window, &w, &h);
        SDL_DisplayMode m{};
        if (SDL_GetWindowDisplayMode(W().window, &m) == 0) hz = m.refresh_rate;
    }
    return {w, h, hz};
}

void Apply(const Resolution& r, FullScreenMode mode) {
    SDL_Window* win = W().window;
    if (!win) return;
    if (mode == FullScreenMode::ExclusiveFullScreen) {
        SDL_DisplayMode want{};
        want.w = r.width;
        want.h = r.height;
        want.refresh_rate = r.refreshRate;
        SDL_DisplayMode got{};
        // The mode is set before the switch because SDL uses the window's display mode when it
        // enters exclusive full screen. If no close mode is found, the switch still happens with
        // the mode the window already had.
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(win), &want, &got)) SDL_SetWindowDisplayMode(win, &got);
        SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN);
    } else if (mode == FullScreenMode::FullScreenWindow) {
        SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(win, 0);
        SDL_SetWindowSize(win, r.width, r.height);
        if (mode == FullScreenMode::MaximizedWindow) SDL_MaximizeWindow(win);
    }
    // SDL may grant another size than asked, and on high-density displays the drawable can have
    // more pixels than the window, so the size is measured again.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(win, &w, &h);
    Screen::SetSize(w, h);
}

}  // namespace

bool Window::HasDisplay() {
    if (W().noDisplay) return false;
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

bool Window::Open(const WindowOptions& options) {
    if (W().window) return true;
    // Cleared so that an earlier failure does not decide this attempt: HasDisplay would return
    // false at once.
    W().noDisplay = false;
    if (!HasDisplay()) {
        W().noDisplay = true;
        Log::Error("No display for the game window: neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        W().noDisplay = true;
        Log::Error(std::string("No display for the game window: ") + SDL_GetError());
        return false;
    }
    // Without a reachable server SDL may fall back to a driver that shows nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string chosen = driver ? driver : "";
    if ((chosen == "offscreen" || chosen == "dummy") && !EnvSet("SDL_VIDEODRIVER")) {
        W().noDisplay = true;
        Log::Error("No display for the game window: SDL found only its " + chosen + " driver");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Touches arrive as touches only; a mouse may act as a touch when the hint asks for it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* win = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                       options.height, flags);
    if (!win) {
        Log::Error(std::string("The game window could not open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
        Log::Error(std::string("No OpenGL 3.3 context: ") + SDL_GetError());
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GL_MakeCurrent(win, ctx);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // Core contexts lack the old extension string that GLEW relies on; this flag makes it load the
    // functions anyway.
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // GLEW may report a missing GLX extension string under some servers; GL still works.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        Log::Error(std::string("OpenGL functions could not be loaded: ") +
                   reinterpret_cast<const char*>(glewGetErrorString(glew)));
        SDL_GL_DeleteContext(ctx);
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // glewInit can leave an error behind in a core context; it is drained so that later error
    // checks do not see it.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Stored before the renderer is made, because Close does nothing while the window pointer is
    // null and has to undo all this if the renderer fails.
    W().window = win;
    W().context = ctx;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(win, &w, &h);
    Screen::SetSize(w, h);
    Screen::InstallBackend({DisplayModes, Current, Apply});
    auto renderer = detail::MakeGlRenderer();
    if (!renderer) {
        Close();
        return false;
    }
    Rendering::SetBackend(std::move(renderer));
    Rendering::Install();
    return true;
}

void Window::Close() {
    WindowState& w = W();
    if (!w.window) return;
    // The GL renderer frees its objects while the context is still current.
    Rendering::SetBackend(nullptr);
    Screen::RemoveBackend();
    SDL_GL_DeleteContext(w.context);
    SDL_DestroyWindow(w.window);
    w = {};
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // A zero mask means no other SDL subsystem is still in use, so SDL as a whole can shut down.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

bool Window::IsOpen() noexcept { return W().window != nullptr; }

// After the swap the back buffer's content is undefined, so pixels must be read before this call.
void Window::Present() {
    if (W().window) SDL_GL_SwapWindow(W().window);
}

std::vector<uint8_t> Window::ReadPixels(int& width, int& height) {
    width = height = 0;
    std::vector<uint8_t> out;
    if (!W().window) return out;
    SDL_GL_GetDrawableSize(W().window, &width, &height);
    if (width <= 0 || height <= 0) return out;
    const size_t row = static_cast<size_t>(width) * 4u;
    out.resize(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL rows run bottom to top.
    std::vector<uint8_t> line(row);
    // Swaps rows from the outside in; with height 5 that is 0 with 4 and 1 with 3, and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = out.data() + static_cast<size_t>(y) * row;
        uint8_t* b = out.data() + static_cast<size_t>(height - 1 - y) * row;
        std::copy(a, a + row, line.data());
        std::copy(b, b + row, a);
        std::copy(line.data(), line.data() + row, b);
    }
    return out;
}

bool Window::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    const std::vector<uint8_t> px = ReadPixels(w, h);
    if (px.empty()) {
        Log::Error("No window to take a screenshot of");
        return false;
    }
    // Encoded in memory, then written with every write, the sync and the close checked, so
    // that a full device or a lost file is reported rather than "saved".
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 4, px.data(), w * 4)) {
        Log::Error("Could not encode the screenshot '" + path + "'");
        return false;
    }
    const int fd = files::OpenForWriting(path, false);
    if (fd < 0) {
        Log::Error("Could not write the screenshot '" + path + "': " + files::ErrorText(errno));
        return false;
    }
    bool ok = files::WriteAll(fd, png);
    // A device that cannot sync (EINVAL) has nothing to flush.
    ok = ok && (::fsync(fd) == 0 || errno == EINVAL);
    // Taken before close, which may overwrite errno. The descriptor is closed even after a
    // failure, but an error from close counts only if nothing failed earlier.
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Log::Error("Could not write the screenshot '" + path + "': " + files::ErrorText(error));
        return false;
    }
    return true;
}

}  // namespace engine
