// Puts the player's colour scheme on the colours that change while the game runs and so cannot
// be fixed once: the dashboard's lamps, the parking aid's volumes, the stops' boxes while the
// bus stands in the bay, the route's dots (passed ones included) and the route's shared
// materials. It checks the setting every frame and writes only when the scheme changed, so a
// choice in the settings shows at once. Images that always mean the same carry a MeaningColour
// instead.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "hud/guidance_palette.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Engine {
class Material;
}
namespace Engine::Vehicle {
class Dashboard;
}
namespace Zelqor::Routes {
class ParkingAid;
}

namespace Zelqor::Hud {

class GuidanceColours : public Engine::ComponentOf<GuidanceColours, Engine::Behaviour> {
  public:
    Engine::Ref<Engine::Vehicle::Dashboard> dashboard;
    Engine::Ref<Zelqor::Routes::ParkingAid> parkingAid;
    // Materials the town shares (the route's dots, arrows and beacons), with what each means;
    // each keeps its own opacity.
    std::vector<std::pair<std::shared_ptr<Engine::Material>, Meaning>> materials;

    // The scheme on show, once one was applied.
    std::optional<ColourScheme> Applied() const { return applied_; }
    void OnLateFrame() override;

  private:
    void Apply(ColourScheme scheme);
    void ApplyToRoutes(ColourScheme scheme);
    std::optional<ColourScheme> applied_;
};

}  // namespace Zelqor::Hud
