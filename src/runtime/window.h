// The SDL2 window with its OpenGL 3.3 core (or OpenGL ES 3.0) context.
#pragma once

#include <memory>
#include <string>

#include "runtime/options.h"

struct SDL_Window;

namespace Engine::Runtime {

struct PixelSize {
    int width = 0;
    int height = 0;
};

class Window {
  public:
    // Initialises SDL's video, opens the window and makes its context current. Returns null and
    // sets error when there is no display or no suitable context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    bool IsGles() const { return gles_; }
    // The size of the framebuffer in pixels (larger than the window's on high-density screens).
    PixelSize DrawableSize() const;
    void ToggleFullscreen();
    // Whether the driver accepted the swap interval; under some X servers turning vsync off is
    // refused, which is harmless.
    bool SetVsync(bool on);
    bool VsyncOn() const { return vsync_; }
    void Swap();
    // The renderer and version strings of the context, for the log.
    std::string Describe() const;

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace Engine::Runtime
