/*
 * Builds a Town from the parsed document, checking each piece against those already read, which is
 * what fixes the order. Road sizes come first, then nodes, which fill index.nodes, then streets,
 * which look up their ends there and fill index.streets, then lights and crossings, and last the
 * buildings, trees and landmarks, whose ground is tested against the streets. Nodes and streets
 * refer to each other by position in their vectors, and a Vec2's y holds the world's z. The first
 * fault throws, so a Town is returned only when whole, though index may already be partly filled.
 */
#include "scenes/kit/data/town_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scenes/kit/data/json_values.h"

namespace Zelqor::Scenes {

using Engine::Vec2;

namespace {

// The area a street and its pavements cover, out to the node centres and the kerbs' far edge.
struct Area {
    // The sides run along the axes, and min must not exceed max on either of them for Overlaps to
    // work.
    Vec2 min, max;
    bool Overlaps(const Area& o) const {
        // The comparisons are strict, so areas that merely share an edge do not overlap and a
        // building may stand flush with a pavement.
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

Area StreetArea(const RoadLayout& roads, const Street& street) {
    // The reach is added at the ends as well as the sides, so the box includes the ground around
    // both nodes. With width 12 and pavement 3 it is 9, and a street from (0, 0) to (60, 0) covers
    // x -9 to 69 and z -9 to 9.
    const float reach = roads.width * 0.5f + roads.pavement;
    const Vec2 a = roads.nodes[street.from].at;
    const Vec2 b = roads.nodes[street.to].at;
    return {{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach},
            {std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach}};
}

void ReadNodes(const JsonNode& node, RoadLayout& roads, TownIndex& index) {
    for (auto& [id, at] : node["nodes"].Members("an object of nodes, id: [x, z]")) {
        // Taken before the push, so this is the position the node is about to get.
        index.nodes[id] = static_cast<int>(roads.nodes.size());
        roads.nodes.push_back({id, ParsePoint(at)});
    }
    if (roads.nodes.empty())
        node["nodes"].Fail("at least one node");
}

// The node ids at the two ends of a street, as indices into the nodes.
std::array<int, 2> StreetEnds(const std::vector<JsonNode>& ends, const TownIndex& index) {
    std::array<int, 2> at{};
    // Reads two elements unchecked; callers pass the result of a Tuple of 2.
    for (int i = 0; i < 2; ++i) {
        const std::string id = ends[i].Name("the id of a node in $.roads.nodes");
        const auto found = index.nodes.find(id);
        if (found == index.nodes.end())
            ends[i].FailGot("the id of a node in $.roads.nodes");
        at[i] = found->second;
    }
    return at;
}

// (node, direction 0..3) -> the street leaving the node that way.
using Leaving = std::map<std::pair<int, int>, int>;

void ReadStreet(const JsonNode& entry, RoadLayout& roads, TownIndex& index, Leaving& leaving) {
    const auto ends = entry.Tuple("a street [from node, to node]", 2);
    const std::array<int, 2> at = StreetEnds(ends, index);
    const Vec2 a = roads.nodes[at[0]].at;
    const Vec2 b = roads.nodes[at[1]].at;
    // Tested before the length, which would otherwise report a street from a node to itself as
    // merely too short.
    if (at[0] == at[1])
        ends[1].FailGot("a node other than the street's first");
    // Exact comparison: the two nodes must give the very same x or z. The direction, the street's
    // box and the crossing test below all rely on it.
    if (a.x != b.x && a.y != b.y)
        entry.FailGot("a street along the x or the z axis (both nodes share x or z)");
    // The stretch at each end taken up by the junction and its corner arc; at least 10 m must
    // remain between them. With width 12 and corner radius 6 the reach is 12, so the street must
    // be 34 m long.
    const float reach = roads.width * 0.5f + roads.cornerRadius;
    const float length = (b - a).Length();
    if (length < 2 * reach + 10)
        entry.FailGot("a street at least " + Metres(2 * reach + 10) +
                      " m long between node centres");
    // Directions: 0 +x, 1 +z, 2 -x, 3 -z.
    const int there = a.x == b.x ? (b.y > a.y ? 1 : 3) : (b.x > a.x ? 0 : 2);
    const int street = static_cast<int>(roads.streets.size());
    // The far end leaves the opposite way, two steps round the four directions: +z (1) at the
    // first node is -z (3) at the second.
    for (auto [node_, direction] : {std::pair{at[0], there}, std::pair{at[1], (there + 2) % 4}}) {
        // emplace fails when a street already leaves this node in this direction, which catches a
        // pair listed twice, either way round, and a longer street laid over a shorter one from
        // the same node.
        if (!leaving.emplace(std::pair{node_, direction}, street).second)
            entry.FailGot("a street that no other street runs along");
    }
    // Stored under both orders so a lookup works whichever end is named first; the street itself
    // keeps the order written in the file, and distances along it count from there.
    index.streets[{at[0], at[1]}] = street;
    index.streets[{at[1], at[0]}] = street;
    roads.streets.push_back({at[0], at[1]});
}

// Streets meet only at nodes: two that cross in between would need a junction there.
void CheckStreetsMeetAtNodes(const std::vector<JsonNode>& streets, const RoadLayout& roads) {
    for (size_t i = 0; i < roads.streets.size(); ++i) {
        for (size_t j = i + 1; j < roads.streets.size(); ++j) {
            const Street& s = roads.streets[i];
            const Street& t = roads.streets[j];
            // Streets sharing a node cannot cross elsewhere: ReadStreet lets no two leave a node
            // the same way, so they part at a right angle or in opposite directions.
            if (s.from == t.from || s.from == t.to || s.to == t.from || s.to == t.to)
                continue;
            const Vec2 a = roads.nodes[s.from].at, b = roads.nodes[s.to].at;
            const Vec2 c = roads.nodes[t.from].at, d = roads.nodes[t.to].at;
            const bool sAlongX = a.y == b.y, tAlongX = c.y == d.y;
            if (sAlongX == tAlongX)
                continue;
            // Sorting the pair into one street along x and one along z leaves a single test to
            // write below.
            const Vec2 h1 = sAlongX ? a : c, h2 = sAlongX ? b : d;  // along x
            const Vec2 v1 = sAlongX ? c : a, v2 = sAlongX ? d : b;  // along z
            // The crossing point would be (v1.x, h1.y), and it must lie inside both streets. For
            // (0, 0)-(80, 0) and (40, -40)-(40, 40) it is (40, 0), so the second one listed is
            // refused.
            if (v1.x > std::min(h1.x, h2.x) && v1.x < std::max(h1.x, h2.x) &&
                h1.y > std::min(v1.y, v2.y) && h1.y < std::max(v1.y, v2.y)) {
                // streets[j] is the entry behind roads.streets[j], because ReadStreet adds exactly
                // one street for each entry, in order.
                streets[j].FailGot("a street that meets the others only at nodes (it crosses " +
                                   roads.nodes[s.from].id + "-" + roads.nodes[s.to].id + ")");
            }
        }
    }
}

// A bus cannot turn round at a dead end.
void CheckNoDeadEnds(const JsonNode& node, const RoadLayout& roads, TownIndex& index) {
    std::vector<int> degree(roads.nodes.size(), 0);
    for (const Street& s : roads.streets) {
        ++degree[s.from];
        ++degree[s.to];
    }
    // The members are walked again to have the JSON node at hand for the error.
    for (auto& [id, at] : node["nodes"].Members("an object of nodes")) {
        // A node with no street at all fails here too. The id is always found, since ReadNodes
        // indexed the same members.
        if (degree[index.nodes[id]] < 2)
            at.FailGot("a node where at least two streets meet (no dead ends)");
    }
}

int StreetsMeetingAt(const RoadLayout& roads, int node) {
    // A street counts once at a node, as its two ends are known to differ.
    return static_cast<int>(
        std::count_if(roads.streets.begin(), roads.streets.end(),
                      [node](const Street& s) { return s.from == node || s.to == node; }));
}

// Lights run a junction's turns, so a node where a street only bends has nothing to run.
void ReadLights(const JsonNode& node, RoadLayout& roads, const TownIndex& index) {
    const auto lights = node.Optional("lights");
    if (!lights)
        return;
    for (const JsonNode& entry : lights->Items("a list of node ids with traffic lights")) {
        const std::string id = entry.Name("the id of a node in $.roads.nodes");
        const auto found = index.nodes.find(id);
        if (found == index.nodes.end())
            entry.FailGot("the id of a node in $.roads.nodes");
        // Two streets make a bend or a straight run; the third makes a junction.
        if (StreetsMeetingAt(roads, found->second) < 3)
            entry.FailGot("a junction where three or more streets meet");
        if (std::find(roads.lights.begin(), roads.lights.end(), found->second) !=
            roads.lights.end())
            entry.FailGot("a node not already listed");
        roads.lights.push_back(found->second);
    }
}

// A zebra lies on the straight part of its street, clear of the junctions' turning arcs, and
// far enough from the street's other zebras for a car to stop between them.
constexpr float kCrossingSpacing = 20.0f;

void ReadCrossings(const JsonNode& node, RoadLayout& roads, const TownIndex& index) {
    const auto crossings = node.Optional("crossings");
    if (!crossings)
        return;
    constexpr const char* kStreet = "a street [from node, to node] in $.roads.streets";
    for (const JsonNode& entry : crossings->Items("a list of zebra crossings")) {
        const JsonNode streetNode = entry["street"];
        const std::array<int, 2> ends = StreetEnds(streetNode.Tuple(kStreet, 2), index);
        const auto street = index.streets.find({ends[0], ends[1]});
        if (street == index.streets.end())
            streetNode.FailGot(kStreet);
        const Street& s = roads.streets[street->second];
        const float length = (roads.nodes[s.to].at - roads.nodes[s.from].at).Length();
        // Half the zebra's own width is added, so its near edge, not just its middle, stays clear
        // of the corner arc.
        const float reach = roads.width * 0.5f + roads.cornerRadius + kCrossingWidth * 0.5f;
        // On a shorter street the range below would have its lower bound above its upper one, and
        // no value could satisfy it.
        if (length < 2 * reach)
            streetNode.FailGot("a street long enough for a crossing");
        // The range is the same from either end, so turning the distance round below keeps it
        // valid. On an 80 m street stored as A-B, an entry naming B-A with 30 becomes 50.
        const float along = entry["along"].Float(
            "metres past the first node's centre, between the junctions", reach, length - reach);
        // Measured from the street's own first node, whichever way round the entry names it.
        Crossing crossing{street->second, s.from == ends[0] ? along : length - along};
        // Both distances now count from the same end, so they can be subtracted. A gap of exactly
        // 20 m is accepted.
        for (const Crossing& other : roads.crossings) {
            if (other.street == crossing.street &&
                std::fabs(other.along - crossing.along) < kCrossingSpacing)
                entry["along"].FailGot("a crossing at least " + Metres(kCrossingSpacing) +
                                       " m from the street's other crossings");
        }
        roads.crossings.push_back(crossing);
    }
}

void ReadRoads(const JsonNode& node, RoadLayout& roads, TownIndex& index) {
    // These sizes must be read before the streets and crossings, whose shortest lengths are worked
    // out from them.
    roads.width = node["width"].Float("a street width in metres", 9, 30);
    roads.pavement = node["pavement"].Float("a pavement width in metres", 1, 12);
    roads.cornerRadius = node["cornerRadius"].Float("a kerb corner radius in metres", 2, 20);
    roads.kerbHeight = node["kerbHeight"].Float("a kerb height in metres", 0.05f, 0.4f);
    ReadNodes(node, roads, index);
    const auto streets = node["streets"].Items("a list of streets, each [from node, to node]");
    Leaving leaving;
    for (const JsonNode& entry : streets)
        ReadStreet(entry, roads, index, leaving);
    if (roads.streets.empty())
        node["streets"].Fail("at least one street");
    // These two checks wait for the full list, since a later street may cross an earlier one or
    // give a node its second street.
    CheckStreetsMeetAtNodes(streets, roads);
    CheckNoDeadEnds(node, roads, index);
    ReadLights(node, roads, index);
    ReadCrossings(node, roads, index);
}

void CheckClearOfRoads(const JsonNode& node, const RoadLayout& roads, Area footprint,
                       std::string_view what) {
    // Throws at the first street touched and names it; the error carries the path of the node
    // passed in, here the entry's "at".
    for (const Street& street : roads.streets) {
        if (footprint.Overlaps(StreetArea(roads, street))) {
            node.FailGot(std::string(what) + " clear of the street " + roads.nodes[street.from].id +
                         "-" + roads.nodes[street.to].id + " and its pavements");
        }
    }
}

// The bounding box of a footprint of size (x, z) centred on at and turned by yaw degrees.
Area TurnedFootprint(Vec2 at, Vec2 size, float yaw) {
    // The sign of a turn does not change how far the box extends, so 30 and -30 degrees give the
    // same result.
    const float c = std::fabs(std::cos(yaw * Engine::kDegToRad));
    const float s = std::fabs(std::sin(yaw * Engine::kDegToRad));
    // A 20 by 10 footprint has half sizes (10, 5) at 0 degrees, about (5, 10) at 90 and about
    // (10.6, 10.6) at 45. Between right angles the box is larger than the shape itself, so the
    // overlap tests err towards refusing.
    const Vec2 half{(size.x * c + size.y * s) * 0.5f, (size.x * s + size.y * c) * 0.5f};
    return {at - half, at + half};
}

LandmarkKind ParseLandmarkKind(const JsonNode& node) {
    constexpr const char* kKinds = "a landmark: \"station\", \"townHall\" or \"park\"";
    const std::string name = node.Name(kKinds);
    if (name == "station")
        return LandmarkKind::Station;
    if (name == "townHall")
        return LandmarkKind::TownHall;
    if (name == "park")
        return LandmarkKind::Park;
    // FailGot does not return, so no value is needed after it.
    node.FailGot(kKinds);
}

// A landmark stands on its own ground: clear of the streets, of the buildings and trees listed
// before it and of the other landmarks.
void ReadLandmarks(const JsonNode& root, Town& town) {
    const auto landmarks = root.Optional("landmarks");
    if (!landmarks)
        return;
    // Ground already in use. The buildings and trees must have been read into town by now, or
    // nothing would keep landmarks off them.
    std::vector<Area> taken;
    for (const Building& b : town.buildings)
        taken.push_back(TurnedFootprint(b.at, {b.size.x, b.size.z}, b.yaw));
    // The same 2 m square that ReadTown keeps clear of the roads, whatever the tree's height.
    for (const Tree& t : town.trees)
        taken.push_back({t.at - Vec2{1, 1}, t.at + Vec2{1, 1}});
    for (const JsonNode& entry : landmarks->Items("a list of landmarks")) {
        Landmark landmark;
        landmark.kind = ParseLandmarkKind(entry["kind"]);
        landmark.at = ParsePoint(entry["at"]);
        landmark.yaw = OptionalFloat(entry, "yaw", "a heading in degrees", -360, 360, 0);
        const Area ground =
            TurnedFootprint(landmark.at, LandmarkFootprint(landmark.kind), landmark.yaw);
        // The ground is centred on the origin, so a width of 400 allows x from -200 to 200, edges
        // included. Both corners are tested because the box may stick out on any side.
        if (std::fabs(ground.min.x) > town.groundSize.x / 2 ||
            std::fabs(ground.max.x) > town.groundSize.x / 2 ||
            std::fabs(ground.min.y) > town.groundSize.y / 2 ||
            std::fabs(ground.max.y) > town.groundSize.y / 2)
            entry["at"].FailGot("a landmark's place wholly on the ground");
        CheckClearOfRoads(entry["at"], town.roads, ground, "a landmark's place");
        if (std::any_of(taken.begin(), taken.end(),
                        [&](const Area& other) { return other.Overlaps(ground); }))
            entry["at"].FailGot(
                "a landmark's place clear of the buildings, the trees and the other landmarks");
        // Adding it here is what keeps the landmarks that follow off this one.
        taken.push_back(ground);
        town.landmarks.push_back(landmark);
    }
}

}  // namespace

Town ReadTown(const JsonNode& root, TownIndex& index) {
    Town town;
    const JsonNode ground = root["ground"];
    const auto size = ground["size"].Tuple("the ground's size [width, depth] in metres", 2);
    town.groundSize = {size[0].Float("a width in metres", 50, 4000),
                       size[1].Float("a depth in metres", 50, 4000)};
    town.groundColor = ParseColor(ground["color"]);
    ReadRoads(root["roads"], town.roads, index);
    for (const RoadNode& n : town.roads.nodes) {
        // The id leads back to the JSON member, so the error names that node's own path.
        if (std::fabs(n.at.x) > town.groundSize.x / 2 || std::fabs(n.at.y) > town.groundSize.y / 2)
            root["roads"]["nodes"][n.id].FailGot("a point on the ground");
    }

    // Unlike landmarks, the buildings and trees members must be present, though an empty list will
    // do.
    for (const JsonNode& entry : root["buildings"].Items("a list of buildings")) {
        Building b;
        b.at = ParsePoint(entry["at"]);
        const auto dims = entry["size"].Tuple("a size [width, height, depth] in metres", 3);
        // The order is x, y, z with the height in the middle, so the footprint below takes x and
        // z.
        b.size = {dims[0].Float("a width in metres", 2, 200),
                  dims[1].Float("a height in metres", 2, 200),
                  dims[2].Float("a depth in metres", 2, 200)};
        b.yaw = OptionalFloat(entry, "yaw", "a heading in degrees", -360, 360, 0);
        b.color = ParseColor(entry["color"]);
        CheckClearOfRoads(entry["at"], town.roads,
                          TurnedFootprint(b.at, {b.size.x, b.size.z}, b.yaw), "a building's place");
        town.buildings.push_back(b);
    }
    for (const JsonNode& entry : root["trees"].Items("a list of trees")) {
        Tree t;
        t.at = ParsePoint(entry["at"]);
        // A tree without a height is 6 m tall.
        t.height = OptionalFloat(entry, "height", "a height in metres", 2, 30, 6);
        CheckClearOfRoads(entry["at"], town.roads, {t.at - Vec2{1, 1}, t.at + Vec2{1, 1}},
                          "a tree's place");
        town.trees.push_back(t);
    }
    // Comes last because it tests each landmark against the buildings and trees collected above.
    ReadLandmarks(root, town);
    return town;
}

}  // namespace Zelqor::Scenes
