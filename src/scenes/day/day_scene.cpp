/*
 * Builds the whole driving scene in one world.Build call, where later steps use what earlier ones
 * return. The whole town camera goes into the HUD, the stop pairs into levels and trips, and the
 * depot's sign and beacon into the vehicle templates. Stops are looked up by place and side, so
 * their order must stay that of the data. The vehicle chosen in the save sets the size of the bays
 * and the driver's view. The autopilot comes last, as it needs the HUD's buttons, the stops'
 * street spots and the traffic.
 */
#include "scenes/day/day_scene.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "game/game_controller.h"
#include "game/level.h"
#include "hud/guidance_colours.h"
#include "hud/ui_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/dur.h"
#include "save/stored_choice.h"
#include "scenes/day/autopilot_wiring.h"
#include "scenes/day/hud_builder.h"
#include "scenes/day/route_builder.h"
#include "scenes/day/stop_builder.h"
#include "scenes/day/traffic_builder.h"
#include "scenes/kit/build/shapes.h"
#include "scenes/kit/build/shown_together.h"
#include "scenes/kit/town/parking_layout.h"
#include "scenes/kit/town/road_network.h"
#include "scenes/kit/town/time_of_day.h"
#include "scenes/kit/town/town_builder.h"
#include "scenes/kit/vehicles/vehicle_templates.h"

namespace Zelqor::Scenes {

using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vec3;
using Game::Level;
using Zelqor::Routes::BusStop;

namespace {

// The bays' centres, where the town leaves room for the shelters and the signs.
std::vector<Engine::Vec2> BayCentres(const GameData& data, const RoadNetwork& roads) {
    std::vector<Engine::Vec2> centres;
    for (const StopPlace& place : data.places) {
        for (const StopData& stop : place.stops) {
            const Vec3 p = roads.BayPose(stop.spot).position;
            // The town plan is flat: the world's z becomes the second coordinate and the height is
            // dropped.
            centres.push_back({p.x, p.z});
        }
    }
    return centres;
}

struct Depot {
    // Stands at the default spawn pose and later becomes the parent of the controller's default
    // spawn point.
    SceneObject* root = nullptr;
    SceneObject* parked = nullptr;  // "Depot" lit, once the bus is in
    SceneObject* beacon = nullptr;  // points the way there until then
};

// Where the bus waits between infinite trips: a parking zone that lights its sign and puts out
// its beacon when the bus pulls in.
Depot BuildDepot(Engine::World& world, const Pose& spawn,
                 const std::shared_ptr<Engine::Material>& lit) {
    SceneObject& depot = Placed(world, "Depot", nullptr, spawn.position, spawn.yaw);
    SceneObject& zone = world.CreateObject("Depot zone", &depot);
    zone.SetTag("park");
    auto& volume = zone.AddComponent<Engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {4, 3, 16};
    // Half the height of 3, so the box stands on the depot's ground instead of reaching below it:
    // 1.5 - 1.5 = 0.
    volume.center = {0, 1.5f, 0};
    Depot out;
    out.root = &depot;
    out.parked =
        &Shape(world, "Depot sign", &depot, Mesh::Box({0.3f, 1.2f, 3.0f}), {3.2f, 3.5f, 0}, lit);
    // The sign starts hidden while the beacon stays shown. BuildVehicleTemplates hands both to
    // each vehicle's dur component.
    out.parked->SetActive(false);
    out.beacon = &Shape(world, "Depot beacon", &depot, Mesh::Cylinder(0.8f, 8), {0, 6, 0},
                        Glowing("Beacon", Engine::Color{0.3f, 0.7f, 1.0f, 0.6f}));
    return out;
}

// The park's lawn is no road: a bus that runs onto it is stopped with its handbrake.
void BuildParkLawn(Engine::World& world) {
    SceneObject& lawn = world.CreateObject("Park lawn");
    lawn.SetTag("engel2");
    // The height of 1.5 is half the volume's 3, which sets the box on the ground. Around this
    // centre it covers x from -105 to 95 and z from 15 to 85, so a change to the town's streets
    // must keep them out of that area.
    lawn.transform.SetPosition({-5, 1.5f, 50});
    auto& volume = lawn.AddComponent<Engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {200, 3, 70};
}

SceneObject& Spawn(Engine::World& world, SceneObject& parent, const Pose& pose) {
    return Placed(world, "Spawn point", &parent, pose.position, pose.yaw);
}

Level& BuildLevel(Engine::World& world, const std::string& name, const LevelData& data,
                  Level::LevelType type, const std::vector<std::array<BusStop*, 2>>& stops,
                  const RouteLooks& looks, SceneObject& routes, SceneObject& levels) {
    SceneObject& object = world.CreateObject(name, &levels);
    auto& level = object.AddComponent<Level>();
    level.type = type;
    level.coins = data.coins;
    level.minutes = data.minutes;
    level.seconds = data.seconds;
    level.spawnPoint = &Spawn(world, object, data.spawn);
    // The route hangs under the shared "Routes" object and not under the level, so switching the
    // level's object on or off does not carry over to its route.
    level.path = BuildRoute(world, "Route of " + name, data.route, looks, &routes);
    // The data names a stop by two indices: place 2, side 1 is stops[2][1], the second stop of the
    // third place. Nothing checks them here, so they must lie within the places that BuildStops
    // went through.
    level.start = stops[data.start.place][data.start.side];
    level.end = stops[data.end.place][data.end.side];
    return level;
}

// Looks straight down on the streets, all of them in the picture with a margin.
Engine::Camera& WholeTownCamera(Engine::World& world, const Town& town) {
    // Both corners start at the first node, so the town needs at least one. The flat y used here
    // is the world's z.
    Engine::Vec2 low = town.roads.nodes.front().at, high = low;
    for (const RoadNode& node : town.roads.nodes) {
        low = {std::min(low.x, node.at.x), std::min(low.y, node.at.y)};
        high = {std::max(high.x, node.at.x), std::max(high.y, node.at.y)};
    }
    constexpr int kWidth = 460, kHeight = 400;
    constexpr float kMargin = 25;
    const float aspect = static_cast<float>(kWidth) / kHeight;
    // Takes the larger of what the height and the width need. The aspect is 460 / 400 = 1.15, so a
    // town 460 wide and 300 deep needs 460 / 2 / 1.15 = 200 for its width against 150 for its
    // depth, and gets 200 + 25 = 225.
    const float halfHeight =
        std::max((high.y - low.y) / 2, (high.x - low.x) / 2 / aspect) + kMargin;
    SceneObject& object = world.CreateObject("Whole town camera");
    // Centred over the streets at height 400 and pitched straight down; the far plane of 800
    // leaves the ground well within range.
    object.transform.SetPositionAndRotation({(low.x + high.x) / 2, 400, (low.y + high.y) / 2},
                                            Engine::Quat::Euler(90, 0, 0));
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = halfHeight;
    camera.farClipPlane = 800;
    camera.depth = -3;
    camera.backgroundColor = town.groundColor;
    // The picture goes into a texture and not onto the screen. Its size uses the same constants as
    // the aspect above, so the margin holds if they change.
    camera.targetTexture = Engine::RenderTexture::Create("Whole town", kWidth, kHeight);
    object.SetActive(false);
    return camera;
}

using StopPairs = std::vector<std::array<BusStop*, 2>>;

// Stops, place by place; spots gets the street spot of each, for the autopilot.
StopPairs BuildStops(Engine::World& world, const GameData& data, const RoadNetwork& roads,
                     const VehicleData& driven, std::map<const BusStop*, StreetSpot>& spots) {
    SceneObject& stopGroup = world.CreateObject("Stops");
    const StopLooks stopLooks;
    StopPairs stops;
    for (const StopPlace& place : data.places) {
        // Entry p belongs to data.places[p], and 0 and 1 are its two sides. BuildLevel and
        // BuildLevels index by this order, so no place may be skipped.
        stops.push_back({&BuildStop(world, place, 0, roads, driven.size, stopLooks, &stopGroup),
                         &BuildStop(world, place, 1, roads, driven.size, stopLooks, &stopGroup)});
        // The key is the stop's address, by which RoadPlanner's function later finds the spot.
        spots[stops.back()[0]] = place.stops[0].spot;
        spots[stops.back()[1]] = place.stops[1].spot;
    }
    return stops;
}

// Levels and trips, each with its route, handed to the controller with the stop places that
// offer the trips.
void BuildLevels(Engine::World& world, const GameData& data, const StopPairs& stops,
                 const RouteLooks& routeLooks, Zelqor::Game::GameController& controller,
                 SceneObject& routes, SceneObject& levelGroup) {
    // Names count from 1 and the list from 0: "Level 1" is levels[0].
    for (size_t i = 0; i < data.levels.size(); ++i) {
        controller.levels.emplace_back(BuildLevel(world, "Level " + std::to_string(i + 1),
                                                  data.levels[i], Level::LevelType::Default, stops,
                                                  routeLooks, routes, levelGroup));
    }
    // Kept in the order of data.trips, because places name their trips by index. All trips must
    // therefore exist before the places are put together: a place listing 0 and 2 offers the first
    // and the third. A trip named by several places is still one Level.
    std::vector<Level*> trips;
    for (const LevelData& trip : data.trips) {
        trips.push_back(&BuildLevel(world, "Trip " + trip.id, trip, Level::LevelType::Inifinte,
                                    stops, routeLooks, routes, levelGroup));
    }
    for (size_t p = 0; p < data.places.size(); ++p) {
        Game::BusStopContainer place;
        place.stops = {stops[p][0], stops[p][1]};
        for (int trip : data.places[p].trips)
            place.infiniteLevels.emplace_back(trips[static_cast<size_t>(trip)]);
        controller.stopContainers.push_back(place);
    }
}

// The vehicles in the garage's order, each stopped by an obstacle zone and lighting the depot's
// sign.
void BuildVehicleTemplates(Engine::World& world, const GameData& data, const Depot& depot,
                           Zelqor::Game::GameController& controller) {
    for (const VehicleData& v : data.vehicles) {
        SceneObject& vehicle = BuildDrivingTemplate(world, v);
        // The list's size before the vehicle is added is the vehicle's own index, so this must
        // stay ahead of the emplace_back below.
        TellLook(vehicle, static_cast<int>(controller.vehicles.size()), data.vehicles);
        auto& zones = vehicle.AddComponent<Zelqor::Routes::dur>();
        zones.muhtardur = vehicle.GetComponent<Engine::Vehicle::VehicleController>();
        // All the templates share the one sign and beacon of the depot, whichever vehicle is
        // driven.
        zones.finish = depot.parked;
        zones.yonet = depot.beacon;
        controller.vehicles.emplace_back(vehicle);
    }
}

// The driving camera follows the player vehicle.
void DrivingCamera(Engine::World& world, const VehicleData& driven) {
    SceneObject& driving = world.CreateObject("Driving camera");
    auto& view = driving.AddComponent<Engine::Camera>();
    view.backgroundColor = Engine::Color::FromBytes(150, 190, 230);
    view.clear = Engine::CameraClear::Sky;
    view.farClipPlane = 900;
    auto& follow = driving.AddComponent<Engine::Vehicle::VehicleCamera>();
    // Only the FPS view is fitted to the driven vehicle; the other placements are left as the
    // component has them.
    follow.placements[static_cast<int>(Engine::Vehicle::VehicleCameraMode::FPS)] =
        DriverSeatView(driven);
}

}  // namespace

void BuildDayScene(Engine::World& world, const SceneContext& context) {
    const GameData& data = *context.data;
    // Shared, because the autopilot's planner keeps the network after this function has returned.
    const auto network = std::make_shared<const RoadNetwork>(data.town.roads);
    const RoadNetwork& roads = *network;
    // A world that already has physics keeps its module and gets no second one.
    if (!world.GetModule<Engine::PhysicsWorld>())
        world.AddModule<Engine::PhysicsWorld>(world);
    // The bays are laid out for the vehicle the controller spawns.
    const auto chosen = static_cast<size_t>(Save::ChosenVehicle(data.vehicles.size()));
    // Used as an index without a further check, so the data must hold at least one vehicle.
    const VehicleData& driven = data.vehicles[chosen];

    world.Build([&] {
        const BuiltTown town = BuildTown(world, data.town, roads, BayCentres(data, roads));
        BuildDaylight(world, town.nightLights);
        BuildParkLawn(world);
        const Depot depot =
            BuildDepot(world, data.defaultSpawn,
                       Glowing("Depot sign", Engine::Color::FromBytes(80, 220, 120)));

        // Built before the HUD, which receives its address.
        Engine::Camera& wholeTown = WholeTownCamera(world, data.town);
        const DayHud hud = BuildDayHud(world, {&wholeTown});
        // Makes the camera's object the companion of the level panel, since it was built switched
        // off and its picture belongs to that panel.
        if (SceneObject* playLevel = hud.hud->playLevel.Get())
            playLevel->AddComponent<ShownTogether>().companion = &wholeTown.Object();

        std::map<const BusStop*, StreetSpot> spots;
        const StopPairs stops = BuildStops(world, data, roads, driven, spots);
        SceneObject& routes = world.CreateObject("Routes");
        SceneObject& levelGroup = world.CreateObject("Levels");
        const RouteLooks routeLooks(BaySize(driven.size));
        using Zelqor::Hud::Meaning;
        // The route looks are made only after the HUD, so its colour component gets the route
        // materials here.
        hud.colours->materials = {{routeLooks.arrow, Meaning::Guide},
                                  {routeLooks.start, Meaning::Done},
                                  {routeLooks.end, Meaning::Danger}};
        // Exists before the levels and vehicles, as the next two calls fill its lists.
        auto& controller = world.CreateObject("Game").AddComponent<Zelqor::Game::GameController>();
        BuildLevels(world, data, stops, routeLooks, controller, routes, levelGroup);
        BuildVehicleTemplates(world, data, depot, controller);
        // A zero pose under the depot's root, which itself stands at data.defaultSpawn.
        controller.defaultSpawnPoint = &Spawn(world, *depot.root, {{}, 0});
        DrivingCamera(world, driven);
        auto& traffic =
            BuildTraffic(world, data, roads, context.options.seed, context.options.traffic);

        // Moves the spots into the planner, so nothing after this may read them. This is also why
        // the traffic is built first.
        if (context.options.autopilot)
            AddAutopilot(world, context.options, hud, RoadPlanner(network, std::move(spots)),
                         traffic);
    });
}

}  // namespace Zelqor::Scenes
