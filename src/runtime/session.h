// One run of the windowed game: the window with its renderer, sound and input devices around a
// world. RunWindowed drives it frame by frame until the player quits; benchmarks drive it
// themselves.
#pragma once

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "runtime/frame_pacer.h"
#include "runtime/frame_stats.h"
#include "runtime/gl/pass_clock.h"
#include "runtime/input/drive_controls.h"
#include "runtime/input/pointer_router.h"
#include "runtime/input/rumble_feel.h"
#include "runtime/options.h"
#include "runtime/settings.h"

union SDL_Event;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;

namespace Engine::Runtime {

class Window;
class Presenter;
class PresentModule;
class SdlAudioOutput;
class Gamepads;
class TouchControls;
struct SceneDrawCounts;

class WindowedSession {
  public:
    WindowedSession(World& world, const WindowOptions& options);
    ~WindowedSession();
    WindowedSession(const WindowedSession&) = delete;
    WindowedSession& operator=(const WindowedSession&) = delete;

    // Opens the window, the renderer, sound and input, chooses the saved-game store and loads
    // the first registered scene (or the one the options name). False when that fails;
    // NoDisplay() tells whether there was no display at all.
    bool Open();
    bool NoDisplay() const { return window_ == nullptr; }

    // One frame of the given length: pending events, settings, the driver's controls, the
    // world's step (which draws), a screenshot when a path is given, and the swap. False once
    // the player closed the window; while the game is in the background it waits instead and
    // draws nothing.
    bool Frame(double seconds, const std::string& screenshotPath = {});
    // The whole game: frames with real time until the player quits or the requested frames are
    // done (with a screenshot: at a fixed 1/60 s each). Returns the exit code.
    int Run();

    // A frame that only clears the window and swaps: the least any frame costs on this display.
    void ClearAndSwap();
    // Times each pass of the frames that follow (waiting for the GL after each, which costs
    // some of the overlap between passes); for benchmarks.
    void SetPassTiming(bool on) { passes_.SetEnabled(on); }
    const PassTimes& LastPasses() const { return passes_.Frame(); }
    // What the renderer drew in the last frame.
    const SceneDrawCounts& LastCounts() const;
    // Off, the 3D view stays at the quality's render scale instead of shrinking to hold the
    // frame cap; for benchmarks that compare like with like.
    void SetDynamicRenderScale(bool on);
    float RenderScaleInUse() const;
    // Off, the frames that follow show the 3D views without the interface; for the benchmark
    // that weighs what the interface adds to a frame.
    void SetInterfaceShown(bool shown);

    bool WriteScreenshot(const std::string& path);
    const FrameStats& Stats() const { return stats_; }
    // The last frame's figures.
    const FrameSample& LastSample() const { return last_; }
    World& GetWorld() { return world_; }

  private:
    bool PollEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandlePointer(const SDL_Event& event);
    // Window points (mouse) to framebuffer pixels.
    Vec2 FromWindowPoints(float x, float y) const;
    void SetPaused(bool paused);
    void UpdateResolution();
    void ApplySettings();
    void PressScriptedKeys(long frame);
    // The driver's controls to the vehicle, the engine's sound and the touch controls.
    void Drive(float frameSeconds);

    World& world_;
    WindowOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Presenter> presenter_;
    PresentModule* module_ = nullptr;
    SdlAudioOutput* audio_ = nullptr;
    std::unique_ptr<Gamepads> gamepads_;
    TouchControls* touch_ = nullptr;
    PointerRouter pointers_{world_};
    DriveControls drive_;
    RumbleFeel rumble_;
    float lastSpeedKmh_ = 0;
    Settings settings_;
    FramePacer pacer_;
    FrameStats stats_;
    FrameSample last_;
    PassClock passes_;
    long frames_ = 0;
    bool screenshotFailed_ = false;
    bool screenshotWritten_ = false;
    bool vsyncAsked_ = true;
    bool vsyncHolds_ = false;
    // The time the frame cap (or the display, where vsync holds) allows a frame; 0 for none.
    double frameBudgetMs_ = 0;
    bool paused_ = false;
    bool minimised_ = false;
    bool focusLost_ = false;
};

}  // namespace Engine::Runtime
