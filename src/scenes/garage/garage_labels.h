// Labels of the garage that follow what is on display: the vehicle's name and figures.
#pragma once

#include <string>
#include <vector>

#include "economy/vehicle_select.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace Zelqor::Scenes {

class VehicleDetails : public Engine::ComponentOf<VehicleDetails> {
  public:
    Engine::Ref<Economy::VehicleSelect> garage;
    Engine::Ref<Engine::UI::Text> nameText;
    Engine::Ref<Engine::UI::Text> factsText;
    // By vehicle index, as the garage numbers them.
    std::vector<std::string> names;
    std::vector<std::string> facts;

    void OnFrame() override;
};

}  // namespace Zelqor::Scenes
