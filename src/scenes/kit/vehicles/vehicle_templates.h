// The game's vehicles made from their data: the driving templates that the game controller
// copies into the town, and the display models that the garage shows.
//
// A driving template is the vehicle package's standard vehicle with the data's size and
// handling, dressed in the bus's body (bus_body.h) and its colours, with doors that follow the
// stops' countdowns, a destination display, and a cab (dashboard, steering wheel, the
// windscreen's pillars and header) that an Activator shows only in the cockpit view, where it
// takes the glass away. A display model looks the same but has no physics, so it stands still
// on the garage's turntable.
#pragma once

#include "platform/core/world.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_handling.h"
#include "scenes/kit/data/game_data.h"

namespace Zelqor::Scenes {

Engine::Vehicle::VehicleHandling HandlingOf(const VehicleData& vehicle);
// The cockpit view of the vehicle: from the driver's eye, which its cab is built around.
Engine::Vehicle::CameraPlacement DriverSeatView(const VehicleData& vehicle);

// The colours the customisation offers: the vehicles' own body colours in the garage's order,
// then their own second colours, then a few more.
std::vector<Engine::Color> LiveryPalette(const std::vector<VehicleData>& vehicles);
// Tells a template's customisation look which of the vehicles it is (its place in the garage's
// order), so that it wears what is stored for that vehicle.
void TellLook(Engine::SceneObject& model, int index, const std::vector<VehicleData>& vehicles);

// A template (never in play until copied), named after the vehicle.
Engine::SceneObject& BuildDrivingTemplate(Engine::World& world, const VehicleData& vehicle);
Engine::SceneObject& BuildDisplayModel(Engine::World& world, const VehicleData& vehicle);

}  // namespace Zelqor::Scenes
