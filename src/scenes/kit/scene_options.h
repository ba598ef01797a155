// What the game's scene builders are told besides the content: the scene names, and whether an
// autopilot plays instead of a person.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "scenes/kit/data/game_data.h"
#include "traffic/traffic_density.h"

namespace Zelqor::Autopilot {
struct AutopilotReport;
}

namespace Zelqor::Scenes {

inline constexpr const char* kTitleScene = "Title";
inline constexpr const char* kGarageScene = "Garage";
inline constexpr const char* kDayScene = "Day_Scene";
inline constexpr const char* kShopScene = "Shop";

struct SceneOptions {
    // The scenes get an autopilot that presses their controls and drives the bus.
    bool autopilot = false;
    // Levels or trips the autopilot plays before it stops.
    int autopilotTrips = 1;
    // Receives one report per level or trip the autopilot played, and the last one.
    std::function<void(const Zelqor::Autopilot::AutopilotReport&)> autopilotReport;
    // The traffic for this run, over the stored setting; none keeps the setting.
    std::optional<Zelqor::Traffic::TrafficDensity> traffic;
    // The same seed drives the same traffic.
    uint32_t seed = 1;
};

struct SceneContext {
    std::shared_ptr<const GameData> data;
    SceneOptions options;
};

}  // namespace Zelqor::Scenes
