// A vehicle's customisation shown on its model: the body and second colours from the palette and
// the fitted part of each kind, as stored for the vehicle (vehicle_parts.h). It applies them
// whenever it is switched on (so every copy of a template starts dressed) and when asked, as the
// garage's customise screen does after each choice.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "economy/vehicle_parts.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace Zelqor::Economy {

class VehicleLook : public Engine::ComponentOf<VehicleLook, Engine::Behaviour> {
  public:
    // The vehicle's place in the garage's order, and how many there are.
    int vehicle = 0;
    int vehicles = 1;
    // The garage's palette; empty leaves the colours as built.
    std::vector<Engine::Color> palette;
    std::shared_ptr<Engine::Material> body, second;
    // For each kind but the rings, one object per part; the fitted one is switched on.
    std::array<std::vector<Engine::Ref<Engine::SceneObject>>, kPartKinds.size()> parts;
    // The hubs, and the look of each ring.
    std::vector<Engine::Ref<Engine::MeshRenderer>> hubs;
    std::vector<std::shared_ptr<Engine::Material>> rings;

    void Apply();

  protected:
    void OnEnabled() override { Apply(); }
};

}  // namespace Zelqor::Economy
