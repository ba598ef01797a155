#include "runtime/session.h"

#include "platform/audio/music_track.h"
#include "runtime/runtime.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "runtime/audio/sdl_audio_output.h"
#include "runtime/drive_link.h"
#include "runtime/frame_pacer.h"
#include "runtime/frame_stats.h"
#include "runtime/input/drive_controls.h"
#include "runtime/input/gamepads.h"
#include "runtime/input/key_map.h"
#include "runtime/input/pointer_router.h"
#include "runtime/player_folder.h"
#include "runtime/presenter.h"
#include "runtime/screenshot.h"
#include "runtime/settings.h"
#include "runtime/settings_panel.h"
#include "runtime/touch/touch_controls.h"
#include "runtime/window.h"

namespace Engine::Runtime {
namespace {

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The game's saves go to the player's own data folder unless the application chose a store.
void UseUserPreferences() {
    if (!Prefs::Store().Path().empty())
        return;
    std::string error;
    const std::filesystem::path folder = PlayerDataFolder(error);
    if (folder.empty()) {
        Log::Warning("No folder for saved games (" + error +
                     "); progress is kept until the game closes");
        return;
    }
    Prefs::Use(PreferenceStore::OpenFile(folder / kPreferencesFileName));
}

}  // namespace

WindowedSession::WindowedSession(World& world, const WindowOptions& options)
    : world_(world), options_(options) {}

WindowedSession::~WindowedSession() {
    if (module_)
        module_->Detach();
    if (audio_)
        audio_->Close();
}

bool WindowedSession::Open() {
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
    presenter_->SetPassClock(&passes_);
    // A screenshot's frames come out the same every time only if each text is drawn with its
    // own atlas from its first frame, and the 3D view keeps the quality's own scale rather than
    // one that follows how fast this machine happens to draw.
    presenter_->SetBakeAhead(options_.screenshotPath.empty());
    presenter_->SetDynamicScale(options_.screenshotPath.empty());
    module_ = &world_.AddModule<PresentModule>(presenter_.get());
    audio_ = &world_.AddModule<SdlAudioOutput>();
    audio_->Open();
    gamepads_ = std::make_unique<Gamepads>();
    world_.App().SetUrlOpener([](const std::string& url) {
        // SDL hands the address to the desktop's opener program directly, not through a shell.
        if (SDL_OpenURL(url.c_str()) != 0)
            Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    });
    if (options_.useUserPreferences)
        UseUserPreferences();
    ApplySettings();
    UpdateResolution();
    if (world_.Scenes().Count() == 0) {
        Log::Error("No scene is registered: there is nothing to show");
        return false;
    }
    if (!options_.scene.empty() && !world_.Scenes().Has(options_.scene)) {
        std::string names;
        for (int i = 0; i < world_.Scenes().Count(); ++i)
            names += (i ? ", " : "") + world_.Scenes().NameOf(i);
        Log::Error("There is no scene '" + options_.scene + "'; the scenes are " + names);
        return false;
    }
    world_.Scenes().LoadSceneNow(options_.scene.empty() ? world_.Scenes().NameOf(0)
                                                        : options_.scene);
    touch_ = &BuildTouchControls(world_);
    SettingsPanel& settings = BuildSettingsPanel(world_);
    settings.moveControls = [this]() -> std::string {
        // Placed among the HUD's real buttons, so only where a bus is out on the road: at a
        // stop's countdown and under the task box as well as while it moves, since a player
        // sets the controls up before they drive off.
        if (!Vehicle::PlayerVehicle::Current())
            return "Start a drive to move the touch controls";
        touch_->BeginMoving(settings_.touchLayout);
        return {};
    };
    pointers_.onButtonClicked = [this] { audio_->PlayEffect(SoundEffect::Click, 0.7f); };
    return true;
}

void WindowedSession::ApplySettings() {
    settings_ = Settings::Load();
    if (options_.quality)
        settings_.qualityLevel = *options_.quality;
    // The player's choice wins over the level a scene asks for when it loads.
    world_.App().SetQualityLevel(settings_.qualityLevel);
    presenter_->SetQualityLevel(settings_.qualityLevel);
    // Asked once per change: a driver that refuses keeps its own way.
    if (settings_.vsync != vsyncAsked_) {
        vsyncAsked_ = settings_.vsync;
        window_->SetVsync(settings_.vsync);
    }
    // The cap holds frames back only where vsync does not already: off, refused by the driver,
    // or a cap below the display's rate.
    SDL_DisplayMode mode{};
    const int refresh =
        SDL_GetWindowDisplayMode(window_->Handle(), &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : 60;
    const bool vsyncHolds = window_->VsyncOn() && settings_.frameCap >= refresh;
    pacer_.SetCap(vsyncHolds ? 0 : settings_.frameCap);
    vsyncHolds_ = vsyncHolds;
    const int framesPerSecond = vsyncHolds ? refresh : settings_.frameCap;
    frameBudgetMs_ = framesPerSecond > 0 ? 1000.0 / framesPerSecond : 0;
    audio_->SetVolume(settings_.soundVolume);
    audio_->SetMusicVolume(settings_.musicVolume);
    audio_->SetMusicPlaying(MusicTrack::AnyOn());
    presenter_->SetTextScale(settings_.textSize == TextSize::Large ? kLargeTextScale : 1.0f);
}

void WindowedSession::UpdateResolution() {
    const PixelSize size = window_->DrawableSize();
    world_.App().SetResolution({size.width, size.height});
    pointers_.SetWindowHeight(static_cast<float>(size.height));
}

Vec2 WindowedSession::FromWindowPoints(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->Handle(), &w, &h);
    const PixelSize drawable = window_->DrawableSize();
    return {x * static_cast<float>(drawable.width) / static_cast<float>(std::max(1, w)),
            y * static_cast<float>(drawable.height) / static_cast<float>(std::max(1, h))};
}

void WindowedSession::HandlePointer(const SDL_Event& event) {
    const PixelSize size = window_->DrawableSize();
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

void WindowedSession::SetPaused(bool paused) {
    // A run of a set number of frames (screenshots, smoke tests) is not played by anyone: several
    // of them may share one virtual screen and take its focus from each other, and a pause would
    // hold such a run forever.
    if (options_.frames)
        return;
    if (paused == paused_)
        return;
    paused_ = paused;
    audio_->SetPaused(paused);
    // The ads SDK hears of it through this notification, as on a phone: reporting it here as
    // well would show the app-open ad twice.
    world_.SendApplicationPause(paused);
    if (!paused)
        pacer_.Reset();
}

void WindowedSession::HandleWindowEvent(const SDL_WindowEvent& event) {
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

void WindowedSession::HandleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat)
        return;
    const bool down = event.type == SDL_KEYDOWN;
    if (down && event.keysym.sym == SDLK_F11)
        window_->ToggleFullscreen();
    if (down && event.keysym.sym == SDLK_b)
        audio_->PlayEffect(SoundEffect::Horn);
    if (auto key = MapKey(event.keysym.sym))
        world_.Input().SetKey(*key, down);
}

bool WindowedSession::PollEvents() {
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
                gamepads_->Handle(event, world_.Input());
                break;
        }
    }
    SetPaused(minimised_ || focusLost_);
    return true;
}

void WindowedSession::Drive(float frameSeconds) {
    const TouchState touch = touch_ ? touch_->Take() : TouchState{};
    const StickFeel stick{settings_.padDeadZone, settings_.padResponse};
    const DriveCommand command =
        drive_.Update(world_.Input(), gamepads_->Take(), touch, settings_.steeringSensitivity,
                      lastSpeedKmh_, stick, frameSeconds);
    const DriveStatus status = ApplyDriveCommand(world_, command);
    lastSpeedKmh_ = status.speed * 3.6f;
    audio_->SetEngine(status.engineRunning, status.speed, status.throttle);
    // The street is heard around a bus in the town, driven or waiting at a stop.
    audio_->SetRoad(status.cornering, Vehicle::PlayerVehicle::Current() != nullptr);
    // Taken every frame, so that nothing asked for while rumble is off comes later.
    const std::optional<RumbleRequest> felt =
        rumble_.Update(status.bump, status.damaging, world_.Input().TakeRumble());
    if (felt && settings_.rumble)
        gamepads_->Rumble(felt->strength, felt->seconds);
    if (touch_) {
        touch_->SetWheelReturn(DriveControls::ReturnFactor(lastSpeedKmh_));
        const bool wanted =
            settings_.touchControls == TouchControlsMode::Always ||
            (settings_.touchControls == TouchControlsMode::WhenTouched && pointers_.TouchSeen());
        touch_->Show(status.driving && wanted, settings_.touchLayout);
    }
}

bool WindowedSession::WriteScreenshot(const std::string& path) {
    const PixelSize size = window_->DrawableSize();
    std::string error;
    if (!WritePng(ReadFramebuffer(size.width, size.height), path, error)) {
        Log::Error(error);
        return false;
    }
    Log::Info("Screenshot written to " + path);
    // What the interface drew and where, so that a test can check the picture against it.
    if (std::FILE* file = std::fopen((path + ".ui.txt").c_str(), "w")) {
        for (const DrawnElement& e : presenter_->DrawnInterface()) {
            // One element a line, its text after a tab with line breaks written as \n.
            std::string said;
            for (char c : e.text)
                said += c == '\n' ? std::string("\\n") : std::string(1, c);
            std::fprintf(file, "%.1f %.1f %.1f %.1f %.3f %.3f %.3f %.3f %d %s\t%s\n", e.bounds.x,
                         e.bounds.y, e.bounds.width, e.bounds.height, e.color.r, e.color.g,
                         e.color.b, e.color.a, e.flat ? 1 : 0, e.name.c_str(), said.c_str());
        }
        std::fclose(file);
    }
    return true;
}

const SceneDrawCounts& WindowedSession::LastCounts() const {
    return presenter_->LastCounts();
}

void WindowedSession::SetDynamicRenderScale(bool on) {
    presenter_->SetDynamicScale(on);
}

void WindowedSession::SetInterfaceShown(bool shown) {
    presenter_->SetInterfaceShown(shown);
}

float WindowedSession::RenderScaleInUse() const {
    return presenter_->RenderScaleInUse();
}

void WindowedSession::ClearAndSwap() {
    PollEvents();
    const PixelSize size = window_->DrawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.width, size.height);
    glClearColor(0.08f, 0.09f, 0.11f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window_->Swap();
}

void WindowedSession::PressScriptedKeys(long frame) {
    Input& input = world_.Input();
    for (const ScriptedKey& k : options_.keys) {
        if (k.from == k.to) {
            if (frame == k.from)
                input.Tap(k.key);
        } else if (frame == k.from) {
            input.SetKey(k.key, true);
        } else if (frame == k.to + 1) {
            input.SetKey(k.key, false);
        }
    }
}

bool WindowedSession::Frame(double seconds, const std::string& screenshotPath) {
    if (!PollEvents())
        return false;
    if (paused_) {
        // Nothing moves and nothing is drawn in the background; wait for the player.
        SDL_WaitEventTimeout(nullptr, 100);
        return true;
    }
    const double start = Now();
    passes_.BeginFrame();
    PressScriptedKeys(frames_ + 1);
    ApplySettings();
    Drive(static_cast<float>(seconds));
    world_.Step(static_cast<float>(seconds), static_cast<float>(seconds));
    const double stepped = Now();
    // Read before the swap: afterwards the back buffer's content is undefined. A game that quits
    // before the frames asked for are done leaves its last frame.
    const std::string& shot = !screenshotPath.empty() ? screenshotPath
                              : world_.App().QuitRequested() && !screenshotWritten_
                                  ? options_.screenshotPath
                                  : screenshotPath;
    if (!shot.empty()) {
        screenshotWritten_ = true;
        if (!WriteScreenshot(shot))
            screenshotFailed_ = true;
    }
    const double drawn = Now();
    window_->Swap();
    // What the first frame does not need waits until that frame is on the screen.
    if (frames_ == 0)
        audio_->StartMakingMusic();
    passes_.Mark(FramePass::Present);
    const double renderMs = presenter_->LastRenderMilliseconds();
    last_ = {(Now() - start) * 1000.0, (stepped - start) * 1000.0 - renderMs, renderMs};
    stats_.Add(last_);
    // With vsync holding frames back the swap waits for the display, which says nothing about
    // how much time the frame had to spare.
    presenter_->FrameTook(vsyncHolds_ ? (drawn - start) * 1000.0 : last_.frameMs, frameBudgetMs_);
    ++frames_;
    return true;
}

int WindowedSession::Run() {
    if (!Open())
        return NoDisplay() ? kNoDisplayExitCode : 1;
    const bool fixedFrames = !options_.screenshotPath.empty();
    if (fixedFrames && !options_.frames)
        options_.frames = 60;
    while (!world_.App().QuitRequested()) {
        const double start = Now();
        const double duration = fixedFrames ? 1.0 / 60.0 : pacer_.BeginFrame(start);
        const bool lastFrame = options_.frames && frames_ + 1 >= *options_.frames;
        if (!Frame(duration, lastFrame ? options_.screenshotPath : std::string()))
            break;
        if (options_.frames && frames_ >= *options_.frames)
            break;
        if (const double wait = pacer_.WaitBeforeNext(start, Now()); wait > 0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    world_.SendApplicationQuit();
    if (options_.stats) {
        const SceneDrawCounts& c = presenter_->LastCounts();
        std::printf(
            "%s\nlast frame: %d views, %d items drawn, %d culled, %d shadow casters (%d still, "
            "their map kept), %d draw calls\n",
            stats_.Report().c_str(), c.views, c.drawnItems, c.culledItems, c.shadowCasters,
            c.stillShadowCasters, c.drawCalls);
        const QualitySettings& q = presenter_->QualityInUse();
        std::printf(
            "quality level %d: shadow map %d, %dx%d shadow filter, draw distance %.0f m, %d "
            "samples a pixel asked, %d drawn, 3D view drawn at %dx%d, lit per %s\n",
            q.level, q.shadowMapSize, q.shadowFilterTaps, q.shadowFilterTaps, q.drawDistance,
            q.antialiasSamples, presenter_->SamplesInUse(), presenter_->PictureSize().width,
            presenter_->PictureSize().height, presenter_->LightsPerVertex() ? "vertex" : "pixel");
        if (!options_.screenshotPath.empty()) {
            std::printf("3D view at %.2f of the window, fixed for the screenshot\n",
                        presenter_->RenderScaleInUse());
        } else if (q.lowestRenderScale > 0 && q.lowestRenderScale < q.renderScale) {
            std::printf(
                "3D view at %.2f of the window at the end, kept between %.2f and %.2f to "
                "hold the frame cap\n",
                presenter_->RenderScaleInUse(), q.lowestRenderScale, q.renderScale);
        }
    }
    return screenshotFailed_ ? 1 : 0;
}

}  // namespace Engine::Runtime
