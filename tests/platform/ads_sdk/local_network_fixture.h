// A world with the local ad network installed behind the ads SDK. Step() runs one frame and
// then waits until the network's worker thread has raised everything that frame handed it, so
// that whatever the handlers queued to the main loop runs in the next frame: runs are the same
// every time although the events cross threads.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/ads_sdk/ads_sdk.h"
#include "platform/ads_sdk/local/local_ad_network.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace Zelqor::Testing {

class LocalNetworkTest : public ::testing::Test {
  protected:
    // Settings for the next Install: every format loads after 1 s, on the worker thread.
    static Engine::Ads::LocalNetworkSettings DefaultSettings() {
        Engine::Ads::LocalNetworkSettings settings;
        for (auto& format : settings.formats)
            format.loadDelay = 1.0f;
        return settings;
    }

    void Install(const Engine::Ads::LocalNetworkSettings& settings = DefaultSettings()) {
        network = std::make_shared<Engine::Ads::LocalAdNetwork>(settings);
        Engine::Ads::AdsSdk::Install(world, network);
    }

    void TearDown() override { Engine::Ads::AdsSdk::Shutdown(); }

    void Step(float seconds = 0.1f) {
        world.Step(seconds);
        network->Settle();
    }

    void Run(float seconds, float frame = 0.1f) {
        for (float t = 0; t + 1e-4f < seconds; t += frame)
            Step(frame);
    }

    Engine::LogCapture log;
    Engine::World world;
    std::shared_ptr<Engine::Ads::LocalAdNetwork> network;
};

}  // namespace Zelqor::Testing
