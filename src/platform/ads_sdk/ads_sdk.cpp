#include "platform/ads_sdk/ads_sdk.h"

#include <atomic>
#include <mutex>

#include "platform/ads_sdk/app_state_notice.h"
#include "platform/ads_sdk/main_loop_executor.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace Engine::Ads {
namespace {

// Game time stands still while a full-screen ad covers the game, as it would under any panel:
// one hold on the clock per ad asked to show, given back when the ad goes (closed or failed).
// Main loop only; it lives on the persistent "AdsSdk" object, so its holds go with the world.
class FullScreenAdHold : public ComponentOf<FullScreenAdHold, Behaviour> {
  public:
    void Hold() {
        ++held_;
        ++Time().holds;
    }
    void Release() {
        if (held_ == 0)
            return;
        --held_;
        --Time().holds;
    }
    void ReleaseAll() {
        while (held_ > 0)
            Release();
    }
    void OnDestroyed() override { ReleaseAll(); }

  private:
    int held_ = 0;
};

struct Installed {
    std::mutex mutex;
    std::shared_ptr<AdNetwork> network;
    std::atomic<bool> warned{false};
    Ref<FullScreenAdHold> hold;  // main loop only
};

Installed& State() {
    static Installed state;
    return state;
}

// Drives the installed network and the main-loop queue from the frame loop.
class AdsFrameModule : public Module {
  public:
    explicit AdsFrameModule(World& world) : world_(world) {}
    void AfterRoutines(float) override {
        if (auto network = AdsSdk::Network()) {
            network->OnFrame(world_.Time().realtimeSinceStartup);
        }
        MainLoopExecutor::RunQueued();
    }

  private:
    World& world_;
};

// Turns the engine's pause and resume notifications (focus lost or regained, minimised, a
// phone's lifecycle) into the SDK's background and foreground notice.
class AppStateBridge : public ComponentOf<AppStateBridge, Behaviour> {
  public:
    void OnApplicationPause(bool paused) override {
        AppStateNotice::Report(paused ? AppState::Background : AppState::Foreground);
    }
};

void WarnNoNetwork() {
    if (!State().warned.exchange(true)) {
        Log::Warning("ads: no ad network is installed (AdsSdk::Install); ads stay unloaded");
    }
}

}  // namespace

void AdsSdk::Install(World& world, std::shared_ptr<AdNetwork> network) {
    Shutdown();
    {
        std::lock_guard lock(State().mutex);
        State().network = std::move(network);
        State().warned = false;
    }
    if (!world.GetModule<AdsFrameModule>())
        world.AddModule<AdsFrameModule>(world);
    if (!world.FindOfType<AppStateBridge>()) {
        SceneObject& bridge = world.CreateObject("AdsSdk");
        bridge.AddComponent<AppStateBridge>();
        bridge.AddComponent<FullScreenAdHold>();
        world.DontDestroyOnLoad(bridge);
    }
    State().hold = world.FindOfType<FullScreenAdHold>();
}

void AdsSdk::Shutdown() {
    std::shared_ptr<AdNetwork> network;
    {
        std::lock_guard lock(State().mutex);
        network = std::move(State().network);
        State().network = nullptr;
    }
    if (network)
        network->Stop();
    // The queued ends of the ads on screen go with the queue: their holds go too.
    MainLoopExecutor::Clear();
    if (FullScreenAdHold* hold = State().hold.Get())
        hold->ReleaseAll();
}

std::shared_ptr<AdNetwork> AdsSdk::Network() {
    std::lock_guard lock(State().mutex);
    return State().network;
}

void AdsSdk::Load(LoadOrder order, LoadDone done) {
    if (auto network = Network()) {
        network->Load(std::move(order), std::move(done));
    } else {
        WarnNoNetwork();
    }
}

namespace {

// The listener's end events, closed or failed, each give the ad's hold back on the main loop;
// whichever comes first does, once.
ShowListener ReleasingHold(ShowListener listener, Ref<FullScreenAdHold> hold) {
    auto released = std::make_shared<std::atomic<bool>>(false);
    auto release = [hold, released] {
        if (released->exchange(true))
            return;
        MainLoopExecutor::ExecuteInUpdate([hold] {
            if (FullScreenAdHold* h = hold.Get())
                h->Release();
        });
    };
    listener.dismissed = [release, dismissed = std::move(listener.dismissed)] {
        release();
        if (dismissed)
            dismissed();
    };
    listener.failed = [release, failed = std::move(listener.failed)](const AdError& error) {
        release();
        if (failed)
            failed(error);
    };
    return listener;
}

}  // namespace

void AdsSdk::Show(AdFormat format, const std::string& unitId, ShowListener listener) {
    if (auto network = Network()) {
        Ref<FullScreenAdHold> hold = State().hold;
        if (FullScreenAdHold* h = hold.Get()) {
            h->Hold();
            listener = ReleasingHold(std::move(listener), hold);
        }
        network->Show(format, unitId, std::move(listener));
    } else {
        WarnNoNetwork();
    }
}

void AdsSdk::UpdateBanner(const BannerState& state) {
    if (auto network = Network())
        network->UpdateBanner(state);
}

void AdsSdk::Dispatch(std::function<void()> fn) {
    if (auto network = Network()) {
        network->Dispatch(std::move(fn));
    } else {
        fn();
    }
}

}  // namespace Engine::Ads
