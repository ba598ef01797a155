// A stop of the town as a scene object: on the road the painted bay with "BUS" in it and the
// parking box that turns green during a countdown, around it the six parking volumes laid out
// for the vehicle being driven; on the pavement a shelter with a bench and a bin beside it and
// passengers waiting; above it the start icon of the infinite mode.
//
// The stop object stands at the bay's centre facing the way the lane drives; the shelter and
// the passengers are on its right, on the pavement.
#pragma once

#include <memory>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_geometry.h"
#include "routes/bus_stop.h"
#include "scenes/kit/data/game_data.h"
#include "scenes/kit/town/road_network.h"

namespace Zelqor::Scenes {

struct StopLooks {
    std::shared_ptr<Engine::Material> park;
    std::shared_ptr<Engine::Material> paint;
    std::shared_ptr<Engine::Material> shelter;
    std::shared_ptr<Engine::Material> glass;
    std::shared_ptr<Engine::Material> icon;
    std::shared_ptr<Engine::Material> skin;
    // Shared by every stop: "BUS" painted in the bay, and a bench and a bin beside the shelter.
    std::shared_ptr<const Engine::MeshGeometry> letters;
    std::shared_ptr<const Engine::MeshGeometry> furniture;
    std::shared_ptr<Engine::Material> coloured;
    StopLooks();
};

// The stop on the given side (0 or 1) of the place.
Zelqor::Routes::BusStop& BuildStop(Engine::World& world, const StopPlace& place, int side,
                                   const RoadNetwork& roads, Engine::Vec3 vehicleSize,
                                   const StopLooks& looks, Engine::SceneObject* parent);

}  // namespace Zelqor::Scenes
