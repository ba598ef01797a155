#include "platform/ads_sdk/ads_sdk.h"

#include <atomic>
#include <mutex>

#include "platform/ads_sdk/app_state_notice.h"
#include "platform/ads_sdk/main_loop_executor.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace Engine::Ads {
namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<AdNetwork> network;
    std::atomic<bool> warned{false};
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
        world.DontDestroyOnLoad(bridge);
    }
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
    MainLoopExecutor::Clear();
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

void AdsSdk::Show(AdFormat format, const std::string& unitId, ShowListener listener) {
    if (auto network = Network()) {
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
