// The game's own content: it loads, and it has what the game promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "scenes/kit/data/data_error.h"
#include "scenes/kit/data/game_data_loader.h"
#include "scenes/kit/town/road_network.h"
#include "scenes/kit/town/route_planner.h"
#include "tests/platform/prefs/temp_dir.h"

namespace {

using namespace Zelqor::Scenes;

// Loaded on the first call and then shared, so the tests must treat it as read-only. If loading
// throws, nothing is kept and the next test tries again, failing with the same error.
const GameData& Data() {
    static const GameData data = LoadGameData(DefaultAssetsFolder());
    return data;
}

// Adds up the straight lines between neighbouring waypoints, so a turn counts as its chords and
// not as an arc. A route of no or one waypoint gives 0, which the callers must not divide by.
float RouteLength(const LevelData& level) {
    float length = 0;
    for (size_t i = 1; i < level.route.size(); ++i)
        length += Engine::Vec3::Distance(level.route[i - 1].position, level.route[i].position);
    return length;
}

// 2 minutes and 30 seconds give 150.
float LimitSeconds(const LevelData& level) {
    return level.minutes * 60 + level.seconds;
}

TEST(GameContent, SixStopPlacesWithTwoStopsAndTwoTripsEach) {
    const GameData& data = Data();
    ASSERT_GE(data.places.size(), 6u);
    for (const StopPlace& place : data.places) {
        // The two stops face each other across one street: the same street index, but opposite
        // directions of travel.
        EXPECT_EQ(place.stops[0].spot.street, place.stops[1].spot.street) << place.id;
        EXPECT_NE(place.stops[0].spot.forward, place.stops[1].spot.forward) << place.id;
        EXPECT_GE(place.trips.size(), 2u) << place.id;
    }
}

// Compares each level with the one before it. The limit itself may grow as long as the seconds per
// metre shrink: 200 s for 1000 m is 0.2, so 270 s for 1500 m, which is 0.18, passes as the next
// level.
TEST(GameContent, TenLevelsOfRisingLengthAndTighteningTime) {
    const GameData& data = Data();
    ASSERT_GE(data.levels.size(), 10u);
    for (size_t i = 1; i < data.levels.size(); ++i) {
        const LevelData& before = data.levels[i - 1];
        const LevelData& level = data.levels[i];
        EXPECT_GT(RouteLength(level), RouteLength(before)) << "level " << i + 1;
        // Less time for each metre of the route than the level before.
        EXPECT_LT(LimitSeconds(level) / RouteLength(level),
                  LimitSeconds(before) / RouteLength(before))
            << "level " << i + 1;
    }
}

TEST(GameContent, LightsRunJunctionsAndZebrasLieOnTheirStreets) {
    const RoadLayout& roads = Data().town.roads;
    ASSERT_GE(roads.lights.size(), 4u);
    for (int node : roads.lights) {
        // A street counts when the node is at either of its ends, each match adding 1. Three is a
        // T-junction; two would be a mere bend or a point along a road.
        int streets = 0;
        for (const Street& s : roads.streets)
            streets += s.from == node || s.to == node;
        EXPECT_GE(streets, 3) << roads.nodes[node].id;
    }
    ASSERT_GE(roads.crossings.size(), 4u);
    // ["C2", "C3"] along 30: 30 m north of C2.
    const RoadNetwork network(roads);
    bool found = false;
    for (const Crossing& c : roads.crossings) {
        const Street& s = roads.streets[c.street];
        // Goes from the first node towards the second by the share of the length that "along"
        // makes up: 30 on a street of 120 m is a quarter of the way. The y of these points is the
        // world's z.
        const Engine::Vec2 at = network.NodePosition(s.from) +
                                (network.NodePosition(s.to) - network.NodePosition(s.from)) *
                                    (c.along / network.Length(c.street));
        // C2 lies at z -110, so 30 m north of it is -80. The street runs along x 0, which comes
        // out exact, while the other coordinate passes through a division and needs a tolerance.
        found |= at.x == 0 && std::fabs(at.y - -80) < 0.01f;
    }
    EXPECT_TRUE(found) << "the zebra 30 m north of C2";
}

// A landmark helps only where the player is sent: each stands by the stop named after it, its
// front towards that stop's street.
TEST(GameContent, EachLandmarkFacesTheStreetOfTheStopNamedAfterIt) {
    const struct {
        LandmarkKind kind;
        const char* place;
    } expected[] = {{LandmarkKind::Station, "central"},
                    {LandmarkKind::TownHall, "market"},
                    {LandmarkKind::Park, "parkgate"}};
    const RoadNetwork network(Data().town.roads);
    // Equal sizes make the table complete: a landmark added to the town needs a row here as well.
    ASSERT_EQ(Data().town.landmarks.size(), std::size(expected));
    for (const auto& [kind, placeId] : expected) {
        const auto landmark =
            std::find_if(Data().town.landmarks.begin(), Data().town.landmarks.end(),
                         [kind = kind](const Landmark& l) { return l.kind == kind; });
        // An assertion that ends the test, because the iterator is dereferenced further down.
        ASSERT_NE(landmark, Data().town.landmarks.end()) << placeId;
        const auto place =
            std::find_if(Data().places.begin(), Data().places.end(),
                         [placeId = placeId](const StopPlace& p) { return p.id == placeId; });
        ASSERT_NE(place, Data().places.end()) << placeId;
        // Either stop would do, as both stops of a place lie on the same street.
        const Street& street = Data().town.roads.streets[place->stops[0].spot.street];
        const Engine::Vec2 a = network.NodePosition(street.from);
        const Engine::Vec2 d = network.NodePosition(street.to) - a;
        // Projects the landmark onto the street's centre line, clamped so that the nearest point
        // stays between the two nodes. For a street from (-120, -110) to (0, -110) and a landmark
        // at (-60, -70), t is 7200 / 14400 = 0.5, the nearest point (-60, -110) and the distance
        // 40 m.
        const float t = std::clamp(
            ((landmark->at - a).x * d.x + (landmark->at - a).y * d.y) / (d.x * d.x + d.y * d.y),
            0.0f, 1.0f);
        const Engine::Vec2 towards = a + d * t - landmark->at;
        EXPECT_LT(towards.Length(), 60.0f) << placeId;
        const Engine::Vec2 front = HeadingVector(landmark->yaw);
        // With a front of length 1 this is the cosine of the angle between the front and the way
        // to the street; 0.9 allows about 26 degrees. A landmark right on the centre line would
        // give 0 / 0, which fails the comparison too.
        EXPECT_GT((front.x * towards.x + front.y * towards.y) / towards.Length(), 0.9f) << placeId;
    }
}

TEST(GameContent, ThreeVehiclesThatDifferInSizeHandlingAndPrice) {
    const GameData& data = Data();
    ASSERT_GE(data.vehicles.size(), 3u);
    // Together with the check for distinct prices below, this means that no other vehicle is free.
    EXPECT_EQ(data.vehicles[0].price, 0) << "the first is owned from the start";
    std::set<float> lengths, masses, steering;
    std::set<int> prices;
    for (const VehicleData& v : data.vehicles) {
        lengths.insert(v.size.z);
        masses.insert(v.mass);
        steering.insert(v.maxSteerAngle);
        prices.insert(v.price);
    }
    // A set drops equal values, so the sizes agree only when no two vehicles share one: lengths of
    // 9, 12 and 12 would leave two entries for three vehicles.
    EXPECT_EQ(lengths.size(), data.vehicles.size());
    EXPECT_EQ(masses.size(), data.vehicles.size());
    EXPECT_EQ(prices.size(), data.vehicles.size());
}

TEST(GameContent, ComputedRoutesRunFromBayToBayOnTheRoads) {
    const GameData& data = Data();
    const RoadNetwork roads(data.town.roads);
    // Levels and trips go through the same checks. The pointers stay valid because Data() keeps
    // its content until the program ends.
    std::vector<const LevelData*> all;
    for (const auto& l : data.levels)
        all.push_back(&l);
    for (const auto& t : data.trips)
        all.push_back(&t);
    for (const LevelData* level : all) {
        // The checks below hold for computed routes only; a listed one may put its waypoints much
        // further apart.
        ASSERT_FALSE(level->routeListed);
        const auto& route = level->route;
        // A start, an end and at least one waypoint between them.
        ASSERT_GE(route.size(), 3u);
        EXPECT_EQ(route.front().kind, WaypointKind::Start);
        EXPECT_EQ(route.back().kind, WaypointKind::End);
        const Pose startBay = roads.BayPose(data.Stop(level->start).spot);
        const Pose endBay = roads.BayPose(data.Stop(level->end).spot);
        EXPECT_EQ(route.front().position, startBay.position);
        EXPECT_EQ(route.back().position, endBay.position);
        for (size_t i = 1; i < route.size(); ++i) {
            // Every waypoint is on a lane, facing the way it drives, and none is far from the
            // one before (25 m apart on the straights, closer round the turns).
            const auto spot = roads.Locate(route[i].position, route[i].yaw);
            EXPECT_TRUE(spot.has_value()) << "waypoint " << i << " is off the roads";
            // Half a metre of leeway over the usual spacing of 25 m.
            EXPECT_LE(Engine::Vec3::Distance(route[i - 1].position, route[i].position), 25.5f)
                << "waypoint " << i;
        }
    }
}

}  // namespace

namespace {

using namespace Zelqor::Scenes;

// Loads the folder three times: unchanged to learn a bay's pose, then with a listed route and a
// start point of its own, and last with one bad waypoint type.
TEST(GameContentListedRoute, ALevelMayListItsWaypointsInsteadOfTheComputedRoute) {
    ZelqorTest::TempDir dir;
    const auto assets = std::filesystem::path(ZELQOR_SOURCE_DIR) / "assets";
    for (const char* name : {"town.json", "stops.json", "levels.json", "vehicles.json"})
        std::filesystem::copy_file(assets / name, dir / name);
    auto levels = nlohmann::json::parse(ZelqorTest::ReadFile(dir / "levels.json"));
    levels["levels"][0]["route"] = nlohmann::json::parse(R"([
        {"at": [-56, -113.5], "type": "Start"},
        {"at": [-20, -113.5], "type": "Point", "yaw": 90},
        {"at": [40, -113.5], "type": "Forward", "yaw": 90},
        {"at": [170, -115], "type": "End"}])");
    // A start point of its own, a little off the bay's centre and still wholly inside.
    const Pose bay = LoadGameData(dir.Path()).levels[1].spawn;
    // 10 cm to the side and 20 cm ahead as seen from the bay, turned into world directions by its
    // yaw.
    const Engine::Vec3 inside =
        bay.position + Engine::Quat::Euler(0, bay.yaw, 0) * Engine::Vec3{0.1f, 0, 0.2f};
    levels["levels"][1]["spawn"] = {{"at", {inside.x, inside.z}}, {"yaw", bay.yaw + 2}};
    ZelqorTest::WriteFile(dir / "levels.json", levels.dump());
    const GameData data = LoadGameData(dir.Path());
    const LevelData& listed = data.levels[0];
    EXPECT_TRUE(listed.routeListed);
    ASSERT_EQ(listed.route.size(), 4u);
    EXPECT_EQ(listed.route[1].kind, WaypointKind::Point);
    EXPECT_EQ(listed.route[2].kind, WaypointKind::Forward);
    // "at" gives x and z, and the height is filled in as 0.
    EXPECT_EQ(listed.route[1].position, (Engine::Vec3{-20, 0, -113.5f}));
    EXPECT_EQ(listed.route[1].yaw, 90);
    EXPECT_FALSE(data.levels[1].routeListed) << "the next level's is computed";
    // Exact comparison works because the floats are stored as doubles and written with enough
    // digits to read back the same value.
    EXPECT_EQ(data.levels[1].spawn.position, (Engine::Vec3{inside.x, 0, inside.z}));
    EXPECT_EQ(data.levels[1].spawn.yaw, bay.yaw + 2);

    // The rest of the document has just loaded, so this type is the only thing that can be
    // refused.
    levels["levels"][0]["route"][2]["type"] = "Sideways";
    ZelqorTest::WriteFile(dir / "levels.json", levels.dump());
    try {
        LoadGameData(dir.Path());
        FAIL() << "loaded";
    } catch (const DataError& error) {
        EXPECT_EQ(error.Path(), "$.levels[0].route[2].type");
    }
}

}  // namespace
