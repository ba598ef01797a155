// Ways along the roads and the routes laid on them, on a small town of four blocks:
//
//   A3 --- B3 --- C3        z = 200
//   |      |      |
//   A2 --- B2 --- C2        z = 100
//   |      |      |
//   A1 --- B1 --- C1        z = 0
//   x = 0  100    200
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/kit/town/road_network.h"
#include "scenes/kit/town/route_planner.h"

namespace {

using namespace Zelqor::Scenes;
using Engine::Vec2;

// Nodes are stored column by column, so their indices are A1 0, A2 1, A3 2, B1 3, B2 4, B3 5, C1
// 6, C2 7, C3 8. The tests pass these numbers straight to LaneOf, so a change to the loops changes
// which streets they mean.
RoadLayout Grid() {
    RoadLayout roads;
    const char* names[3][3] = {{"A1", "A2", "A3"}, {"B1", "B2", "B3"}, {"C1", "C2", "C3"}};
    for (int x = 0; x < 3; ++x) {
        for (int z = 0; z < 3; ++z)
            roads.nodes.push_back({names[x][z], {100.0f * x, 100.0f * z}});
    }
    // Has to agree with the push order above, as streets name their ends by node index: B2 is x 1,
    // z 1, so 1 * 3 + 1 = 4.
    auto id = [](int x, int z) { return x * 3 + z; };
    for (int x = 0; x < 3; ++x) {
        for (int z = 0; z < 3; ++z) {
            // Each crossing adds just its street to the east and its street to the north, so the
            // twelve streets are stored once each. The network makes a lane each way from one
            // entry.
            if (x < 2)
                roads.streets.push_back({id(x, z), id(x + 1, z)});
            if (z < 2)
                roads.streets.push_back({id(x, z), id(x, z + 1)});
        }
    }
    return roads;
}

// The lane from node a to node b.
Lane LaneOf(const RoadNetwork& roads, int a, int b) {
    for (Lane lane : roads.Outgoing(a)) {
        if (roads.HeadNode(lane) == b)
            return lane;
    }
    // ASSERT cannot be used in a function that returns a value, so a missing street is recorded
    // here and the caller runs on with a default lane.
    ADD_FAILURE() << "no street " << a << "-" << b;
    return {};
}

TEST(RoadNetwork, LanesKeepRightAndTurnsBendAroundTheKerbCorners) {
    const RoadNetwork roads(Grid());
    const Lane north = LaneOf(roads, 0, 1);  // A1 -> A2
    const Lane east = LaneOf(roads, 1, 4);   // A2 -> B2
    const Lane west = LaneOf(roads, 4, 1);   // B2 -> A2
    EXPECT_EQ(roads.Right(north).x, 1.0f);
    EXPECT_EQ(roads.PointOn({north, 50, 0}).x, 3.5f) << "a quarter of the 14 m street";
    EXPECT_EQ(roads.TurnBetween(north, east), Turn::Right);
    EXPECT_EQ(roads.TurnBetween(LaneOf(roads, 7, 4), west), Turn::Straight);
    EXPECT_EQ(roads.TurnBetween(LaneOf(roads, 4, 5), LaneOf(roads, 5, 2)), Turn::Left);
    EXPECT_EQ(roads.TurnBetween(east, west), Turn::Back);
    // The arc's centre lies 7 + 8 = 15 m from both street axes. A right turn runs on the near side
    // of the axis, 15 - 3.5 = 11.5 m away, and a left turn on the far side, 18.5 m.
    EXPECT_FLOAT_EQ(roads.TurnRadius(Turn::Right), 7 + 8 - 3.5f);
    EXPECT_FLOAT_EQ(roads.TurnRadius(Turn::Left), 7 + 8 + 3.5f);
    // The point is 0.3 m off the lane's centre at x = 3.5 and the heading 5 degrees off north, so
    // neither has to match exactly. The distance along counts from A1, where the lane begins.
    const auto located = roads.Locate({3.2f, 0, 40}, 5);
    ASSERT_TRUE(located);
    EXPECT_EQ(located->lane, north);
    EXPECT_NEAR(located->along, 40, 1e-4);
    EXPECT_FALSE(roads.Locate({50, 0, 50}, 0)) << "inside a block";
}

TEST(RoutePlanner, TakesTheShortestWayWithoutTurningRound) {
    const RoadNetwork roads(Grid());
    const Lane north = LaneOf(roads, 0, 1);
    struct Case {
        const char* name;
        LaneSpot to;
        size_t lanes;
        float length;
    };
    // Each way starts 40 m up A1-A2, which leaves 60 m to A2. The lane count includes the first
    // and the last lane, so going round the block to a spot behind counts A1-A2 twice. Lengths
    // follow the streets to the junctions, without the rounding of the corners: 60 + 50 = 110 for
    // the right turn.
    const Case cases[] = {
        {"ahead on the same lane", {north, 80, 0}, 1, 40},
        // Behind on the same lane: round the block A1-A2-B2-B1 (no U-turn).
        {"behind on the same lane", {north, 20, 0}, 5, 60 + 100 + 100 + 100 + 20},
        {"right at the next corner", {LaneOf(roads, 1, 4), 50, 0}, 2, 60 + 50},
        {"straight over the junction", {LaneOf(roads, 1, 2), 30, 0}, 2, 60 + 30},
        // Round the block A2-A3-B3-B2 (or A2-B2-B3-A3) to come back down the other side.
        {"the other side of the street", {LaneOf(roads, 1, 0), 60, 0}, 6, 60 + 400 + 60},
    };
    for (const Case& c : cases) {
        const auto way = FindWay(roads, {north, 40, 0}, c.to);
        ASSERT_TRUE(way) << c.name;
        EXPECT_EQ(way->lanes.size(), c.lanes) << c.name;
        EXPECT_FLOAT_EQ(way->length, c.length) << c.name;
        EXPECT_EQ(way->lanes.front(), north) << c.name;
        EXPECT_EQ(way->lanes.back(), c.to.lane) << c.name;
        // Starts at 1 because each lane is compared with the one before it: it must begin at the
        // node where that one ends.
        for (size_t i = 1; i < way->lanes.size(); ++i) {
            EXPECT_NE(roads.TurnBetween(way->lanes[i - 1], way->lanes[i]), Turn::Back) << c.name;
            EXPECT_EQ(roads.TailNode(way->lanes[i]), roads.HeadNode(way->lanes[i - 1])) << c.name;
        }
    }
}

TEST(RoutePlanner, NoWayBetweenStreetsThatDoNotConnect) {
    RoadLayout layout = Grid();
    // A separate square far away.
    const int base = static_cast<int>(layout.nodes.size());
    // Added after the grid's nine nodes, so base is 9 and the indices of the grid stay as they
    // were.
    for (Vec2 at : {Vec2{1000, 0}, Vec2{1100, 0}, Vec2{1100, 100}, Vec2{1000, 100}})
        layout.nodes.push_back({"far", at});
    // The remainder closes the square: for i = 3 the street runs from base + 3 back to base.
    for (int i = 0; i < 4; ++i)
        layout.streets.push_back({base + i, base + (i + 1) % 4});
    const RoadNetwork roads(layout);
    EXPECT_FALSE(
        FindWay(roads, {LaneOf(roads, 0, 1), 40, 0}, {LaneOf(roads, base, base + 1), 50, 0}));
}

TEST(RoutePlanner, TheDrivingLineIsContinuousAndFollowsTheLanes) {
    const RoadNetwork roads(Grid());
    // A1 north, right at A2, left at B2, on to B3: one right and one left turn.
    const Way way = *FindWay(roads, {LaneOf(roads, 0, 1), 40, 0}, {LaneOf(roads, 4, 5), 50, 0});
    const LanePath line = DrivingLine(roads, way);
    ASSERT_EQ(line.Pieces().size(), 5u) << "straight, arc, straight, arc, straight";
    EXPECT_TRUE(line.Pieces()[1].arc);
    EXPECT_LT(line.Pieces()[1].sweep, 0) << "the right turn";
    EXPECT_GT(line.Pieces()[3].sweep, 0) << "the left turn";
    // Samples lie at most about a metre apart, so a straight that did not meet its arc would show
    // as a longer step.
    const auto points = line.Sample(1.0f);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_LT((points[i] - points[i - 1]).Length(), 1.05f) << "a gap at " << i;
    // Turns a sample's index into a distance along the line, taking the samples as evenly spread
    // from its start to its end. The heading matters to Locate, as both lanes of a street lie
    // close together.
    for (size_t i = 0; i < points.size(); i += 5) {
        const Vec2 direction = line.DirectionAt(static_cast<float>(i) * line.Length() /
                                                static_cast<float>(points.size() - 1));
        EXPECT_TRUE(roads.Locate({points[i].x, 0, points[i].y}, HeadingOf(direction)))
            << "off the roads at " << points[i].x << ", " << points[i].y;
    }
    // Each arc keeps its radius from the corner of the kerb.
    const PathPiece& right = line.Pieces()[1];
    // A2 is at (0, 100) and the right turn bends round its south-east corner, so the centre is 15
    // m east and 15 m south of it, at (15, 85).
    EXPECT_FLOAT_EQ(right.radius, roads.TurnRadius(Turn::Right));
    EXPECT_NEAR(right.centre.x, 0 + 7 + 8, 1e-4);
    EXPECT_NEAR(right.centre.y, 100 - 7 - 8, 1e-4);
}

TEST(RoutePlanner, RoutesHaveMarkersAtTheBaysPointsEvery25MetresAndArrowsAtTurns) {
    const RoadNetwork roads(Grid());
    // The third value shifts the spot sideways from the middle of the lane to the middle of the
    // bay.
    const LaneSpot from{LaneOf(roads, 0, 1), 40, roads.BayOffset() - roads.LaneOffset()};
    const LaneSpot to{LaneOf(roads, 4, 5), 60, roads.BayOffset() - roads.LaneOffset()};
    const Way way = *FindWay(roads, from, to);
    const Vec2 a = roads.PointOn(from), b = roads.PointOn(to);
    const Pose startBay{{a.x, 0, a.y}, roads.Yaw(from.lane)};
    const Pose endBay{{b.x, 0, b.y}, roads.Yaw(to.lane)};
    const auto route = LayRoute(roads, way, startBay, endBay);
    ASSERT_GE(route.size(), 4u);
    EXPECT_EQ(route.front().kind, WaypointKind::Start);
    EXPECT_EQ(route.back().kind, WaypointKind::End);
    EXPECT_EQ(route.back().position, endBay.position);
    int arrows = 0;
    // The start and end markers are checked above, so this covers those between. The limit of 25.1
    // leaves a little room for rounding, and round a bend the straight distance is shorter than
    // the way driven.
    for (size_t i = 1; i + 1 < route.size(); ++i) {
        arrows += route[i].kind == WaypointKind::Forward;
        EXPECT_TRUE(route[i].kind == WaypointKind::Point || route[i].kind == WaypointKind::Forward);
        EXPECT_LE(Engine::Vec3::Distance(route[i - 1].position, route[i].position), 25.1f);
    }
    EXPECT_EQ(arrows, 2);
    EXPECT_GE(Engine::Vec3::Distance(route[0].position, route[1].position), kStartClearance);
    // The arrow halfway round the right turn faces north-east.
    for (const RouteWaypoint& w : route) {
        if (w.kind == WaypointKind::Forward) {
            // Adding 360 first keeps fmod from giving a negative remainder: a yaw of -315 becomes
            // 45. The first arrow on the route is the one of the right turn at A2, so the loop
            // stops there.
            EXPECT_NEAR(std::fmod(w.yaw + 360.0f, 90.0f), 45.0f, 1.0f);
            break;
        }
    }
}

}  // namespace
