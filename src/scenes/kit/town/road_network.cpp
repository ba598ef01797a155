/*
 * Turns the street layout into a graph of lanes and does the plane geometry on it. The constructor
 * files each street's two lanes under the nodes they leave, which is what a search walks.
 * Direction and Right give each lane its own frame, and PointOn and Locate are opposite
 * conversions between that frame and the world. The 2D vectors hold world x and z, with z in the y
 * member.
 */
#include "scenes/kit/town/road_network.h"

#include <cmath>
#include <limits>

namespace Zelqor::Scenes {

using Engine::Vec2;

Vec2 HeadingVector(float yaw) {
    const float radians = yaw * Engine::kDegToRad;
    // Yaw 0 faces +z, so the sine goes to x and the cosine to y; HeadingOf swaps the atan2
    // arguments to match and returns -180 to 180.
    return {std::sin(radians), std::cos(radians)};
}

float HeadingOf(Vec2 direction) {
    return std::atan2(direction.x, direction.y) * Engine::kRadToDeg;
}

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

RoadNetwork::RoadNetwork(const RoadLayout& layout) : layout_(layout) {
    outgoing_.resize(layout_.nodes.size());
    for (int s = 0; s < StreetCount(); ++s) {
        outgoing_[layout_.streets[s].from].push_back({s, true});
        outgoing_[layout_.streets[s].to].push_back({s, false});
    }
}

float RoadNetwork::TurnRadius(Turn turn) const {
    switch (turn) {
        case Turn::Right:
            // With a width of 12 and corner radius 6, the reach is 12, so a right turn gets 9 and
            // a left turn 15.
            return JunctionReach() - LaneOffset();
        case Turn::Left:
            return JunctionReach() + LaneOffset();
        default:
            return 0;
    }
}

float RoadNetwork::Length(int street) const {
    const Street& s = layout_.streets[street];
    return (NodePosition(s.to) - NodePosition(s.from)).Length();
}

int RoadNetwork::TailNode(Lane lane) const {
    const Street& s = layout_.streets[lane.street];
    return lane.forward ? s.from : s.to;
}

int RoadNetwork::HeadNode(Lane lane) const {
    const Street& s = layout_.streets[lane.street];
    return lane.forward ? s.to : s.from;
}

Vec2 RoadNetwork::Direction(Lane lane) const {
    const Vec2 d = NodePosition(HeadNode(lane)) - NodePosition(TailNode(lane));
    // The street's two ends must lie apart, as their distance is the divisor.
    return d * (1.0f / d.Length());
}

Vec2 RoadNetwork::Right(Lane lane) const {
    const Vec2 d = Direction(lane);
    // Facing +z, (0, 1), this gives (1, 0), which is +x.
    return {d.y, -d.x};
}

Turn RoadNetwork::TurnBetween(Lane in, Lane out) const {
    const Vec2 a = Direction(in);
    const Vec2 b = Direction(out);
    // 0.5 is the cosine of 60 degrees; on streets along the axes the product is about 1, 0 or -1,
    // well clear of both limits.
    if (Dot(a, b) > 0.5f)
        return Turn::Straight;
    if (Dot(a, b) < -0.5f)
        return Turn::Back;
    // The outgoing direction on the incoming one's right hand is a right turn.
    return Dot(b, Right(in)) > 0 ? Turn::Right : Turn::Left;
}

Vec2 RoadNetwork::PointOn(const LaneSpot& spot) const {
    return NodePosition(TailNode(spot.lane)) + Direction(spot.lane) * spot.along +
           Right(spot.lane) * (LaneOffset() + spot.right);
}

float RoadNetwork::Yaw(Lane lane) const {
    return HeadingOf(Direction(lane));
}

LaneSpot RoadNetwork::BaySpot(const StreetSpot& spot) const {
    // LaneSpot counts right from the lane's centre line, not the street's: at width 12 the bay is
    // 4 from the street's centre and the lane 3, leaving 1.
    return {{spot.street, spot.forward}, spot.along, BayOffset() - LaneOffset()};
}

Pose RoadNetwork::BayPose(const StreetSpot& spot) const {
    const LaneSpot bay = BaySpot(spot);
    const Vec2 at = PointOn(bay);
    return {{at.x, 0, at.y}, Yaw(bay.lane)};
}

std::optional<LaneSpot> RoadNetwork::Locate(Engine::Vec3 position, float yaw) const {
    const Vec2 p{position.x, position.z};
    const Vec2 heading = HeadingVector(yaw);
    std::optional<LaneSpot> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (int s = 0; s < StreetCount(); ++s) {
        for (bool forward : {true, false}) {
            const Lane lane{s, forward};
            const Vec2 d = Direction(lane);
            // Heading picks between a street's two lanes, so a vehicle on the wrong side still
            // gets the lane it faces. At 45 degrees near a crossing both streets pass, and the
            // distance below decides.
            if (Dot(d, heading) < 0.5f)
                continue;
            const Vec2 tail = NodePosition(TailNode(lane));
            const float along = Dot(p - tail, d);
            if (along < 0 || along > Length(s))
                continue;
            const float fromCentre = Dot(p - tail, Right(lane));
            if (std::fabs(fromCentre) > HalfWidth())
                continue;
            const float fromLane = std::fabs(fromCentre - LaneOffset());
            // Strictly less, so on a tie the street listed first wins.
            if (fromLane < bestDistance) {
                bestDistance = fromLane;
                best = LaneSpot{lane, along, fromCentre - LaneOffset()};
            }
        }
    }
    return best;
}

}  // namespace Zelqor::Scenes
