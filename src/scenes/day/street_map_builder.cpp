/*
 * Builds the traffic's map in passes over one StreetMap, each pass appending to what the earlier
 * ones laid down. Lanes come first and take fixed indices, connectors follow them in the same
 * list, and junctions and crossings keep the order of the network and the layout, so that plain
 * ints can serve as links between the lists. Distances given along a street are measured from its
 * node, while a way's line starts one junction reach later; the passes therefore subtract the
 * reach.
 */
#include "scenes/day/street_map_builder.h"

#include <algorithm>
#include <cmath>

namespace Zelqor::Scenes {

using Engine::Vec2;
using Traffic::Polyline;
using Traffic::StreetMap;
using Traffic::TurnSide;
using Traffic::Way;

// Two indices a street, the forward lane on the even one: street 3 gives 6 forward and 7 back.
// AddLanes sizes the list to match, so the formula holds for every lane.
int TrafficLane(Lane lane) {
    return lane.street * 2 + (lane.forward ? 0 : 1);
}

namespace {

// The bays hold the longest vehicle; no car stops beside one, nor a car's length before it.
constexpr float kBayLength = 18.0f;
constexpr float kClearBeforeBay = 3.0f;
constexpr float kArcStep = 1.5f;

// Both ends stop one reach short of the nodes, so the street must be longer than two reaches for
// the line to run the lane's way.
Polyline LaneLine(const RoadNetwork& roads, Lane lane) {
    const float reach = roads.JunctionReach();
    const float length = roads.Length(lane.street);
    return Polyline({roads.PointOn({lane, reach, 0}), roads.PointOn({lane, length - reach, 0})});
}

// From the end of lane `in` to the start of lane `out` through their junction: straight on, or a
// quarter circle round the corner's centre.
Polyline ConnectorLine(const RoadNetwork& roads, Lane in, Lane out, Turn turn) {
    const Vec2 from = roads.PointOn({in, roads.Length(in.street) - roads.JunctionReach(), 0});
    const Vec2 to = roads.PointOn({out, roads.JunctionReach(), 0});
    if (turn == Turn::Straight)
        return Polyline({from, to});
    const float radius = roads.TurnRadius(turn);
    // The corner's centre lies on the side the car turns to, one radius from where the lane ends.
    const Vec2 side = roads.Right(in) * (turn == Turn::Right ? 1.0f : -1.0f);
    const Vec2 centre = from + side * radius;
    const Vec2 startArm = from - centre;
    const Vec2 endArm = to - centre;
    // Enough chords to keep each about kArcStep long: a radius of 6 gives an arc of 9.42, so 7
    // pieces and 8 points. Tight corners still get 4.
    const int pieces = std::max(4, static_cast<int>(std::ceil(radius * 1.5708f / kArcStep)));
    std::vector<Vec2> points;
    for (int i = 0; i <= pieces; ++i) {
        const float angle = 1.5708f * static_cast<float>(i) / static_cast<float>(pieces);
        // At angle 0 this is `from`, at a quarter turn `to`. The points between lie on a circle
        // only while the two arms are equally long and at right angles.
        points.push_back(centre + startArm * std::cos(angle) + endArm * std::sin(angle));
    }
    return Polyline(std::move(points));
}

// Anything but left or right counts as straight; AddConnectors drops Turn::Back before it asks.
TurnSide SideOf(Turn turn) {
    return turn == Turn::Left ? TurnSide::Left
                              : (turn == Turn::Right ? TurnSide::Right : TurnSide::Straight);
}

void AddLanes(const RoadNetwork& roads, StreetMap& map) {
    // All lanes get their slots before any connector is appended, which keeps TrafficLane's
    // indices valid.
    map.ways.resize(static_cast<size_t>(roads.StreetCount()) * 2);
    for (int s = 0; s < roads.StreetCount(); ++s) {
        for (bool forward : {true, false}) {
            const Lane lane{s, forward};
            Way& way = map.ways[static_cast<size_t>(TrafficLane(lane))];
            way.line = LaneLine(roads, lane);
            way.junction = roads.HeadNode(lane);
            // 0 for a lane running mainly along x, 1 for the other axis; both directions of a
            // street get the same value.
            way.axis = std::fabs(roads.Direction(lane).x) > 0.5f ? 0 : 1;
        }
    }
}

void AddConnectors(const RoadNetwork& roads, StreetMap& map) {
    for (int s = 0; s < roads.StreetCount(); ++s) {
        for (bool forward : {true, false}) {
            const Lane in{s, forward};
            for (const Lane out : roads.Outgoing(roads.HeadNode(in))) {
                const Turn turn = roads.TurnBetween(in, out);
                // The lanes leaving the head node include this street's own way back, which gets
                // no connector.
                if (turn == Turn::Back)
                    continue;
                Way connector;
                connector.connector = true;
                connector.line = ConnectorLine(roads, in, out, turn);
                connector.junction = roads.HeadNode(in);
                connector.turn = SideOf(turn);
                connector.from = TrafficLane(in);
                connector.next = {TrafficLane(out)};
                // The size before the push is the index the connector is about to get: with 10
                // streets the lanes fill 0 to 19 and the first connector is 20.
                map.ways[static_cast<size_t>(TrafficLane(in))].next.push_back(
                    static_cast<int>(map.ways.size()));
                map.ways.push_back(std::move(connector));
            }
        }
    }
}

void AddJunctions(const RoadNetwork& roads, StreetMap& map) {
    const RoadLayout& layout = roads.Layout();
    // One junction a node, in node order, so the node number stored in a way's junction is also
    // its index here.
    for (int n = 0; n < roads.NodeCount(); ++n) {
        Traffic::Junction junction;
        junction.at = roads.NodePosition(n);
        junction.ruled = roads.Outgoing(n).size() >= 3;
        junction.lights =
            std::find(layout.lights.begin(), layout.lights.end(), n) != layout.lights.end();
        junction.reach = roads.JunctionReach();
        map.junctions.push_back(junction);
    }
}

void AddCrossings(const RoadNetwork& roads, StreetMap& map) {
    const float reach = roads.JunctionReach();
    for (const Crossing& crossing : roads.Layout().crossings) {
        Traffic::ZebraCrossing zebra;
        const float length = roads.Length(crossing.street);
        const Lane forward{crossing.street, true};
        zebra.lanes[0] = TrafficLane(forward);
        zebra.along[0] = crossing.along - reach;
        zebra.lanes[1] = TrafficLane(RoadNetwork::Reverse(forward));
        zebra.along[1] = length - crossing.along - reach;
        // The kerbs either side of the zebra's middle.
        const Vec2 middle = roads.PointOn({forward, crossing.along, -roads.LaneOffset()});
        zebra.ends[0] = middle + roads.Right(forward) * roads.HalfWidth();
        zebra.ends[1] = middle - roads.Right(forward) * roads.HalfWidth();
        const int index = static_cast<int>(map.crossings.size());
        map.ways[static_cast<size_t>(zebra.lanes[0])].crossings.push_back(index);
        map.ways[static_cast<size_t>(zebra.lanes[1])].crossings.push_back(index);
        map.crossings.push_back(zebra);
    }
}

// Two pavements a street, their middle line half a pavement beyond the kerb; the zebras join
// the two.
void AddPavements(const RoadNetwork& roads, StreetMap& map) {
    const float reach = roads.JunctionReach();
    // Measured from the forward lane's line, not the street's middle. With a half width of 4, a
    // pavement of 2 and a lane offset of 2 this is 3, and the left side's offset is -7: both 5
    // from the middle.
    const float out = roads.HalfWidth() + roads.Layout().pavement * 0.5f - roads.LaneOffset();
    for (int s = 0; s < roads.StreetCount(); ++s) {
        const Lane forward{s, true};
        const float length = roads.Length(s);
        for (float side : {1.0f, -1.0f}) {
            const float right = side > 0 ? out : -out - 2 * roads.LaneOffset();
            Traffic::Pavement pavement;
            pavement.line = Polyline({roads.PointOn({forward, reach, right}),
                                      roads.PointOn({forward, length - reach, right})});
            map.pavements.push_back(std::move(pavement));
        }
        // The pair just pushed: right first, then left.
        const int right = static_cast<int>(map.pavements.size()) - 2;
        const int left = right + 1;
        for (size_t c = 0; c < roads.Layout().crossings.size(); ++c) {
            const Crossing& crossing = roads.Layout().crossings[c];
            if (crossing.street != s)
                continue;
            const float along = crossing.along - reach;
            const int index = static_cast<int>(c);
            // Both pavements run in the forward direction, so a zebra meets them at the same
            // distance. Its index is its place in the layout, which AddCrossings keeps.
            map.pavements[static_cast<size_t>(right)].zebras.push_back({index, along, left, along});
            map.pavements[static_cast<size_t>(left)].zebras.push_back({index, along, right, along});
        }
    }
}

void KeepBaysClear(const RoadNetwork& roads, const std::vector<StopPlace>& places, StreetMap& map) {
    for (const StopPlace& place : places) {
        for (const StopData& stop : place.stops) {
            const Lane lane{stop.spot.street, stop.spot.forward};
            const float middle = stop.spot.along - roads.JunctionReach();
            // A bay centred at 50 keeps 38 to 59 clear: half a bay each way and the extra gap on
            // the approach only. The stretch is not clipped to the lane's ends.
            map.ways[static_cast<size_t>(TrafficLane(lane))].keepClear.push_back(
                {middle - kBayLength / 2 - kClearBeforeBay, middle + kBayLength / 2});
        }
    }
}

}  // namespace

StreetMap BuildStreetMap(const RoadNetwork& roads, const std::vector<StopPlace>& places) {
    StreetMap map;
    map.laneWidth = roads.HalfWidth();
    map.pavementWidth = roads.Layout().pavement;
    AddLanes(roads, map);
    AddConnectors(roads, map);
    AddJunctions(roads, map);
    AddCrossings(roads, map);
    AddPavements(roads, map);
    KeepBaysClear(roads, places, map);
    // Runs last, once every lane and connector is in place.
    map.LinkConflicts();
    return map;
}

}  // namespace Zelqor::Scenes
