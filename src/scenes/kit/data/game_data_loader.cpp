/*
 * Reads the four JSON files of the game's content into one GameData and checks them on the way, so
 * that later code can follow its indices directly. The order of the steps matters: the town gives
 * the road network, stops are placed on those roads, and levels need both the stops and the
 * vehicles. The readers share maps from ids to indices, which one step fills and a later one
 * searches. They also rely on Fail and FailGot not returning, because the lines after such a call
 * use the value as good.
 */
#include "scenes/kit/data/game_data_loader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "scenes/kit/data/json_file.h"
#include "scenes/kit/data/json_node.h"
#include "scenes/kit/data/json_values.h"
#include "scenes/kit/data/town_reader.h"
#include "scenes/kit/town/parking_layout.h"
#include "scenes/kit/town/road_network.h"
#include "scenes/kit/town/route_planner.h"
#include "zelqor/build_settings.h"

namespace Zelqor::Scenes {

using Engine::Vec2;
using Engine::Vec3;

namespace {

// A bay holds the longest vehicle with room to spare; stops keep clear of the junctions so a
// bus can pull in and out straight.
constexpr float kBayLength = 18.0f;
// Clear lane in metres between the reach of the junction a bus comes from and the rear of its bay;
// kRunAfterStop is the same from the bay's front to the next junction.
constexpr float kApproachBeforeStop = 20.0f;
constexpr float kRunAfterStop = 12.0f;
// Room between a bay's end and a zebra's edge for the people waiting there.
constexpr float kClearOfCrossing = 4.0f;

// --- Stops -----------------------------------------------------------------------------------

// A bus standing in its bay must not block a zebra, nor the cars stopping before one.
void CheckBayClearOfCrossings(const JsonNode& along, const RoadNetwork& network,
                              const StreetSpot& spot) {
    const float length = network.Length(spot.street);
    // A crossing is measured from the street's first node, a stop from the node its lane drives
    // away from, so a backward stop has to be mirrored: on a 100 m street, 30 driven backward lies
    // at 70.
    const float bayMiddle = spot.forward ? spot.along : length - spot.along;
    // Half the bay, half the zebra and the waiting room: 9 + 2 + 4 = 15 m from middle to middle,
    // and exactly 15 m still passes.
    const float clearance = kBayLength / 2 + kCrossingWidth / 2 + kClearOfCrossing;
    for (const Crossing& crossing : network.Layout().crossings) {
        // The lane is not compared, since a zebra runs from pavement to pavement and so concerns
        // the bays on both sides.
        if (crossing.street == spot.street && std::fabs(crossing.along - bayMiddle) < clearance)
            along.FailGot("a bay at least " + Metres(clearance) +
                          " m from the middle of the street's zebra crossing");
    }
}

// Turns a pair of node names and a distance into a street index, a direction and a checked bay
// position. The default spawn can be read through here too, and then keeps the same distances from
// junctions and zebras as a stop.
StreetSpot ReadSpot(const JsonNode& entry, const RoadNetwork& network, const TownIndex& index) {
    const RoadLayout& roads = network.Layout();
    const JsonNode streetNode = entry["street"];
    constexpr const char* kStreet =
        "the driving direction [from node, to node] of a street in town.json";
    const auto ends = streetNode.Tuple(kStreet, 2);
    int at[2];
    for (int i = 0; i < 2; ++i) {
        const auto found = index.nodes.find(ends[i].String(kStreet));
        if (found == index.nodes.end())
            streetNode.FailGot(kStreet);
        at[i] = found->second;
    }
    // The key is in driving order, so a street has to be found under either order of its nodes for
    // both of its lanes to be usable.
    const auto street = index.streets.find({at[0], at[1]});
    if (street == index.streets.end())
        streetNode.FailGot(kStreet);
    StreetSpot spot;
    spot.street = street->second;
    // Forward means the pair starts at the street's own first node: for a street stored from 3 to
    // 7, the pair 7, 3 gives false.
    spot.forward = roads.streets[spot.street].from == at[0];
    const float length = network.Length(spot.street);
    // The limits for the bay's middle, both measured in the driving direction. With a junction
    // reach of 10 m on a 100 m street, first is 10 + 20 + 9 = 39 and last is 100 - 10 - 12 - 9 =
    // 69.
    const float first = network.JunctionReach() + kApproachBeforeStop + kBayLength / 2;
    const float last = length - network.JunctionReach() - kRunAfterStop - kBayLength / 2;
    // If the limits cross, no bay fits. When they are equal there is exactly one valid position:
    // with a reach of 10 m that is a street of 70 m and a stop at 39.
    if (last < first)
        streetNode.FailGot(
            "a street long enough for a stop (at least " +
            Metres(2 * network.JunctionReach() + kApproachBeforeStop + kRunAfterStop + kBayLength) +
            " m)");
    spot.along = entry["along"].Float("metres past the first node's centre", first, last);
    CheckBayClearOfCrossings(entry["along"], network, spot);
    return spot;
}

// Keeps the places in file order, so an index into the result is also an index into the file's
// list; the overlap check below and ReadPlaceTrips depend on that. stopIndex is filled along the
// way and later resolves the stop ids that levels name.
std::vector<StopPlace> ReadStops(const JsonNode& root, const RoadNetwork& roads,
                                 const TownIndex& townIndex,
                                 std::map<std::string, StopRef>& stopIndex) {
    std::vector<StopPlace> places;
    std::set<std::string> placeIds;
    const auto entries = root["places"].Items("a list of stop places");
    if (entries.empty())
        root["places"].Fail("at least one stop place");
    for (const JsonNode& entry : entries) {
        StopPlace place;
        place.id = entry["id"].Name("the stop place's id");
        if (!placeIds.insert(place.id).second)
            entry["id"].FailGot("an id that no other stop place has");
        place.name = entry["name"].Name("the stop place's name");
        const auto stops = entry["stops"].Tuple("two stops, one on each side of the street", 2);
        for (int side = 0; side < 2; ++side) {
            StopData& stop = place.stops[side];
            stop.id = stops[side]["id"].Name("the stop's id");
            // The place is stored only at the end of this round, so the current size is the index
            // it will get.
            const StopRef ref{static_cast<int>(places.size()), side};
            if (!stopIndex.emplace(stop.id, ref).second)
                stops[side]["id"].FailGot("an id that no other stop has");
            stop.spot = ReadSpot(stops[side], roads, townIndex);
        }
        // The two sides must be the two lanes of one street. Which of them drives forward is left
        // open, so side 0 may be either lane.
        if (place.stops[1].spot.street != place.stops[0].spot.street ||
            place.stops[1].spot.forward == place.stops[0].spot.forward) {
            stops[1]["street"].FailGot("the first stop's street, driven the other way");
        }
        places.push_back(place);
    }
    // Two bays on one lane must not overlap.
    for (const auto& [id, ref] : stopIndex) {
        // Every stop is paired with every other across all places. The test id < otherId lets each
        // pair through once and keeps a stop from being compared with itself.
        for (const auto& [otherId, other] : stopIndex) {
            const StreetSpot& a = places[ref.place].stops[ref.side].spot;
            const StreetSpot& b = places[other.place].stops[other.side].spot;
            // With the same street and direction, both distances start at the same node, so their
            // difference is the real gap. The limit is 18 + 6 = 24 m: stops at 40 and 64 pass,
            // stops at 40 and 60 fail.
            if (id < otherId && a.street == b.street && a.forward == b.forward &&
                std::fabs(a.along - b.along) < kBayLength + 6) {
                // The fault is pinned on the stop whose id sorts later, whichever comes first in
                // the file.
                entries[static_cast<size_t>(other.place)]["stops"]
                    .Items("two stops")[static_cast<size_t>(other.side)]["along"]
                    .FailGot("a bay at least " + Metres(kBayLength + 6) +
                             " m from the bay of stop " + id);
            }
        }
    }
    return places;
}

// --- Levels ----------------------------------------------------------------------------------

StopRef ReadStopRef(const JsonNode& node, const std::map<std::string, StopRef>& stops) {
    const auto found = stops.find(node.String("the id of a stop in stops.json"));
    if (found == stops.end())
        node.FailGot("the id of a stop in stops.json");
    return found->second;
}

Pose ReadPose(const JsonNode& node) {
    // The point's second number is z in the world, and the height is set to 0.
    const Vec2 at = ParsePoint(node["at"]);
    return {{at.x, 0, at.y}, node["yaw"].Float("a heading in degrees", -360, 360)};
}

WaypointKind ReadKind(const JsonNode& node) {
    // Built on the first call and kept for later ones. The names must match exactly, capitals
    // included.
    static const std::map<std::string, WaypointKind> kKinds{{"Point", WaypointKind::Point},
                                                            {"Forward", WaypointKind::Forward},
                                                            {"Backward", WaypointKind::Backward},
                                                            {"Start", WaypointKind::Start},
                                                            {"End", WaypointKind::End}};
    constexpr const char* kWhat = "a waypoint type: Point, Forward, Backward, Start or End";
    const auto found = kKinds.find(node.String(kWhat));
    if (found == kKinds.end())
        node.FailGot(kWhat);
    return found->second;
}

// The two stops, the pay and the time limit.
void ReadTerms(const JsonNode& entry, const std::map<std::string, StopRef>& stops,
               LevelData& level) {
    level.start = ReadStopRef(entry["start"], stops);
    level.end = ReadStopRef(entry["end"], stops);
    // Only the very same stop is refused; a trip to the stop across the street, at the same place,
    // is allowed.
    if (level.end.place == level.start.place && level.end.side == level.start.side)
        entry["end"].FailGot("a stop other than the start stop");
    level.coins = entry["coins"].Int("a coin reward", 0, 1000000);
    level.minutes = entry["minutes"].Float("whole minutes of the time limit", 0, 59);
    // The value is read as a float, so fractions have to be refused here: 2 passes, 2.5 does not.
    if (level.minutes != std::floor(level.minutes))
        entry["minutes"].FailGot("whole minutes of the time limit");
    level.seconds = entry["seconds"].Float("seconds of the time limit", 0, 59);
    // Either part may be 0, but not both: 0 minutes with 30 seconds is a valid limit.
    if (level.minutes == 0 && level.seconds <= 0)
        entry["seconds"].FailGot("a time limit above 0:00");
}

// The level's own start point, or the start stop's bay.
Pose ReadSpawn(const JsonNode& entry, const GameData& data, const Pose& startBay) {
    const auto spawn = entry.Optional("spawn");
    if (!spawn)
        return startBay;
    const Pose pose = ReadPose(*spawn);
    // The bus is held at its start point until the start stop's countdown has run, and that
    // countdown only runs with the bus wholly in the bay.
    for (const VehicleData& vehicle : data.vehicles) {
        // Each vehicle is tried with its own size, so data.vehicles must be filled before any
        // level is read; with an empty list every start point would pass.
        if (!StandsInBay(startBay, pose, vehicle.size)) {
            spawn->Fail(
                "a start point that puts every vehicle wholly inside the start "
                "stop's bay, facing its front (" +
                vehicle.id + " is not)");
        }
    }
    return pose;
}

// The level's own list of waypoints, or the way along the roads from bay to bay.
void ReadRoute(const JsonNode& entry, const GameData& data, const RoadNetwork& roads,
               const Pose& startBay, const Pose& endBay, LevelData& level) {
    // A missing route and the word "roads" both lead to the computed way; only an array counts as
    // listed, and it returns before any path is searched.
    const auto route = entry.Optional("route");
    if (route && route->IsArray()) {
        level.routeListed = true;
        for (const JsonNode& point : route->Items("a list of waypoints")) {
            const Vec2 at = ParsePoint(point["at"]);
            // A waypoint without a yaw gets 0, which is north, and not a heading worked out from
            // its neighbours.
            const float yaw = OptionalFloat(point, "yaw", "a heading in degrees", -360, 360, 0);
            level.route.push_back({{at.x, 0, at.y}, yaw, ReadKind(point["type"])});
        }
        if (level.route.empty())
            route->Fail("at least one waypoint");
        return;
    }
    // The type is tested first, so that the text is asked for only when the node is a string.
    if (route && (!route->IsString() || route->String("") != "roads"))
        route->FailGot("\"roads\" or a list of waypoints");
    const auto way = FindWay(roads, roads.BaySpot(data.Stop(level.start).spot),
                             roads.BaySpot(data.Stop(level.end).spot));
    if (!way)
        entry["end"].FailGot("a stop that can be reached along the roads from the start stop");
    // The way is laid from the start stop's bay and not from level.spawn, which may stand a little
    // differently within that bay.
    level.route = LayRoute(roads, *way, startBay, endBay);
}

// Used for levels and trips alike; a trip's id is filled in by the caller. The terms must be read
// first, because both bays are worked out from the stops they name.
LevelData ReadLevel(const JsonNode& entry, const GameData& data, const RoadNetwork& roads,
                    const std::map<std::string, StopRef>& stops) {
    LevelData level;
    ReadTerms(entry, stops, level);
    const Pose startBay = roads.BayPose(data.Stop(level.start).spot);
    const Pose endBay = roads.BayPose(data.Stop(level.end).spot);
    level.spawn = ReadSpawn(entry, data, startBay);
    ReadRoute(entry, data, roads, startBay, endBay, level);
    return level;
}

// Each place's list of trips: ids of trips in levels.json that start at the place, each trip
// offered by one place only.
void ReadPlaceTrips(const JsonNode& root, GameData& data, const std::map<std::string, int>& trips) {
    // Shared by all the places, so a trip listed twice fails whether the repeat is in one list or
    // in two.
    std::set<int> offered;
    const auto places = root["places"].Items("a list of stop places");
    for (size_t p = 0; p < places.size(); ++p) {
        for (const JsonNode& entry :
             places[p]["trips"].Items("the ids of the trips offered here")) {
            const auto found = trips.find(entry.String("the id of a trip in levels.json"));
            if (found == trips.end())
                entry.FailGot("the id of a trip in levels.json");
            // p counts the file's places and must also be the index into data.places, which holds
            // because ReadStops keeps the file's order.
            if (data.trips[found->second].start.place != static_cast<int>(p))
                entry.FailGot("a trip that starts at one of this place's stops");
            if (!offered.insert(found->second).second)
                entry.FailGot("a trip that no other place offers");
            data.places[p].trips.push_back(found->second);
        }
    }
}

// --- Vehicles --------------------------------------------------------------------------------

// ids holds the ids read so far, which this one must not repeat.
VehicleData ReadVehicle(const JsonNode& entry, std::set<std::string>& ids) {
    VehicleData v;
    v.id = entry["id"].Name("the vehicle's id");
    if (!ids.insert(v.id).second)
        entry["id"].FailGot("an id that no other vehicle has");
    v.name = entry["name"].Name("the vehicle's name");
    const auto size = entry["size"].Tuple("a size [width, height, length] in metres", 3);
    // The length limit follows from the bay, 18 - 2 = 16 m, so even the longest vehicle leaves 2 m
    // of it free.
    v.size = {size[0].Float("a width in metres", 1.6f, 2.9f),
              size[1].Float("a height in metres", 1.8f, 4.5f),
              size[2].Float("a length in metres", 5, kBayLength - 2)};
    const JsonNode colors = entry["colors"];
    v.colors = {ParseColor(colors["body"]), ParseColor(colors["stripe"]),
                ParseColor(colors["windows"])};
    v.price = entry["price"].Int("a price in coins", 0, 100000000);
    v.fuelCapacity = entry["fuelCapacity"].Float("a tank size in fuel units", 10, 1000);
    // Doors may be left out, and the default of 2 from VehicleData then stays.
    if (entry.Has("doors"))
        v.doors = entry["doors"].Int("a number of doors, 1 (front) or 2 (front and middle)", 1, 2);
    const JsonNode handling = entry["handling"];
    v.mass = handling["mass"].Float("a mass in kilograms", 800, 40000);
    v.engineForce = handling["engineForce"].Float("an engine force in newtons", 1000, 200000);
    v.brakeForce = handling["brakeForce"].Float("a brake force in newtons", 1000, 400000);
    v.maxSteerAngle = handling["maxSteerAngle"].Float("a steering lock in degrees", 10, 50);
    v.topSpeed = handling["topSpeed"].Float("a top speed in km/h", 20, 200);
    return v;
}

// The garage shows every vehicle once, in its own order.
std::vector<VehicleData> InGarageOrder(const JsonNode& garage,
                                       const std::vector<VehicleData>& vehicles) {
    const auto order = garage.Items("the ids of the vehicles in the garage's order");
    std::vector<VehicleData> ordered;
    for (const JsonNode& entry : order) {
        const std::string id = entry.String("the id of a vehicle in $.vehicles");
        const auto found = std::find_if(vehicles.begin(), vehicles.end(),
                                        [&](const VehicleData& v) { return v.id == id; });
        if (found == vehicles.end())
            entry.FailGot("the id of a vehicle in $.vehicles");
        // Searches what has been ordered so far, so a second mention of the same id is caught at
        // the entry that repeats it.
        if (std::any_of(ordered.begin(), ordered.end(),
                        [&](const VehicleData& v) { return v.id == id; }))
            entry.FailGot("a vehicle not listed before in the garage");
        ordered.push_back(*found);
    }
    // With unknown ids and repeats refused above, this makes the list a pure reordering: for
    // vehicles a and b, the list b, a passes, while b alone fails and names a.
    for (const VehicleData& v : vehicles) {
        if (std::none_of(ordered.begin(), ordered.end(),
                         [&](const VehicleData& o) { return o.id == v.id; }))
            garage.FailGot("every vehicle of $.vehicles listed (" + v.id + " is missing)");
    }
    return ordered;
}

std::vector<VehicleData> ReadVehicles(const JsonNode& root) {
    std::vector<VehicleData> vehicles;
    std::set<std::string> ids;
    const auto entries = root["vehicles"].Items("a list of vehicles");
    if (entries.empty())
        root["vehicles"].Fail("at least one vehicle");
    for (const JsonNode& entry : entries)
        vehicles.push_back(ReadVehicle(entry, ids));
    // At least one vehicle exists by now, so an empty garage list fails as well.
    return InGarageOrder(root["garage"], vehicles);
}

}  // namespace

GameData LoadGameData(const std::filesystem::path& folder) {
    // Besides the parsed file it hands back the path as text, which the root nodes are given along
    // with the content.
    auto open = [&](const char* name, std::string& shown) {
        shown = (folder / name).string();
        return ParseJsonFile(folder / name, shown);
    };
    std::string townFile, stopsFile, levelsFile, vehiclesFile;
    // All four files are parsed before any is interpreted, so broken JSON in the last one is
    // reported ahead of a wrong value in the first.
    const nlohmann::json townJson = open("town.json", townFile);
    const nlohmann::json stopsJson = open("stops.json", stopsFile);
    const nlohmann::json levelsJson = open("levels.json", levelsFile);
    const nlohmann::json vehiclesJson = open("vehicles.json", vehiclesFile);

    GameData data;
    TownIndex townIndex;
    data.town = ReadTown(JsonNode::Root(townJson, townFile), townIndex);
    std::map<std::string, StopRef> stops;
    const RoadNetwork roads(data.town.roads);
    data.places = ReadStops(JsonNode::Root(stopsJson, stopsFile), roads, townIndex, stops);
    data.vehicles = ReadVehicles(JsonNode::Root(vehiclesJson, vehiclesFile));

    const JsonNode levels = JsonNode::Root(levelsJson, levelsFile);
    // The waiting place is given either as a spot on a street, which yields the pose of a bay
    // there, or as a plain point with a heading.
    const JsonNode spawn = levels["defaultSpawn"];
    data.defaultSpawn =
        spawn.Has("street") ? roads.BayPose(ReadSpot(spawn, roads, townIndex)) : ReadPose(spawn);
    const auto levelEntries = levels["levels"].Items("a list of levels");
    if (levelEntries.empty())
        levels["levels"].Fail("at least one level");
    for (const JsonNode& entry : levelEntries)
        data.levels.push_back(ReadLevel(entry, data, roads, stops));
    std::map<std::string, int> tripIndex;
    for (const JsonNode& entry : levels["trips"].Items("a list of infinite trips")) {
        LevelData trip = ReadLevel(entry, data, roads, stops);
        trip.id = entry["id"].Name("the trip's id");
        // The size before the push is the index this trip will have, and that is what the places'
        // lists store.
        if (!tripIndex.emplace(trip.id, static_cast<int>(data.trips.size())).second)
            entry["id"].FailGot("an id that no other trip has");
        data.trips.push_back(trip);
    }
    // A second pass over stops.json, needed because the two files refer to each other: trips name
    // stops, and places name trips.
    ReadPlaceTrips(JsonNode::Root(stopsJson, stopsFile), data, tripIndex);
    return data;
}

// The folder set in the build settings; LoadGameData takes any other folder that holds the same
// four files.
std::filesystem::path DefaultAssetsFolder() {
    return BuildSettings::kAssetsDir;
}

}  // namespace Zelqor::Scenes
