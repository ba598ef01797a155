// The town's streets as a graph for driving: nodes where streets meet, streets along the x or z
// axis between them, and on each street one lane each way (traffic keeps to the right).
//
// Geometry of a street of width w with kerb corners of radius r (h = w / 2):
//   the lane centre line lies w / 4 to the right of the street's centre line;
//   a stop's bay lies nearer the kerb, its centre line 2 m in from it;
//   where two streets meet at a corner the kerb is rounded with radius r around a point h + r
//   from the node along both streets, and a turning lane follows an arc around the same point:
//   radius h + r - w/4 turning right, h + r + w/4 turning left. Every arc therefore starts and
//   ends h + r from the node, so the straight driving part of a street is [h + r, length - h - r].
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "scenes/kit/data/game_data.h"

namespace Zelqor::Scenes {

// One lane: a street driven in one of its two directions.
struct Lane {
    int street = 0;
    bool forward = true;
    friend bool operator==(Lane, Lane) = default;
};

enum class Turn { Straight, Left, Right, Back };

// A point on a lane: how far past the lane's starting node, and how far right of the lane's
// centre line.
struct LaneSpot {
    Lane lane;
    float along = 0;
    float right = 0;
};

class RoadNetwork {
  public:
    explicit RoadNetwork(const RoadLayout& layout);

    const RoadLayout& Layout() const { return layout_; }
    int NodeCount() const { return static_cast<int>(layout_.nodes.size()); }
    int StreetCount() const { return static_cast<int>(layout_.streets.size()); }
    Engine::Vec2 NodePosition(int node) const { return layout_.nodes[node].at; }

    float HalfWidth() const { return layout_.width * 0.5f; }
    float LaneOffset() const { return layout_.width * 0.25f; }
    float BayOffset() const { return HalfWidth() - 2.0f; }
    // From a node to where the straight part of a street begins: the arcs of turns and the
    // rounded kerbs lie within it.
    float JunctionReach() const { return HalfWidth() + layout_.cornerRadius; }
    float TurnRadius(Turn turn) const;

    float Length(int street) const;
    int TailNode(Lane lane) const;  // where the lane starts
    int HeadNode(Lane lane) const;  // where it leads
    // Unit vector of the driving direction, and of the driver's right.
    Engine::Vec2 Direction(Lane lane) const;
    Engine::Vec2 Right(Lane lane) const;
    static Lane Reverse(Lane lane) { return {lane.street, !lane.forward}; }
    // The lanes that leave the node.
    const std::vector<Lane>& Outgoing(int node) const { return outgoing_[node]; }
    Turn TurnBetween(Lane in, Lane out) const;

    Engine::Vec2 PointOn(const LaneSpot& spot) const;
    // Heading in degrees (0 north, 90 east) of the lane's driving direction.
    float Yaw(Lane lane) const;
    // A stop's bay centre and heading.
    Pose BayPose(const StreetSpot& spot) const;
    LaneSpot BaySpot(const StreetSpot& spot) const;

    // The lane a vehicle at position facing yaw is driving in: the nearest street within its
    // width whose driving direction is within 60 degrees of yaw. None off the roads.
    std::optional<LaneSpot> Locate(Engine::Vec3 position, float yaw) const;

  private:
    RoadLayout layout_;
    std::vector<std::vector<Lane>> outgoing_;
};

// Heading helpers: degrees, 0 facing +z, 90 facing +x.
Engine::Vec2 HeadingVector(float yaw);
float HeadingOf(Engine::Vec2 direction);

}  // namespace Zelqor::Scenes
