// The game's content as loaded from assets/: the town, its stop places, the levels and
// infinite trips, and the vehicles. Plain data, checked when loaded (game_data_loader.h): every
// reference between the files points at something that exists.
//
// Coordinates: x to the east, z to the north, y up; metres. Headings (yaw) in degrees, 0 facing
// north (+z), 90 facing east (+x). Traffic keeps to the right.
#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace Zelqor::Scenes {

// --- The town (town.json) -------------------------------------------------------------------

struct RoadNode {
    std::string id;
    Engine::Vec2 at;  // x, z
};

struct Street {
    int from = 0;  // node indices
    int to = 0;
};

// A zebra crossing across a street, its middle `along` metres past the centre of the street's
// first node; people walk over it from pavement to pavement and cars give way to them.
struct Crossing {
    int street = 0;
    float along = 0;
};

// How far a zebra reaches along its street.
inline constexpr float kCrossingWidth = 4.0f;

struct RoadLayout {
    float width = 14;        // kerb to kerb; one lane each way
    float pavement = 4;      // width of the pavement along each kerb
    float cornerRadius = 8;  // of the kerb where two streets meet at a corner
    float kerbHeight = 0.15f;
    std::vector<RoadNode> nodes;
    std::vector<Street> streets;
    // The junctions (node indices) run by traffic lights; the others are give-way junctions.
    std::vector<int> lights;
    std::vector<Crossing> crossings;
};

struct Building {
    Engine::Vec2 at;    // centre of the footprint
    Engine::Vec3 size;  // width (x), height, depth (z) before the turn
    float yaw = 0;
    Engine::Color color;
};

struct Tree {
    Engine::Vec2 at;
    float height = 6;
};

// A place a player finds their way by, built in a shape of its own: the station with its clock
// tower, the town hall with its portico and tower, the park's plaza with its fountain.
enum class LandmarkKind { Station, TownHall, Park };

struct Landmark {
    LandmarkKind kind = LandmarkKind::Station;
    Engine::Vec2 at;  // centre of its ground
    float yaw = 0;    // the heading its front looks along
};

// The ground a landmark covers: width along its front, depth back from it, before the turn.
constexpr Engine::Vec2 LandmarkFootprint(LandmarkKind kind) {
    switch (kind) {
        case LandmarkKind::Station:
            return {40, 16};
        case LandmarkKind::TownHall:
            return {26, 20};
        case LandmarkKind::Park:
            break;
    }
    return {26, 26};
}

struct Town {
    Engine::Vec2 groundSize{800, 800};
    Engine::Color groundColor;
    RoadLayout roads;
    std::vector<Building> buildings;
    std::vector<Tree> trees;
    std::vector<Landmark> landmarks;
};

// --- Stop places (stops.json) ---------------------------------------------------------------

// A place beside a street: on the kerb side of the lane that drives from `from` to `to`,
// `along` metres past the centre of `from`, facing the way that lane drives.
struct StreetSpot {
    int street = 0;
    bool forward = true;  // driving from the street's first node to its second
    float along = 0;
};

struct StopData {
    std::string id;
    StreetSpot spot;
};

struct StopPlace {
    std::string id;
    std::string name;
    StopData stops[2];  // one on each side of the street
    // The infinite trips offered here (indices into GameData::trips); each starts at one of
    // the place's two stops.
    std::vector<int> trips;
};

// --- Levels and trips (levels.json) ---------------------------------------------------------

struct Pose {
    Engine::Vec3 position;
    float yaw = 0;
};

enum class WaypointKind { Point, Forward, Backward, Start, End };

struct RouteWaypoint {
    Engine::Vec3 position;
    float yaw = 0;  // the driving direction there
    WaypointKind kind = WaypointKind::Point;
};

struct StopRef {
    int place = 0;
    int side = 0;  // 0 or 1: which of the place's two stops
};

struct LevelData {
    std::string id;  // trips only
    StopRef start;
    StopRef end;
    int coins = 100;
    float minutes = 9;
    float seconds = 59;
    // Where the bus is placed; unless the file says otherwise, in the start stop's bay.
    Pose spawn;
    // In driving order: listed in the file, or computed along the roads from the start stop
    // to the end stop.
    std::vector<RouteWaypoint> route;
    bool routeListed = false;
};

// --- Vehicles (vehicles.json) ---------------------------------------------------------------

struct VehicleColors {
    Engine::Color body;
    Engine::Color stripe;
    Engine::Color windows;
};

struct VehicleData {
    std::string id;
    std::string name;   // shown in the garage
    Engine::Vec3 size;  // width, height, length
    VehicleColors colors;
    int price = 0;
    float fuelCapacity = 100;
    float mass = 12000;
    float engineForce = 15500;
    float brakeForce = 60000;
    float maxSteerAngle = 28;
    float topSpeed = 80;  // km/h
    // 2: front and middle; 1: front only (a coach).
    int doors = 2;
};

// --- Everything -----------------------------------------------------------------------------

struct GameData {
    Town town;
    std::vector<StopPlace> places;
    std::vector<LevelData> levels;
    std::vector<LevelData> trips;
    // Where the bus waits between infinite trips.
    Pose defaultSpawn;
    // In the garage's order; the first is owned from the start.
    std::vector<VehicleData> vehicles;

    const StopData& Stop(StopRef ref) const { return places[ref.place].stops[ref.side]; }
};

}  // namespace Zelqor::Scenes
