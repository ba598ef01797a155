#include "runtime/presenter.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/log.h"
#include "runtime/render/quality.h"
#include "runtime/render/scene_gatherer.h"
#include "runtime/ui/ui_gatherer.h"

namespace Engine::Runtime {

Presenter::Presenter(Window& window, std::unique_ptr<FontCache> fonts)
    : window_(window), fonts_(std::move(fonts)) {}

bool Presenter::Create(std::string& error) {
    if (!scene_.Create(window_.IsGles(), error) || !ui_.Create(window_.IsGles(), error)) {
        return false;
    }
    sceneGatherer_ = std::make_unique<SceneGatherer>(targetNames_);
    auto interface = std::make_unique<UiGatherer>(targetNames_);
    interface_ = interface.get();
    Add(std::move(interface));
    return true;
}

void Presenter::SetTextScale(float scale) {
    if (interface_)
        interface_->SetTextScale(scale);
}

void Presenter::SetBakeAhead(bool on) {
    if (interface_)
        interface_->SetBakeAhead(on);
}

void Presenter::Add(std::unique_ptr<FrameContributor> contributor) {
    contributors_.push_back(std::move(contributor));
}

void Presenter::SetPassClock(PassClock* clock) {
    clock_ = clock;
    scene_.SetPassClock(clock);
}

void Presenter::Mark(FramePass pass) {
    if (clock_)
        clock_->Mark(pass);
}

void Presenter::Present(World& world) {
    Mark(FramePass::Game);
    const Uint64 start = SDL_GetPerformanceCounter();
    const PixelSize size = window_.DrawableSize();
    // The interface is laid out for the window as it is. A screen size the game asked for
    // (menus ask for the one they were designed at) does not resize the player's window.
    const Resolution actual{size.width, size.height};
    if (world.App().CurrentResolution() != actual) {
        if (!resolutionNoted_) {
            const Resolution asked = world.App().CurrentResolution();
            Log::Info("The game asked for a " + std::to_string(asked.width) + "x" +
                      std::to_string(asked.height) + " screen; the window keeps its size of " +
                      std::to_string(actual.width) + "x" + std::to_string(actual.height));
            resolutionNoted_ = true;
        }
        world.App().SetResolution(actual);
    }
    if (appliedLevel_ != qualityLevel_) {
        scene_.SetQuality(QualityFor(qualityLevel_));
        appliedLevel_ = qualityLevel_;
    }
    frameScene_.items.clear();
    frameScene_.views.clear();
    frameScene_.light = Light{};
    drawList_.Clear();
    FrameContext context{world, size, frameScene_, drawList_, *fonts_};
    sceneGatherer_->Contribute(context);
    Mark(FramePass::Gather);
    scene_.DrawViews(frameScene_, size, targets_);
    // Sent on now, so that a renderer drawing on the CPU shades the views while this thread
    // gathers the interface, instead of only once the picture is copied into the window.
    glFlush();
    if (interfaceShown_) {
        for (const auto& contributor : contributors_)
            contributor->Contribute(context);
    }
    ui_.Prepare(drawList_);
    Mark(FramePass::Interface);
    scene_.CopyPictureToWindow(size);
    ui_.Draw(size, *fonts_, targets_);
    Mark(FramePass::Interface);
    lastRenderMs_ = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                    static_cast<double>(SDL_GetPerformanceFrequency());
}

const std::vector<DrawnElement>& Presenter::DrawnInterface() const {
    return interface_->Drawn();
}

void PresentModule::Render() {
    if (presenter_ && World::HasCurrent())
        presenter_->Present(World::Current());
}

}  // namespace Engine::Runtime
