// A small driving scene for the game flow, stepped headless through the real physics:
//
//   four stop places on four parallel lanes (x = 0, 30, 60, 90), each with stop 0 at z = 0 and
//   stop 1 at z = 100, both facing +z; every stop has its parking box, start icon, two passenger
//   figures and its six parking volumes;
//   level 0 drives lane 0 from place 0's stop 0 to its stop 1, level 1 lane 1 likewise, each over
//   a route of two points (z = 35 and 65);
//   infinite trips: place 0 offers A, B and C (ending at places 1, 2 and 3), places 1, 2 and 3 one
//   trip each (D, E, F, ending at the next place round), each over a route of one point;
//   two vehicle templates, the standard bus with its "Player" body and "Back" and "Front"
//   markers; no vehicle in the scene until the controller creates one;
//   the HUD with every panel, the coin wallet and the game controller.
//
// The scene is built by the constructor; its first frame runs with Start(), so a test can put
// entries in the (empty, in-memory) preference store first. Every frame is one physics step.
#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "economy/coin_controller.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "routes/bus_stop_trigger_item.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"
#include "tests/hud/hud_fixture.h"

namespace LevelTest {

using Engine::SceneObject;
using Engine::Vec3;
using Engine::Vehicle::VehicleController;
using Zelqor::GameMode;
using Zelqor::GameState;
using Zelqor::Game::GameController;
using Zelqor::Game::Level;
using Zelqor::Routes::BusStop;
using Zelqor::Routes::BusStopTriggerItem;
using Zelqor::Routes::Waypoint;
using Zelqor::Routes::WaypointsContainer;

inline constexpr float kStep = 0.02f;
inline constexpr float kLaneSpacing = 30.0f;
inline constexpr float kStopDistance = 100.0f;
inline constexpr int kPlaces = 4;

inline const char* const kTaskMessage =
    "In order to pass this level,\nYou have to follow the path and\nbring up the passenger in "
    "time.\nGood luck.";
inline const char* const kRouteWarning =
    "WARNING,\nYou have to follow the path in the map\nOpen the map and look for the white "
    "dots\nAnd Cross over them.";

// Where a stop's six volumes stand, in the stop's frame: a bus parked with its origin on the
// stop's origin, facing +z, has its rear marker in the back volume, its front marker in the front
// volume and its body in all four side volumes. The bay takes about a metre of play along the
// lane and half a metre across it.
struct VolumePlacement {
    BusStopTriggerItem::BusStopTriggerType type;
    Vec3 center;
    Vec3 size;
};
inline const std::array<VolumePlacement, 6> kVolumes = {{
    {BusStopTriggerItem::BusStopTriggerType::Back, {0, 1.8f, -5.75f}, {3, 2, 1.5f}},
    {BusStopTriggerItem::BusStopTriggerType::BackLeft, {-1.25f, 1.8f, -4}, {1, 2, 3}},
    {BusStopTriggerItem::BusStopTriggerType::BackRight, {1.25f, 1.8f, -4}, {1, 2, 3}},
    {BusStopTriggerItem::BusStopTriggerType::Front, {0, 1.8f, 5.75f}, {3, 2, 1.5f}},
    {BusStopTriggerItem::BusStopTriggerType::FrontLeft, {-1.25f, 1.8f, 4}, {1, 2, 3}},
    {BusStopTriggerItem::BusStopTriggerType::FrontRight, {1.25f, 1.8f, 4}, {1, 2, 3}},
}};

// The bus settles a few millimetres on its suspension after it is placed.
inline bool Near(Vec3 a, Vec3 b, float tolerance = 0.05f) {
    return Vec3::Distance(a, b) <= tolerance;
}

inline void ClearParkingFlags() {
    BusStop::back = BusStop::backLeft = BusStop::backRight = false;
    BusStop::front = BusStop::frontLeft = BusStop::frontRight = false;
}

class LevelScene {
  public:
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    Engine::PhysicsWorld& physics = world.AddModule<Engine::PhysicsWorld>(world);
    std::shared_ptr<Engine::Material> dotMaterial = Engine::Material::Create("Dot");
    std::shared_ptr<Engine::Material> parkMaterial = Engine::Material::Create("Park");

    HudTest::Hud hud;
    GameController* controller = nullptr;
    Zelqor::Economy::CoinController* wallet = nullptr;
    // places[p][s]: stop s of place p.
    std::vector<std::array<BusStop*, 2>> places;
    std::vector<Level*> levels;
    // trips[p]: the trips offered from place p.
    std::vector<std::vector<Level*>> trips;
    std::vector<SceneObject*> vehicleTemplates;
    SceneObject* defaultSpawn = nullptr;

    LevelScene() {
        ClearParkingFlags();
        world.Time().fixedDeltaTime = kStep;
        world.Build([&] {
            SceneObject& ground = world.CreateObject("Ground");
            ground.transform.SetPosition({45, -0.5f, 50});
            ground.AddComponent<Engine::BoxCollider>().size = {400, 1, 400};

            hud = HudTest::BuildHud(world);
            wallet = &world.CreateObject("Wallet").AddComponent<Zelqor::Economy::CoinController>();

            for (int p = 0; p < kPlaces; ++p) {
                places.push_back({AddStop(p, 0), AddStop(p, 1)});
            }
            for (int l = 0; l < 2; ++l) {
                levels.push_back(&AddLevel("Level " + std::to_string(l), places[l][0], places[l][1],
                                           {35, 65}, Level::LevelType::Default));
            }
            levels[0]->coins = 150;
            levels[1]->coins = 250;
            trips.resize(kPlaces);
            const char* names[] = {"Trip A", "Trip B", "Trip C"};
            for (int i = 0; i < 3; ++i) {
                trips[0].push_back(&AddLevel(names[i], places[0][0], places[i + 1][1], {50},
                                             Level::LevelType::Inifinte));
            }
            const char* others[] = {"Trip D", "Trip E", "Trip F"};
            for (int p = 1; p < kPlaces; ++p) {
                trips[p].push_back(&AddLevel(others[p - 1], places[p][0],
                                             places[(p + 1) % kPlaces][1], {50},
                                             Level::LevelType::Inifinte));
            }
            for (Level* trip : AllTrips())
                trip->coins = 40;

            for (const char* name : {"Bus A", "Bus B"}) {
                SceneObject& bus = world.CreateTemplate(name);
                Engine::Vehicle::BuildVehicle(bus);
                vehicleTemplates.push_back(&bus);
            }

            defaultSpawn = &world.CreateObject("Default spawn");
            defaultSpawn->transform.SetPosition({-15, 0, 50});

            controller = &world.CreateObject("Game").AddComponent<GameController>();
            controller->defaultSpawnPoint = defaultSpawn;
            for (SceneObject* bus : vehicleTemplates)
                controller->vehicles.emplace_back(bus);
            for (Level* level : levels)
                controller->levels.emplace_back(level);
            for (int p = 0; p < kPlaces; ++p) {
                Zelqor::Game::BusStopContainer place;
                place.stops = {places[p][0], places[p][1]};
                for (Level* trip : trips[p])
                    place.infiniteLevels.emplace_back(trip);
                controller->stopContainers.push_back(place);
            }
        });
    }

    ~LevelScene() {
        Engine::Vehicle::PlayerVehicle::Set(nullptr);
        ClearParkingFlags();
    }

    // --- Stepping ------------------------------------------------------------------------
    // The scene's first frame.
    void Start() { world.Step(kStep); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kStep);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }
    // Steps until done() holds; false when maxSeconds of game time pass first.
    template <class Done>
    bool StepUntil(Done done, float maxSeconds) {
        for (float t = 0; t < maxSeconds; t += kStep) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    // The boarding countdown runs to its end (about 3 s): the level or trip has started.
    bool Board() {
        return StepUntil([&] { return controller->timeLimit; }, 5.0f);
    }

    // --- The vehicle -----------------------------------------------------------------------
    VehicleController* Vehicle() const { return Engine::Vehicle::PlayerVehicle::Current(); }
    SceneObject* PlayerObject() const { return world.FindWithTag("Player"); }
    Vec3 VehiclePosition() const { return Vehicle()->Object().transform.Position(); }
    // Puts the bus at point (facing +z, as every stop does) and lets the physics see it: one
    // step for the volumes' enter reports, one for the stay reports that set the flags.
    void MoveVehicleTo(Vec3 point) {
        Vehicle()->Object().transform.SetPositionAndRotation(point, Engine::Quat{});
        Step(2);
    }
    void ParkAt(const BusStop& stop) { MoveVehicleTo(stop.Object().transform.Position()); }
    // Drives over every point of the level's route by moving the bus through each volume.
    void PassRoute(const Level& level) {
        for (Waypoint* waypoint : Points(level)) {
            Vec3 at = waypoint->Object().transform.Position();
            MoveVehicleTo({at.x, 0, at.z});
        }
    }
    static std::vector<Waypoint*> Points(const Level& level) {
        std::vector<Waypoint*> points;
        for (const auto& waypoint : level.path->waypoints)
            points.push_back(waypoint.Get());
        return points;
    }

    // --- Reading the scene ------------------------------------------------------------------
    std::vector<Level*> AllTrips() const {
        std::vector<Level*> all;
        for (const auto& place : trips)
            all.insert(all.end(), place.begin(), place.end());
        return all;
    }
    // The trips whose start icon shows on a shown start stop: the offers.
    std::vector<std::string> Offers() const {
        std::vector<std::string> offers;
        for (Level* trip : AllTrips()) {
            if (trip->Object().ActiveSelf() && trip->start->Object().ActiveInHierarchy() &&
                trip->start->startIcon->ActiveInHierarchy() && trip->start->Level() == trip) {
                offers.push_back(trip->Object().Name());
            }
        }
        return offers;
    }
    bool Shown(const std::string& panel) const { return hud.Panel(panel).ActiveSelf(); }
    const std::string& CountDownText() const { return hud.controller->countDownText->text; }
    const std::string& InfoText() const { return hud.controller->infoBox->infoText->text; }
    static Engine::Color BoxColor(const BusStop& stop) {
        return stop.parkRenderer->SharedMaterial()->color;
    }

  private:
    BusStop* AddStop(int place, int index) {
        const std::string name = "Stop " + std::to_string(place) + (index == 0 ? "a" : "b");
        SceneObject& root = world.CreateObject(name);
        root.transform.SetPosition({kLaneSpacing * static_cast<float>(place), 0,
                                    kStopDistance * static_cast<float>(index)});
        auto& stop = root.AddComponent<BusStop>();

        SceneObject& box = world.CreateObject("Park", &root);
        auto& renderer = box.AddComponent<Engine::MeshRenderer>();
        renderer.mesh = Engine::Mesh::Box({3, 0.05f, 13});
        renderer.SetSharedMaterial(parkMaterial);
        stop.parkRenderer = renderer;

        SceneObject& icon = world.CreateObject("Start icon", &root);
        icon.SetActive(false);
        stop.startIcon = &icon;

        SceneObject& passengers = world.CreateObject("Passengers", &root);
        for (int i = 0; i < 2; ++i) {
            SceneObject& figure = world.CreateObject("Passenger " + std::to_string(i), &passengers);
            figure.AddComponent<Engine::Animation>().clips = {
                {"idle", 2.0f, true}, {"celebration2", 1.5f, true}, {"celebration3", 1.5f, true}};
        }
        stop.passengers = &passengers;

        for (const VolumePlacement& volume : kVolumes) {
            SceneObject& object = world.CreateObject("Volume", &root);
            object.transform.SetLocalPosition(volume.center);
            auto& trigger = object.AddComponent<Engine::BoxCollider>();
            trigger.isTrigger = true;
            trigger.size = volume.size;
            auto& item = object.AddComponent<BusStopTriggerItem>();
            item.triggerType = volume.type;
            item.busStop = stop;
            stop.items.emplace_back(item);
        }
        return &stop;
    }

    Level& AddLevel(const std::string& name, BusStop* start, BusStop* end,
                    const std::vector<float>& pointsZ, Level::LevelType type) {
        const Vec3 from = start->Object().transform.Position();
        const Vec3 to = end->Object().transform.Position();

        SceneObject& route = world.CreateObject("Route of " + name);
        auto& path = route.AddComponent<WaypointsContainer>();
        for (float z : pointsZ) {
            const float share = z / kStopDistance;
            AddPoint(route, from + (to - from) * share);
        }

        SceneObject& object = world.CreateObject(name);
        auto& level = object.AddComponent<Level>();
        level.type = type;
        level.minutes = 2;
        level.seconds = 0;
        SceneObject& spawn = world.CreateObject("Spawn", &object);
        spawn.transform.SetPosition(from);
        level.spawnPoint = &spawn;
        level.path = path;
        level.start = start;
        level.end = end;
        return level;
    }

    void AddPoint(SceneObject& route, Vec3 position) {
        SceneObject& object = world.CreateObject("Point", &route);
        object.transform.SetPosition(position + Vec3{0, 1, 0});
        auto& trigger = object.AddComponent<Engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {4, 2, 4};
        auto& waypoint = object.AddComponent<Waypoint>();
        waypoint.pointColor = Engine::Color::Red();
        waypoint.backward = &world.CreateObject("Backward", &object);
        waypoint.forward = &world.CreateObject("Forward", &object);
        waypoint.end = &world.CreateObject("End", &object);
        waypoint.start = &world.CreateObject("Start", &object);
        SceneObject& dot = world.CreateObject("Dot", &object);
        auto& renderer = dot.AddComponent<Engine::MeshRenderer>();
        renderer.mesh = Engine::Mesh::Cylinder(0.5f, 0.05f);
        renderer.SetSharedMaterial(dotMaterial);
        waypoint.point = &dot;
    }
};

}  // namespace LevelTest
