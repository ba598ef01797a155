// The rules a car keeps before it drives into a junction, and the zebras and bus bays it stops
// for.
#include <algorithm>
#include <cmath>

#include "traffic/traffic_sim.h"

namespace Zelqor::Traffic {

using Engine::Vec2;

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Within this distance of its stop line a car asks to cross; nearer, it stands waiting.
constexpr float kAskBefore = 8.0f;
constexpr float kAtTheLine = 3.0f;
// A bus moving towards a junction within this distance of its edge has it first.
constexpr float kBusApproach = 25.0f;
constexpr float kBusInJunction = 4.0f;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

float TrafficSim::Offset(int junction) const {
    return offsets_[static_cast<size_t>(junction)];
}

Signal TrafficSim::SignalOf(int lane) const {
    const Way& way = map_->ways[static_cast<size_t>(lane)];
    const Junction& junction = map_->junctions[static_cast<size_t>(way.junction)];
    if (way.connector || !junction.lights || !lightsOn_)
        return Signal::Green;
    return SignalAt(tuning_.lights, time_ + Offset(way.junction), way.axis);
}

bool TrafficSim::JunctionBusy(int junction, int exceptLane) const {
    for (size_t slot = 0; slot < cars_.size(); ++slot) {
        if (!inUse_[slot])
            continue;
        const Car& car = cars_[slot];
        const Way& way = map_->ways[static_cast<size_t>(car.way)];
        if (way.junction != junction || car.way == exceptLane)
            continue;
        if (way.connector || car.cleared)
            return true;
    }
    return false;
}

bool TrafficSim::LightStops(int lane, float speed, float distance) const {
    switch (SignalOf(lane)) {
        case Signal::Green:
            return false;
        case Signal::Amber:
            return distance > speed * speed / (2 * 3.0f);
        case Signal::Red:
            return true;
    }
    return true;
}

bool TrafficSim::MustStopAtLine(int lane, float speed, float distance) const {
    const Way& way = map_->ways[static_cast<size_t>(lane)];
    if (!map_->junctions[static_cast<size_t>(way.junction)].ruled)
        return false;
    return LightStops(lane, speed, distance) || JunctionBusy(way.junction, lane);
}

// The bus is about to use a junction when it stands in it or moves towards it from close by,
// unless it comes along the car's own lane behind the car.
bool BusClaims(const StreetMap& map, const Car& car, const BusView& bus) {
    if (!bus.present)
        return false;
    const Way& lane = map.ways[static_cast<size_t>(car.way)];
    const Junction& junction = map.junctions[static_cast<size_t>(lane.junction)];
    const Vec2 toJunction = junction.at - bus.body.centre;
    const float distance = toJunction.Length();
    if (distance < junction.reach + kBusInJunction)
        return true;
    if (distance > junction.reach + kBusApproach || bus.speed < 1.0f ||
        Dot(toJunction, bus.body.forward) < 0.7f * distance)
        return false;
    const Vec2 fromCar = bus.body.centre - car.position;
    const Vec2 right{car.forward.y, -car.forward.x};
    const bool behindOnLane =
        Dot(fromCar, car.forward) < 0 && std::fabs(Dot(fromCar, right)) < 2.5f;
    return !behindOnLane;
}

bool TrafficSim::MayEnter(int slot, const BusView& bus) const {
    const Car& me = cars_[static_cast<size_t>(slot)];
    const StreetMap& map = *map_;
    const Way& lane = map.ways[static_cast<size_t>(me.way)];
    const Junction& junction = map.junctions[static_cast<size_t>(lane.junction)];
    const Way& connector = map.ways[static_cast<size_t>(me.nextWay)];
    const float toLine =
        lane.line.Length() - me.along - kinds_[static_cast<size_t>(me.kind)].length * 0.5f;
    if (LightStops(me.way, me.speed, toLine))
        return false;
    if (BusClaims(map, me, bus) && !(me.urged && !junction.lights))
        return false;
    // Room to leave the junction: the lane beyond holds no car near its start.
    const int out = connector.next.front();
    const float myLength = kinds_[static_cast<size_t>(me.kind)].length;
    const float myArrival = me.arrived < 0 ? time_ : me.arrived;
    for (size_t other = 0; other < cars_.size(); ++other) {
        if (!inUse_[other] || static_cast<int>(other) == slot)
            continue;
        const Car& car = cars_[other];
        const float half = kinds_[static_cast<size_t>(car.kind)].length * 0.5f;
        if (car.way == out && car.along - half < myLength + 3)
            return false;
        // Nobody already in the junction, or cleared to go, on a path across this one.
        const bool crossing =
            car.way != me.way && (Contains(connector.conflicts, car.way) ||
                                  (car.cleared && Contains(connector.conflicts, car.nextWay)));
        if (crossing)
            return false;
        // Giving way in turn: whoever came to the line first goes first.
        if (!junction.lights && !me.urged && car.arrived >= 0 && car.arrived < myArrival &&
            map.ways[static_cast<size_t>(car.way)].junction == lane.junction &&
            Contains(connector.conflicts, car.nextWay))
            return false;
    }
    // The bus waiting at the line has its turn before whoever came later, and at lights, once
    // it has green, before anyone new: it waits for the junction to clear, then it goes.
    if (busWaitsAt_ == lane.junction) {
        if (junction.lights ? SignalOf(busLane_) == Signal::Green : myArrival > busWaitingSince_)
            return false;
    }
    return true;
}

Leader TrafficSim::StopLineAhead(int slot, const BusView& bus) {
    Car& me = cars_[static_cast<size_t>(slot)];
    const Way& way = map_->ways[static_cast<size_t>(me.way)];
    if (way.connector || me.cleared || me.nextWay < 0)
        return {};
    const float half = kinds_[static_cast<size_t>(me.kind)].length * 0.5f;
    const float toLine = way.line.Length() - me.along - half - 0.3f;
    const Junction& junction = map_->junctions[static_cast<size_t>(way.junction)];
    if (!junction.ruled) {
        me.cleared = true;
        return {};
    }
    const float askAt =
        me.speed * me.speed / (2 * kinds_[static_cast<size_t>(me.kind)].style.comfortBraking) +
        kAskBefore;
    if (toLine > askAt)
        return {toLine, 0};
    if (me.arrived < 0 && toLine < kAtTheLine)
        me.arrived = time_;
    if (MayEnter(slot, bus)) {
        me.cleared = true;
        me.urged = false;
        return {};
    }
    return {toLine, 0};
}

Leader TrafficSim::CrossingAhead(const Car& car) const {
    const StreetMap& map = *map_;
    const float front = car.along + kinds_[static_cast<size_t>(car.kind)].length * 0.5f;
    // This lane, and the lane after the next connector, measured from this car's front.
    float offset = -front;
    int lane = car.way;
    Leader nearest;
    for (int hop = 0; hop < 2 && lane >= 0; ++hop) {
        const Way& way = map.ways[static_cast<size_t>(lane)];
        if (!way.connector) {
            for (int c : way.crossings) {
                if (static_cast<size_t>(c) >= crossingsInUse_.size() ||
                    !crossingsInUse_[static_cast<size_t>(c)])
                    continue;
                const ZebraCrossing& zebra = map.crossings[static_cast<size_t>(c)];
                const float middle = zebra.lanes[0] == lane ? zebra.along[0] : zebra.along[1];
                const float gap = offset + middle - kZebraHalf - 1.0f;
                // Already on it: drive on off it.
                if (gap > -kZebraHalf && gap < nearest.gap)
                    nearest = {std::max(gap, 0.0f), 0};
            }
        }
        offset += way.line.Length();
        if (hop == 0 && !way.connector) {
            if (car.nextWay < 0)
                break;
            offset += map.ways[static_cast<size_t>(car.nextWay)].line.Length();
            lane = map.ways[static_cast<size_t>(car.nextWay)].next.front();
        } else {
            lane = hop == 0 ? way.next.front() : -1;
        }
    }
    return nearest;
}

void TrafficSim::KeepBaysClear(const Car& car, Leader& leader) const {
    const Way& way = map_->ways[static_cast<size_t>(car.way)];
    if (way.connector || leader.speed > 2.0f)
        return;
    const float length = kinds_[static_cast<size_t>(car.kind)].length;
    const float front = car.along + length * 0.5f;
    const float stopAt = front + leader.gap;
    for (const auto& [from, to] : way.keepClear) {
        if (front < from && stopAt > from && stopAt < to + length + 2)
            leader = {std::max(0.0f, from - front - 0.5f), 0};
    }
}

void TrafficSim::WatchBusAtLine(const BusView& bus) {
    int waitsAt = -1;
    int lane = -1;
    if (bus.present && bus.speed < 1.0f) {
        const Vec2 front = bus.body.centre + bus.body.forward * bus.body.halfLength;
        for (size_t w = 0; w < map_->ways.size(); ++w) {
            const Way& way = map_->ways[w];
            if (way.connector || !map_->junctions[static_cast<size_t>(way.junction)].ruled)
                continue;
            const Vec2 line = way.line.PointAt(way.line.Length());
            if ((line - front).Length() < 6 &&
                Dot(way.line.DirectionAt(way.line.Length()), bus.body.forward) > 0.8f) {
                waitsAt = way.junction;
                lane = static_cast<int>(w);
            }
        }
    }
    if (waitsAt != busWaitsAt_) {
        busWaitsAt_ = waitsAt;
        busWaitingSince_ = time_;
    }
    busLane_ = lane;
}

}  // namespace Zelqor::Traffic
