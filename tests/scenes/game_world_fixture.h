// The game's real scenes in a headless world, as the application sets them up: the checked
// content, the four scenes, the local ad network (its events on the main thread, so runs repeat
// exactly) and a fresh in-memory preference store. With an autopilot, its reports are kept.
#pragma once

#include <memory>
#include <vector>

#include "autopilot/autopilot_report.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/ads_sdk/local/local_ad_network.h"
#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/data/game_data_loader.h"
#include "tests/hud/hud_fixture.h"

namespace ScenesTest {

inline constexpr float kFrame = 0.02f;

inline std::shared_ptr<const Zelqor::Scenes::GameData> Content() {
    static const auto data = std::make_shared<const Zelqor::Scenes::GameData>(
        Zelqor::Scenes::LoadGameData(Zelqor::Scenes::DefaultAssetsFolder()));
    return data;
}

class GameWorld {
  public:
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    std::vector<Zelqor::Autopilot::AutopilotReport> reports;

    std::shared_ptr<Engine::Ads::LocalAdNetwork> network;

    explicit GameWorld(int autopilotTrips = 0) {
        Engine::Ads::LocalNetworkSettings ads;
        ads.eventsOnWorkerThread = false;
        network = std::make_shared<Engine::Ads::LocalAdNetwork>(ads);
        Engine::Ads::AdsSdk::Install(world, network);
        Zelqor::Scenes::SceneOptions options;
        if (autopilotTrips > 0) {
            options.autopilot = true;
            options.autopilotTrips = autopilotTrips;
            options.autopilotReport = [this](const Zelqor::Autopilot::AutopilotReport& r) {
                reports.push_back(r);
            };
        }
        Zelqor::Scenes::RegisterGameScenes(world, Content(), options);
    }
    ~GameWorld() {
        Engine::Ads::AdsSdk::Shutdown();
        Engine::Vehicle::PlayerVehicle::Set(nullptr);
        Zelqor::Routes::BusStop::back = Zelqor::Routes::BusStop::backLeft = false;
        Zelqor::Routes::BusStop::backRight = Zelqor::Routes::BusStop::front = false;
        Zelqor::Routes::BusStop::frontLeft = Zelqor::Routes::BusStop::frontRight = false;
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Builds the scene; its first frame runs with the next step.
    void Open(const char* scene) { world.Scenes().LoadSceneNow(scene); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Steps until the application is asked to quit (the autopilot is done) or the game time
    // runs out; false then.
    bool RunUntilQuit(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (world.App().QuitRequested())
                return true;
            world.Step(kFrame);
        }
        return world.App().QuitRequested();
    }
    const std::string& Scene() { return world.Scenes().ActiveSceneName(); }
};

}  // namespace ScenesTest
