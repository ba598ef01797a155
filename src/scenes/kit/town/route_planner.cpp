/*
 * Finds the cheapest chain of lanes between two spots, turns it into a line of straights and
 * quarter arcs, and sets waypoints along that line. FindWay is Dijkstra's search with lanes as its
 * nodes, because the cost of a turn depends on the lane one arrives by. DrivingLine takes the
 * resulting Way and relies on its lanes joining head to tail. LayRoute measures its waypoints by
 * distance along that line, but takes the first and last from the bay poses.
 */
#include "scenes/kit/town/route_planner.h"

#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace Zelqor::Scenes {

using Engine::Vec2;

namespace {

// Street 3 gives 6 forward and 7 backward; LaneAt undoes this, so the two must change together.
int LaneIndex(Lane lane) {
    return lane.street * 2 + (lane.forward ? 0 : 1);
}

Lane LaneAt(int index) {
    return {index / 2, index % 2 == 0};
}

Engine::Vec3 Ground(Vec2 p) {
    return {p.x, 0, p.y};
}

}  // namespace

std::optional<Way> FindWay(const RoadNetwork& roads, const LaneSpot& from, const LaneSpot& to) {
    Way way{from, to, {}, 0};
    // A target behind on the same lane fails this test and is searched for round the block; the
    // way then has that lane both first and last.
    if (from.lane == to.lane && to.along >= from.along) {
        way.lanes = {from.lane};
        way.length = to.along - from.along;
        return way;
    }
    // Distance from `from` to the start of each lane; a lane is settled when it leaves the
    // queue, and the target lane's total adds the way into it.
    const int count = roads.StreetCount() * 2;
    constexpr float kUnreached = std::numeric_limits<float>::max();
    std::vector<float> reach(count, kUnreached);
    std::vector<int> previous(count, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    // Tries each lane out of the node where in ends. distanceAtHead is the cost up to that node,
    // and inIndex is what the chain back to the start will follow, with -1 for the first lane.
    auto leave = [&](Lane in, float distanceAtHead, int inIndex) {
        for (Lane out : roads.Outgoing(roads.HeadNode(in))) {
            const Turn turn = roads.TurnBetween(in, out);
            if (turn == Turn::Back)
                continue;
            const float cost = distanceAtHead + (turn == Turn::Straight ? 0.0f : kTurnCost);
            const int index = LaneIndex(out);
            if (cost < reach[index]) {
                reach[index] = cost;
                previous[index] = inIndex;
                queue.push({cost, index});
            }
        }
    };
    // Just the rest of the first lane is counted. That lane gets no reach of its own here, so the
    // search can still come back to it as a target.
    leave(from.lane, roads.Length(from.lane.street) - from.along, -1);
    const int target = LaneIndex(to.lane);
    while (!queue.empty()) {
        const auto [distance, index] = queue.top();
        queue.pop();
        // A lane that was improved later is still queued at its old cost; this drops the outdated
        // entry.
        if (distance > reach[index])
            continue;
        // Tested on leaving the queue, when the cost is final. The stretch into the target lane is
        // the same for every way, so it needn't be compared.
        if (index == target) {
            for (int i = index; i != -1; i = previous[i])
                way.lanes.insert(way.lanes.begin(), LaneAt(i));
            way.lanes.insert(way.lanes.begin(), from.lane);
            // Summed afresh because the search cost includes turn costs. Starting 30 m along a 100
            // m lane, crossing one of 80 m and ending 20 m along the last gives 70 + 20 + 80 =
            // 170.
            way.length = roads.Length(from.lane.street) - from.along + to.along;
            for (size_t i = 1; i + 1 < way.lanes.size(); ++i)
                way.length += roads.Length(way.lanes[i].street);
            return way;
        }
        const Lane lane = LaneAt(index);
        leave(lane, distance + roads.Length(lane.street), index);
    }
    return std::nullopt;
}

LanePath DrivingLine(const RoadNetwork& roads, const Way& way) {
    LanePath path;
    Vec2 at = roads.PointOn({way.from.lane, way.from.along, 0});
    for (size_t i = 0; i + 1 < way.lanes.size(); ++i) {
        const Lane in = way.lanes[i];
        const Lane out = way.lanes[i + 1];
        const Turn turn = roads.TurnBetween(in, out);
        // Leaving at unchanged lets one straight run on across the node.
        if (turn == Turn::Straight)
            continue;
        // The two lane centre lines cross at the corner; the arc touches both, radius from it.
        const float radius = roads.TurnRadius(turn);
        const Vec2 node = roads.NodePosition(roads.HeadNode(in));
        const Vec2 corner = node + (roads.Right(in) + roads.Right(out)) * roads.LaneOffset();
        // The arc starts JunctionReach from the node either way. At width 12 and corner radius 6,
        // a right turn's corner is 3 m before the node with radius 9, a left turn's 3 m past it
        // with radius 15: both start 12 m short.
        const Vec2 arcStart = corner - roads.Direction(in) * radius;
        const float side = turn == Turn::Left ? -1.0f : 1.0f;
        const Vec2 centre = arcStart + roads.Right(in) * (radius * side);
        const Vec2 fromCentre = arcStart - centre;
        path.AddStraight(at, arcStart);
        // Angles grow from +x to +z, which is leftwards for a driver, so a left turn sweeps a
        // positive quarter.
        path.AddArc(centre, radius, std::atan2(fromCentre.y, fromCentre.x),
                    (turn == Turn::Left ? 1.0f : -1.0f) * Engine::kPi * 0.5f);
        at = corner + roads.Direction(out) * radius;
    }
    path.AddStraight(at, roads.PointOn({way.to.lane, way.to.along, 0}));
    return path;
}

std::vector<RouteWaypoint> LayRoute(const RoadNetwork& roads, const Way& way, const Pose& startBay,
                                    const Pose& endBay, float spacing) {
    const LanePath path = DrivingLine(roads, way);
    std::vector<RouteWaypoint> route;
    route.push_back({startBay.position, startBay.yaw, WaypointKind::Start});
    auto add = [&](float distance, WaypointKind kind) {
        // Distance runs along the whole line, so an arrow or arc end this close to the start is
        // dropped too.
        if (distance < kStartClearance)
            return;
        route.push_back(
            {Ground(path.PointAt(distance)), HeadingOf(path.DirectionAt(distance)), kind});
    };
    float start = 0;
    const auto& pieces = path.Pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const float length = pieces[i].Length();
        if (pieces[i].arc) {
            add(start + length * 0.5f, WaypointKind::Forward);
            add(start + length, WaypointKind::Point);
        } else {
            const bool last = i + 1 == pieces.size();
            const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
            // An 80 m straight at spacing 25 gets four steps of 20. Its end point doubles as the
            // start of the next arc; the last straight leaves it out, since the End marker
            // follows.
            for (int k = 1; k <= (last ? steps - 1 : steps); ++k)
                add(start + length * static_cast<float>(k) / static_cast<float>(steps),
                    WaypointKind::Point);
        }
        start += length;
    }
    route.push_back({endBay.position, endBay.yaw, WaypointKind::End});
    return route;
}

}  // namespace Zelqor::Scenes
