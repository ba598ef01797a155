#include "runtime/runtime.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/core/log.h"
#include "runtime/demo/demo_scene.h"
#include "runtime/frame_pacer.h"
#include "runtime/frame_stats.h"
#include "runtime/input/key_map.h"
#include "runtime/input/pointer_router.h"
#include "runtime/presenter.h"
#include "runtime/screenshot.h"
#include "runtime/window.h"

namespace Engine::Runtime {
namespace {

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

class Session {
  public:
    Session(World& world, const WindowOptions& options) : world_(world), options_(options) {}
    ~Session() {
        if (module_)
            module_->Detach();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    int Run();

  private:
    bool Open();
    // Handles what is pending; false once the player closed the window.
    bool PollEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandlePointer(const SDL_Event& event);
    // Window points (mouse) or 0..1 (fingers) to framebuffer pixels.
    Vec2 FromWindowPoints(float x, float y) const;
    void SetPaused(bool paused);
    void UpdateResolution();
    bool WriteScreenshot();

    World& world_;
    WindowOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Presenter> presenter_;
    PresentModule* module_ = nullptr;
    PointerRouter pointers_{world_};
    FramePacer pacer_;
    FrameStats stats_;
    bool paused_ = false;
    bool minimised_ = false;
    bool focusLost_ = false;
};

bool Session::Open() {
    std::string error;
    window_ = Window::Open(options_, error);
    if (!window_) {
        Log::Error(error);
        return false;
    }
    Log::Info("Window " + std::to_string(options_.width) + "x" + std::to_string(options_.height) +
              " on " + window_->Describe());
    auto font = Font::Load(kDefaultFontPath, error);
    if (!font) {
        Log::Error(error);
        return false;
    }
    presenter_ =
        std::make_unique<Presenter>(*window_, std::make_unique<FontCache>(std::move(font)));
    if (!presenter_->Create(error)) {
        Log::Error("The renderer cannot start: " + error);
        return false;
    }
    module_ = &world_.AddModule<PresentModule>(presenter_.get());
    UpdateResolution();
    // Until the game registers its scenes, the window shows the demo town.
    if (world_.Scenes().Count() == 0) {
        RegisterDemoScene(world_);
        world_.Scenes().LoadSceneNow(kDemoSceneName);
    }
    return true;
}

void Session::UpdateResolution() {
    const PixelSize size = window_->DrawableSize();
    world_.App().SetResolution({size.width, size.height});
}

Vec2 Session::FromWindowPoints(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->Handle(), &w, &h);
    const PixelSize drawable = window_->DrawableSize();
    return {x * static_cast<float>(drawable.width) / static_cast<float>(std::max(1, w)),
            y * static_cast<float>(drawable.height) / static_cast<float>(std::max(1, h))};
}

void Session::HandlePointer(const SDL_Event& event) {
    const PixelSize size = window_->DrawableSize();
    pointers_.SetWindowHeight(static_cast<float>(size.height));
    auto finger = [&](const SDL_TouchFingerEvent& f) {
        return Vec2{f.x * static_cast<float>(size.width), f.y * static_cast<float>(size.height)};
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            pointers_.MouseMove(FromWindowPoints(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT)
                break;
            pointers_.MouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                                  FromWindowPoints(float(event.button.x), float(event.button.y)));
            break;
        case SDL_FINGERDOWN:
            pointers_.FingerDown(event.tfinger.fingerId, finger(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            pointers_.FingerMove(event.tfinger.fingerId, finger(event.tfinger));
            break;
        case SDL_FINGERUP:
            pointers_.FingerUp(event.tfinger.fingerId, finger(event.tfinger));
            break;
        default:
            break;
    }
}

void Session::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    world_.SendApplicationPause(paused);
    if (!paused)
        pacer_.Reset();
}

void Session::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateResolution();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost_ = false;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            pointers_.MouseLeft();
            break;
        default:
            break;
    }
}

void Session::HandleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat)
        return;
    const bool down = event.type == SDL_KEYDOWN;
    if (down && event.keysym.sym == SDLK_F11)
        window_->ToggleFullscreen();
    if (auto key = MapKey(event.keysym.sym))
        world_.Input().SetKey(*key, down);
}

bool Session::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                minimised_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                minimised_ = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                HandleKey(event.key);
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                HandlePointer(event);
                break;
            default:
                break;
        }
    }
    SetPaused(minimised_ || focusLost_);
    return true;
}

bool Session::WriteScreenshot() {
    const PixelSize size = window_->DrawableSize();
    std::string error;
    if (!WritePng(ReadFramebuffer(size.width, size.height), options_.screenshotPath, error)) {
        Log::Error(error);
        return false;
    }
    Log::Info("Screenshot written to " + options_.screenshotPath);
    return true;
}

int Session::Run() {
    if (!Open())
        return window_ ? 1 : kNoDisplayExitCode;
    const bool fixedFrames = !options_.screenshotPath.empty();
    if (fixedFrames && !options_.frames)
        options_.frames = 60;
    long frame = 0;
    int exitCode = 0;
    while (!world_.App().QuitRequested()) {
        if (!PollEvents())
            break;
        if (paused_) {
            // Nothing moves and nothing is drawn in the background; wait for the player.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        const double start = Now();
        const double duration = fixedFrames ? 1.0 / 60.0 : pacer_.BeginFrame(start);
        world_.Step(static_cast<float>(duration), static_cast<float>(duration));
        const double stepped = Now();
        ++frame;
        const bool last = options_.frames && frame >= *options_.frames;
        if (last && fixedFrames && !WriteScreenshot())
            exitCode = 1;
        window_->Swap();
        const double renderMs = presenter_->LastRenderMilliseconds();
        stats_.Add({(Now() - start) * 1000.0, (stepped - start) * 1000.0 - renderMs, renderMs});
        if (last)
            break;
        if (const double wait = pacer_.WaitBeforeNext(start, Now()); wait > 0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    world_.SendApplicationQuit();
    if (options_.stats)
        std::printf("%s\n", stats_.Report().c_str());
    return exitCode;
}

}  // namespace

int RunWindowed(World& world, const WindowOptions& options) {
    Session session(world, options);
    return session.Run();
}

}  // namespace Engine::Runtime
