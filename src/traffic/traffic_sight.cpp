/*
 * Answers with plane geometry what overlaps, what the camera can see and what stands in the bus's
 * path. Bodies are oriented rectangles whose forward must be of unit length, as distances are
 * measured by projecting onto it. The simulation asks Sees before it adds or removes a car in a
 * step, and ClearAhead puts the same footprints and the junction rules to a path given as points.
 */
#include <algorithm>
#include <cmath>
#include <iterator>

#include "traffic/traffic_sim.h"

namespace Zelqor::Traffic {

using Engine::Vec2;

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The tallest thing the traffic moves (a van's roof, a person's head, with a margin): a thing is
// hidden when the line from the eye to this height over it passes through a building.
constexpr float kTallestThing = 2.6f;

// Fractions of a segment; it starts as the whole, and enter past leave means the segment misses.
struct Stretch {
    float enter = 0;
    float leave = 1;
    bool Empty() const { return enter > leave; }
};

// The part of the segment from a to b (0 at a, 1 at b) that runs inside the footprint.
Stretch Inside(const Footprint& box, Vec2 a, Vec2 b) {
    const Vec2 axes[2] = {box.forward, {box.forward.y, -box.forward.x}};
    const float halves[2] = {box.halfLength, box.halfWidth};
    Stretch inside;
    for (int i = 0; i < 2; ++i) {
        const float from = Dot(a - box.centre, axes[i]);
        const float step = Dot(b - a, axes[i]);
        // Parallel to these two sides, so dividing by step would fail: the segment lies between
        // them for its whole length or misses the box.
        if (std::fabs(step) < 1e-6f) {
            if (std::fabs(from) > halves[i])
                return {1, 0};
            continue;
        }
        // Crossings of the two sides on this axis; they swap when step is negative, hence the min
        // and max below. Starting 10 before the centre with a step of 20 and a half of 5 gives
        // 0.25 and 0.75.
        const float t0 = (-halves[i] - from) / step, t1 = (halves[i] - from) / step;
        inside.enter = std::max(inside.enter, std::min(t0, t1));
        inside.leave = std::min(inside.leave, std::max(t0, t1));
        if (inside.Empty())
            return inside;
    }
    return inside;
}

}  // namespace

bool Footprint::Holds(Vec2 point, float margin) const {
    const Vec2 d = point - centre;
    const Vec2 right{forward.y, -forward.x};
    return std::fabs(Dot(d, forward)) <= halfLength + margin &&
           std::fabs(Dot(d, right)) <= halfWidth + margin;
}

bool Footprint::Overlaps(const Footprint& other) const {
    // Separating axes: the two bodies' own axes.
    const Footprint* bodies[2] = {this, &other};
    const Vec2 d = other.centre - centre;
    for (const Footprint* body : bodies) {
        const Vec2 axes[2] = {body->forward, {body->forward.y, -body->forward.x}};
        for (const Vec2 axis : axes) {
            // Half the shadow both bodies cast on this axis together. Centres farther apart than
            // that along one axis prove a gap, while bodies that just touch still count as
            // overlapping.
            float reach = 0;
            for (const Footprint* f : bodies) {
                const Vec2 right{f->forward.y, -f->forward.x};
                reach += std::fabs(Dot(f->forward, axis)) * f->halfLength +
                         std::fabs(Dot(right, axis)) * f->halfWidth;
            }
            if (std::fabs(Dot(d, axis)) > reach)
                return false;
        }
    }
    return true;
}

bool Viewer::Sees(Vec2 point, float reach) const {
    const Vec2 d = point - position;
    const float distance = d.Length();
    if (distance < near)
        return true;
    if (distance > far || Dot(d, forward) <= distance * std::cos(halfAngle * Engine::kDegToRad))
        return false;
    // One of the five points in view is enough, so a car whose end sticks out past a corner can
    // still count as seen.
    const Vec2 parts[] = {point, point + Vec2{reach, 0}, point - Vec2{reach, 0},
                          point + Vec2{0, reach}, point - Vec2{0, reach}};
    return std::any_of(std::begin(parts), std::end(parts),
                       [&](Vec2 part) { return !HiddenBehindABuilding(part); });
}

// The line from the eye down to the top of a thing at point runs through a building where the
// building stands taller than the line on its way in or out.
bool Viewer::HiddenBehindABuilding(Vec2 point) const {
    if (!blocks)
        return false;
    const Vec2 low{std::min(position.x, point.x), std::min(position.y, point.y)};
    const Vec2 high{std::max(position.x, point.x), std::max(position.y, point.y)};
    for (const SightBlock& block : *blocks) {
        const Footprint& base = block.base;
        // Half length plus half width is never less than the half diagonal, so this quick test
        // holds however the box is turned.
        const float bound = base.halfLength + base.halfWidth;
        if (base.centre.x + bound < low.x || base.centre.x - bound > high.x ||
            base.centre.y + bound < low.y || base.centre.y - bound > high.y)
            continue;
        const Stretch inside = Inside(base, position, point);
        if (inside.Empty())
            continue;
        // Height of the sight line where it enters and leaves. From an eye at 10, entering at 0.25
        // and leaving at 0.75 gives 8.15 and 4.45, so a building over 4.45 hides the thing.
        const float lineIn = height + (kTallestThing - height) * inside.enter;
        const float lineOut = height + (kTallestThing - height) * inside.leave;
        if (std::min(lineIn, lineOut) < block.height)
            return true;
    }
    return false;
}

Footprint TrafficSim::FootprintOf(const Car& car) const {
    const CarKind& kind = kinds_[static_cast<size_t>(car.kind)];
    return {car.position, car.forward, kind.length * 0.5f, kind.width * 0.5f};
}

// Walks the path point by point, adding up the distance, and returns at the first point that meets
// a car, a zebra in use or a line to stop at. Just the points are tested, so their spacing sets
// how fine the search is.
Leader TrafficSim::ClearAhead(const std::vector<Vec2>& path, const BusView& bus) const {
    const StreetMap& map = *map_;
    const float margin = bus.body.halfWidth + 0.3f;
    float travelled = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0)
            travelled += (path[i] - path[i - 1]).Length();
        const Vec2 p = path[i];
        const Vec2 heading = i + 1 < path.size()
                                 ? path[i + 1] - path[i]
                                 : (i > 0 ? path[i] - path[i - 1] : bus.body.forward);
        const float headingLength = std::max(heading.Length(), 1e-3f);
        const Vec2 direction = heading * (1.0f / headingLength);
        for (size_t slot = 0; slot < cars_.size(); ++slot) {
            if (!inUse_[slot])
                continue;
            const Car& car = cars_[slot];
            if ((car.position - p).Length() > 8)
                continue;
            // Speed along the path: a car coming the other way gives a negative product and counts
            // as standing.
            if (FootprintOf(car).Holds(p, margin))
                return {travelled, std::max(0.0f, car.speed * Dot(car.forward, direction))};
        }
        for (size_t c = 0; c < map.crossings.size(); ++c) {
            if (c >= crossingsInUse_.size() || !crossingsInUse_[c])
                continue;
            const ZebraCrossing& zebra = map.crossings[c];
            for (int side = 0; side < 2; ++side) {
                const Vec2 middle = map.ways[static_cast<size_t>(zebra.lanes[side])].line.PointAt(
                    zebra.along[side]);
                if ((middle - p).Length() < 1.5f)
                    return {std::max(0.0f, travelled - kZebraHalf - 1.5f), 0};
            }
        }
        for (size_t w = 0; w < map.ways.size(); ++w) {
            const Way& lane = map.ways[w];
            if (lane.connector || !map.junctions[static_cast<size_t>(lane.junction)].ruled)
                continue;
            const Vec2 line = lane.line.PointAt(lane.line.Length());
            if ((line - p).Length() > 1.5f ||
                Dot(lane.line.DirectionAt(lane.line.Length()), direction) < 0.8f)
                continue;
            // The distance travelled is the room left to brake: at amber and 9 m/s the bus stops
            // if it has more than 13.5 m.
            if (MustStopAtLine(static_cast<int>(w), bus.speed, travelled))
                return {travelled, 0};
        }
    }
    return {};
}

}  // namespace Zelqor::Traffic
