// A standard vehicle built from handling data in one line, for scenes and tests:
//   SceneObject& bus = CreateVehicle(world, handling);
// The root, tagged "Player", carries the Rigidbody, the VehicleController and the body's box
// collider; its children are the four wheels (visual only: the wheels are suspension rays) and
// two small trigger boxes tagged "Back" and "Front" at the rear and front ends, which the stops'
// parking volumes look for. The root's origin is on the ground under the middle of the body,
// so a vehicle placed at a spawn point on the road stands on its wheels.
#pragma once

#include <string>

#include "platform/vehicle/vehicle_controller.h"

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Engine::Vehicle {

// Builds the vehicle on an empty object (which may be a template, for Instantiate) and returns
// its controller.
VehicleController& BuildVehicle(SceneObject& root, const VehicleHandling& handling = {});

// A new vehicle object in the scene, at the origin.
SceneObject& CreateVehicle(World& world, const VehicleHandling& handling = {},
                           std::string name = "Bus", SceneObject* parent = nullptr);

}  // namespace Engine::Vehicle
