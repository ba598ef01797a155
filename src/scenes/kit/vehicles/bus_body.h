// A bus's body made of simple shapes, the same for the town's driving template and the garage's
// display model: a body with rounded corners under a rounded roof, glass all round through which
// the seats, the driver and the ceiling lights show, doors on the pavement side (front and
// middle, or the front one only), wheel arches and hubs, mirrors, bumpers, lamps and the
// destination display.
//
// The root's origin is on the ground under the middle of the body, +z forward, +x the pavement
// side, as the vehicle package builds a bus.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/bus_doors.h"
#include "game/lamp_group.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "scenes/kit/build/lamps.h"
#include "scenes/kit/data/game_data.h"

namespace Zelqor::Scenes {

// The ground clearance and the wheels of every bus, as the vehicle package builds them.
inline constexpr float kBusWheelRadius = 0.5f;
inline constexpr float kBusClearance = kBusWheelRadius * 0.8f;

struct BusPaint {
    std::shared_ptr<Engine::Material> body, second, glass, doorGlass, doorway, trim, chrome, gold,
        solar, seat, tyre, hub, board, letters, skin, coat;
    // The wheel rings' looks, in the order of the parts.
    std::vector<std::shared_ptr<Engine::Material>> rings;
    explicit BusPaint(const VehicleColors& colors);
};

// What the bus's behaviours move and switch.
struct BusParts {
    Engine::SceneObject* cab = nullptr;
    std::vector<Engine::SceneObject*> glass;
    std::vector<Game::BusDoors::Leaf> doorLeaves;
    Engine::SceneObject* frontDoorway = nullptr;
    Engine::SceneObject* exitDoorway = nullptr;
    Engine::SceneObject* signBoard = nullptr;
    Engine::Vec2 signArea;
    Game::LampGroup head, tail, brake, reverse, left, right, interior;
    // The customisation's parts: for each kind but the rings, one object per part.
    std::array<std::vector<Engine::SceneObject*>, 5> custom;
};

// The height of the window band's foot and top.
float BeltLine(const VehicleData& vehicle);
float WindowTop(const VehicleData& vehicle);

// Everything but the wheels and the lower body's middle, which the caller has (the vehicle
// package's "Body" box for the driving template); lowerBody gets the lower body's middle mesh.
BusParts BuildBusBody(Engine::World& world, Engine::SceneObject& root, const VehicleData& vehicle,
                      const BusPaint& paint, const RoadLamps& lamps,
                      Engine::SceneObject& lowerBody);

// Hub and spokes on a wheel whose tyre is a cylinder stood on y and turned onto the vehicle's x
// (+y to the left); side is -1 on the left, 1 on the right.
// Returns the hub, which the wheel rings paint.
Engine::MeshRenderer& DressWheel(Engine::World& world, Engine::SceneObject& tyre, float side,
                                 const BusPaint& paint);
// The dark arch round a wheel, on the body's side; the tyre stands kTyreOut beyond its wheel's
// place so that it shows in front of the arch.
inline constexpr float kTyreOut = 0.07f;
void WheelArch(Engine::World& world, Engine::SceneObject& root, const VehicleData& vehicle,
               Engine::Vec3 wheelCentre, const BusPaint& paint);

}  // namespace Zelqor::Scenes
