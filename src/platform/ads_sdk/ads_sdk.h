// The entry point of the ads SDK: which network serves the ad formats, and its hook into the
// frame loop. The application installs a network once at start-up (tests per test); until then
// loads go nowhere and a warning says so.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/ad_network.h"

namespace Engine {
class World;
}

namespace Engine::Ads {

class AdsSdk {
  public:
    // Puts network behind the SDK and hooks it and the main-loop executor into world's frame
    // loop (after the timed routines): every frame the network hears the real time, then the
    // queued main-loop functions run. The world's pause and resume notifications become the
    // app-state notice (a persistent object "AdsSdk" hears them). A network installed before
    // is shut down first.
    static void Install(World& world, std::shared_ptr<AdNetwork> network);
    // Stops the network's event context and drops queued main-loop functions. Call it before
    // the world goes when handlers may still be running.
    static void Shutdown();
    static std::shared_ptr<AdNetwork> Network();

    // Used by the ad formats.
    static void Load(LoadOrder order, LoadDone done);
    // A full-screen ad asked to show holds game time still (Time::holds) until it is closed or
    // fails to show; the hold goes on the main loop in the frame after.
    static void Show(AdFormat format, const std::string& unitId, ShowListener listener);
    static void UpdateBanner(const BannerState& state);
    // Runs fn in the network's event context; with no network, at once.
    static void Dispatch(std::function<void()> fn);
};

}  // namespace Engine::Ads
