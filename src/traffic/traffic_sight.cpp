#include <algorithm>
#include <cmath>

#include "traffic/traffic_sim.h"

namespace Zelqor::Traffic {

using Engine::Vec2;

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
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

bool Viewer::Sees(Vec2 point) const {
    const Vec2 d = point - position;
    const float distance = d.Length();
    if (distance < near)
        return true;
    if (distance > far)
        return false;
    return Dot(d, forward) > distance * std::cos(halfAngle * Engine::kDegToRad);
}

Footprint TrafficSim::FootprintOf(const Car& car) const {
    const CarKind& kind = kinds_[static_cast<size_t>(car.kind)];
    return {car.position, car.forward, kind.length * 0.5f, kind.width * 0.5f};
}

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
            if (MustStopAtLine(static_cast<int>(w), bus.speed, travelled))
                return {travelled, 0};
        }
    }
    return {};
}

}  // namespace Zelqor::Traffic
