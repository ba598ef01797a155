// The streets as traffic sees them: lanes (the straight part of a street driven one way) and,
// inside each junction, connectors (the way from an incoming lane onto an outgoing one, straight
// on or round a corner). Both are "ways": a polyline measured by distance from its start. A car
// drives a lane, then one of the connectors at its end, then the lane that connector leads into.
//
// A lane ends at its stop line; a connector of a junction conflicts with every other connector of
// that junction whose path comes near its own or that leads into the same lane, and two cars on
// conflicting connectors are never in the junction together.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace Zelqor::Traffic {

// Half a zebra's extent along its street.
inline constexpr float kZebraHalf = 2.0f;

class Polyline {
  public:
    Polyline() = default;
    explicit Polyline(std::vector<Engine::Vec2> points);

    float Length() const { return at_.empty() ? 0 : at_.back(); }
    // Clamped to the ends.
    Engine::Vec2 PointAt(float distance) const;
    Engine::Vec2 DirectionAt(float distance) const;
    const std::vector<Engine::Vec2>& Points() const { return points_; }

  private:
    size_t PieceAt(float distance) const;

    std::vector<Engine::Vec2> points_;
    std::vector<float> at_;
};

enum class TurnSide { Left = -1, Straight = 0, Right = 1 };

struct Way {
    Polyline line;
    bool connector = false;
    // A lane: the junction at its end. A connector: the junction it crosses.
    int junction = 0;
    // A lane: 0 along the x axis, 1 along z (lights give the two axes turns in turn).
    int axis = 0;
    TurnSide turn = TurnSide::Straight;
    // A lane: the connectors leaving its end. A connector: the one lane it leads into.
    std::vector<int> next;
    // A connector: the lane it comes from, and the conflicting connectors.
    int from = -1;
    std::vector<int> conflicts;
    // A lane: the middles of the zebras across it (indices into StreetMap::crossings), and the
    // stretches beside bus bays where no car may stop, as [from, to] metres along.
    std::vector<int> crossings;
    std::vector<std::pair<float, float>> keepClear;
};

struct Junction {
    Engine::Vec2 at;
    // Where three or more streets meet, cars keep to the lights or give way; elsewhere the
    // street only bends.
    bool ruled = false;
    bool lights = false;
    // Within this distance of the junction's centre a vehicle stands in the junction.
    float reach = 15;
};

// A zebra: on which lanes it lies and how far along each (its middle), and its two kerb ends.
struct ZebraCrossing {
    int lanes[2] = {-1, -1};
    float along[2] = {0, 0};
    Engine::Vec2 ends[2];
};

// A pavement along one side of a street, between the rounded corners; people walk it both ways.
// Where a zebra starts from it: the crossing's index, how far along, and the pavement across.
struct Pavement {
    Polyline line;
    struct ZebraEnd {
        int crossing = 0;
        float along = 0;
        int across = 0;
        float acrossAlong = 0;
    };
    std::vector<ZebraEnd> zebras;
};

struct StreetMap {
    std::vector<Way> ways;
    std::vector<Pavement> pavements;
    std::vector<Junction> junctions;
    std::vector<ZebraCrossing> crossings;
    float laneWidth = 3.5f;
    float pavementWidth = 4;

    bool IsLane(int way) const { return !ways[way].connector; }
    // Fills every connector's conflicts from the paths; call once the ways are in.
    void LinkConflicts();
};

}  // namespace Zelqor::Traffic
