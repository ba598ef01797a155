#include "runtime/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace Engine::Runtime {
namespace {

void RequestContext(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// SDL's X11 video opens an input method as it starts, and the input method reads the locale's
// whole table of compose sequences: thousands of lines, a good share of the window's start. The
// game reads keys and never typed text, so while the video starts the table is an empty one,
// unless the player named one of their own; it is put back at once, so that nothing started
// later (the browser for a link) goes without.
class NoComposeTableWhileStarting {
  public:
    NoComposeTableWhileStarting() : set_(std::getenv(kVariable) == nullptr) {
        if (set_)
            setenv(kVariable, "/dev/null", 0);
    }
    ~NoComposeTableWhileStarting() {
        if (set_)
            unsetenv(kVariable);
    }
    NoComposeTableWhileStarting(const NoComposeTableWhileStarting&) = delete;
    NoComposeTableWhileStarting& operator=(const NoComposeTableWhileStarting&) = delete;

  private:
    static constexpr const char* kVariable = "XCOMPOSEFILE";
    bool set_;
};

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Touches arrive as touches and the mouse as the mouse; neither is dressed up as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    {
        NoComposeTableWhileStarting noCompose;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return nullptr;
        }
    }
    std::unique_ptr<Window> window(new Window());
    window->gles_ = options.gles;
    RequestContext(options.gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->fullscreen_ = options.fullscreen;
    window->window_ = SDL_CreateWindow("Zelqor Bus", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error =
            std::string(options.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") +
            SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    window->SetVsync(true);
    return window;
}

Window::~Window() {
    if (context_)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

PixelSize Window::DrawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::SetVsync(bool on) {
    const bool accepted = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    if (accepted)
        vsync_ = on;
    return accepted;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

std::string Window::Describe() const {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

}  // namespace Engine::Runtime
