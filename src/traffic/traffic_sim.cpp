/*
 * Drives the town's cars through a fixed order of work in each step: cars leave and appear out of
 * sight, each car's nearest stop is worked out, and then all of them move. A car is a slot in
 * cars_, valid while the same entry of inUse_ is true, and slots are reused rather than erased.
 * Its place is kept as a way and a distance along it; position and forward are derived from these
 * by Place. Random draws come from one seeded generator, so their order shapes the traffic that
 * follows.
 */
#include "traffic/traffic_sim.h"

#include <algorithm>
#include <cmath>

namespace Zelqor::Traffic {

using Engine::Vec2;

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Speed round a corner, m/s, and how gently a driver slows for it.
constexpr float kTurnSpeed = 6.0f;
constexpr float kTurnBraking = 1.5f;
// Indicators go on this far before the turn.
constexpr float kIndicateBefore = 35.0f;
// A new car needs this much room to the cars on its lane.
constexpr float kRoomToAppear = 20.0f;
constexpr int kTriesPerStep = 6;
// Filling the town at a drive's start: draws per wanted car (most land on lanes far away, or
// none near a bus at the town's edge).
constexpr int kFillTriesPerCar = 400;
// The room kept clear before and behind a bus put down on the street.
constexpr float kRoomToBus = 12.0f;
// A car knocked by the bus brakes this hard (m/s²) to a stand rather than stopping dead, so that
// a bus running into the back of a moving car meets it at the difference of their speeds; it
// stands this long after the knock before it drives on.
constexpr float kKnockedBraking = 7.0f;
constexpr float kKnockedPause = 6.0f;

}  // namespace

TrafficSim::TrafficSim(std::shared_ptr<const StreetMap> map, std::vector<CarKind> kinds,
                       uint64_t seed, TrafficTuning tuning)
    : map_(std::move(map)), kinds_(std::move(kinds)), tuning_(tuning), random_(seed) {
    // A random start within the cycle keeps the junctions from changing all together. Junctions
    // without lights get an offset too, so that the index into offsets_ stays the junction's own.
    for (size_t j = 0; j < map_->junctions.size(); ++j)
        offsets_.push_back(random_.Value() * tuning_.lights.Cycle());
}

void TrafficSim::Step(float dt, const BusView& bus, const Viewer& viewer) {
    time_ += dt;
    RemoveLeavers(bus, viewer);
    AddCars(bus, viewer);
    WatchBusAtLine(bus);
    // Sized after AddCars, which can grow cars_. All leaders are found before the first car moves,
    // so that each is judged from the same positions; a clearance given to one slot is already
    // seen by the later ones.
    std::vector<Leader> leaders(cars_.size());
    for (size_t slot = 0; slot < cars_.size(); ++slot) {
        if (inUse_[slot])
            leaders[slot] = LeaderOf(static_cast<int>(slot), bus);
    }
    for (size_t slot = 0; slot < cars_.size(); ++slot) {
        if (inUse_[slot])
            Move(cars_[slot], dt, leaders[slot]);
    }
}

// --- 1. and 2.: cars leave and appear out of sight -------------------------------------------

void TrafficSim::RemoveLeavers(const BusView& bus, const Viewer& viewer) {
    const Vec2 centre = bus.present ? bus.body.centre : viewer.position;
    int kept = 0;
    for (size_t slot = 0; slot < cars_.size(); ++slot) {
        if (!inUse_[slot])
            continue;
        const Car& car = cars_[slot];
        // The spare 30 m lies beyond the limit for appearing, so a car that has just come at the
        // edge is not taken away again at once.
        const bool far = bus.present ? TooFar(car, bus, 30)
                                     : (car.position - centre).Length() > tuning_.radius + 30;
        const bool stuck = car.waiting > tuning_.stuckSeconds;
        // Cars in view are kept and counted even over the number wanted: with 8 wanted, 8 kept in
        // lower slots make each later one surplus, which goes once it is out of sight.
        const bool surplus = kept >= wanted_;
        if ((far || stuck || surplus) && !viewer.Sees(car.position, ReachOf(car)))
            inUse_[slot] = false;
        else
            ++kept;
    }
}

void TrafficSim::AddCars(const BusView& bus, const Viewer& viewer) {
    int driving = static_cast<int>(std::count(inUse_.begin(), inUse_.end(), true));
    for (int tries = 0; tries < kTriesPerStep && driving < wanted_; ++tries) {
        if (TryPlaceCar(FreeSlot(), bus, viewer))
            ++driving;
    }
}

int TrafficSim::FreeSlot() {
    const auto free = std::find(inUse_.begin(), inUse_.end(), false);
    if (free != inUse_.end())
        return static_cast<int>(free - inUse_.begin());
    // This may move the vector's storage, so no reference to a car may be held across a call. The
    // new slot stays out of use until PutCar fills it, and a failed try leaves it for the next.
    cars_.emplace_back();
    inUse_.push_back(false);
    return static_cast<int>(cars_.size()) - 1;
}

bool TrafficSim::TryPlaceCar(int slot, const BusView& bus, const Viewer& viewer) {
    const Vec2 centre = bus.present ? bus.body.centre : viewer.position;
    return TryLaneCar(slot, centre, tuning_.spawnNear, [&](const Car& car) {
        return !(bus.present && TooFar(car, bus, 0)) && !viewer.Sees(car.position, ReachOf(car));
    });
}

bool TrafficSim::TooFar(const Car& car, const BusView& bus, float spare) const {
    const Vec2 d = car.position - bus.body.centre;
    const float reach = Dot(d, bus.body.forward) < 0 ? tuning_.behindRadius : tuning_.radius;
    return d.Length() > reach + spare;
}

void TrafficSim::Fill(const BusView& bus) {
    if (!bus.present)
        return;
    // The bus stands with room around it: nobody starts right on its bumpers.
    const Footprint room = RoomAround(bus);
    // Unlike a car added in a step, one placed here is not tested against the camera's view.
    const auto allowed = [&](const Car& car) {
        return !FootprintOf(car).Overlaps(room) && ClearOfTheStreetFurniture(car);
    };
    int driving = static_cast<int>(std::count(inUse_.begin(), inUse_.end(), true));
    // The limit ends the loop on a map with too little room: 16 wanted cars allow 6400 tries,
    // after which fewer drive.
    for (int tries = 0; tries < kFillTriesPerCar * wanted_ && driving < wanted_; ++tries) {
        if (TryLaneCar(FreeSlot(), bus.body.centre, 0, allowed))
            ++driving;
    }
}

float TrafficSim::ReachOf(const Car& car) const {
    return kinds_[static_cast<size_t>(car.kind)].length * 0.5f;
}

Footprint TrafficSim::RoomAround(const BusView& bus) {
    Footprint room = bus.body;
    room.halfLength += kRoomToBus;
    room.halfWidth += 1.0f;
    return room;
}

void TrafficSim::MakeRoomFor(const BusView& bus) {
    const Footprint room = RoomAround(bus);
    for (size_t slot = 0; slot < cars_.size(); ++slot) {
        if (inUse_[slot] && FootprintOf(cars_[slot]).Overlaps(room))
            inUse_[slot] = false;
    }
}

void TrafficSim::RefillAround(const BusView& bus) {
    if (!bus.present)
        return;
    // Cars in the way and far off leave first, in view or not, so that Fill counts them as
    // missing; those near and clear of the bus keep driving.
    MakeRoomFor(bus);
    for (size_t slot = 0; slot < cars_.size(); ++slot) {
        if (inUse_[slot] && (cars_[slot].position - bus.body.centre).Length() > tuning_.radius)
            inUse_[slot] = false;
    }
    Fill(bus);
}

bool TrafficSim::ClearOfTheStreetFurniture(const Car& car) const {
    const StreetMap& map = *map_;
    const Way& way = map.ways[static_cast<size_t>(car.way)];
    const float half = kinds_[static_cast<size_t>(car.kind)].length * 0.5f;
    const float back = car.along - half, front = car.along + half;
    for (const Junction& junction : map.junctions) {
        if ((junction.at - car.position).Length() < junction.reach + half + 1)
            return false;
    }
    for (int c : way.crossings) {
        const ZebraCrossing& zebra = map.crossings[static_cast<size_t>(c)];
        const float middle = zebra.lanes[0] == car.way ? zebra.along[0] : zebra.along[1];
        if (front > middle - kZebraHalf - 1 && back < middle + kZebraHalf + 1)
            return false;
    }
    for (const auto& [from, to] : way.keepClear) {
        if (front > from - 1 && back < to + 1)
            return false;
    }
    return true;
}

bool TrafficSim::TryLaneCar(int slot, Vec2 centre, float nearest,
                            const std::function<bool(const Car&)>& allowed) {
    const StreetMap& map = *map_;
    const int way = random_.Range(0, static_cast<int>(map.ways.size()) - 1);
    const float share = random_.Value();
    const int kind = random_.Range(0, static_cast<int>(kinds_.size()) - 1);
    if (map.ways[static_cast<size_t>(way)].connector)
        return false;
    const Polyline& line = map.ways[static_cast<size_t>(way)].line;
    const float length = kinds_[static_cast<size_t>(kind)].length;
    if (line.Length() < 2 * length + 4)
        return false;
    // For a car of 4 m on a lane of 60, the middle falls from 4 to 52, so the front stays at least
    // 6 m short of the lane's end.
    const float along = length + share * (line.Length() - 2 * length - 4);
    const Vec2 at = line.PointAt(along);
    const float fromCentre = (at - centre).Length();
    if (fromCentre < nearest || fromCentre > tuning_.radius)
        return false;
    for (size_t other = 0; other < cars_.size(); ++other) {
        // Straight distance between middles, so cars on other ways, such as the opposite lane,
        // count as well.
        if (inUse_[other] && (cars_[other].position - at).Length() < kRoomToAppear)
            return false;
    }
    Car car;
    car.kind = kind;
    car.way = way;
    car.along = along;
    // The trial car needs its position before allowed can judge it. It is not stored; PutCar
    // builds the one that is.
    Place(car);
    if (!allowed(car))
        return false;
    PutCar(slot, kind, way, along, kinds_[static_cast<size_t>(kind)].style.wantedSpeed * 0.5f);
    return true;
}

// Puts the car down without the tests for room, distance and sight, which are left to the caller.
int TrafficSim::AddCarAt(int kind, int lane, float along, float speed) {
    const int slot = FreeSlot();
    PutCar(slot, kind, lane, along, speed);
    return slot;
}

void TrafficSim::PutCar(int slot, int kind, int way, float along, float speed) {
    Car car;
    car.kind = kind;
    car.way = way;
    car.along = along;
    car.speed = speed;
    ChooseNext(car);
    Place(car);
    // Overwriting the whole car clears what the slot's last one left, such as its hazard lights
    // and waiting time.
    cars_[static_cast<size_t>(slot)] = car;
    inUse_[static_cast<size_t>(slot)] = true;
}

void TrafficSim::ChooseNext(Car& car) {
    const Way& way = map_->ways[static_cast<size_t>(car.way)];
    // A clearance and an arrival time hold for one junction, so both go when the car takes a new
    // lane; -1 means it has not come to the line yet.
    car.cleared = false;
    car.arrived = -1;
    if (way.next.empty()) {
        car.nextWay = -1;
        return;
    }
    car.nextWay =
        way.next[static_cast<size_t>(random_.Range(0, static_cast<int>(way.next.size()) - 1))];
}

// --- 3.: what a car stops behind --------------------------------------------------------------

Leader TrafficSim::LeaderOf(int slot, const BusView& bus) {
    const Car& car = cars_[static_cast<size_t>(slot)];
    Leader leader = FirstBodyAhead(slot, bus);
    for (const Leader& stop : {StopLineAhead(slot, bus), CrossingAhead(car)}) {
        if (stop.gap < leader.gap)
            leader = stop;
    }
    // Runs last because it judges where the car would come to stand behind the nearest stop, and
    // may move that point back to before a bay.
    KeepBaysClear(car, leader);
    return leader;
}

// Walks the car's way ahead of its front, and the ways it will take after it, a metre and a
// half at a time, and stops at the first point another body covers.
Leader TrafficSim::FirstBodyAhead(int slot, const BusView& bus) const {
    const StreetMap& map = *map_;
    const Car& me = cars_[static_cast<size_t>(slot)];
    // Points on the middle of the way stand for the whole car, so other bodies are widened by half
    // its width and 0.2 m.
    const float margin = kinds_[static_cast<size_t>(me.kind)].width * 0.5f + 0.2f;
    std::vector<const Car*> near;
    for (size_t other = 0; other < cars_.size(); ++other) {
        if (inUse_[other] && static_cast<int>(other) != slot &&
            (cars_[other].position - me.position).Length() < tuning_.lookAhead + 8)
            near.push_back(&cars_[other]);
    }
    const bool busNear =
        bus.present && (bus.body.centre - me.position).Length() < tuning_.lookAhead + 12;
    if (near.empty() && !busNear)
        return {};
    int way = me.way;
    float along = me.along + kinds_[static_cast<size_t>(me.kind)].length * 0.5f;
    int hop = 0;
    for (float travelled = 0; travelled < tuning_.lookAhead; travelled += 1.5f, along += 1.5f) {
        while (along > map.ways[static_cast<size_t>(way)].line.Length()) {
            along -= map.ways[static_cast<size_t>(way)].line.Length();
            const Way& current = map.ways[static_cast<size_t>(way)];
            // The walk takes the way already chosen, then the connector's first exit, and ends
            // after that lane, as the choice beyond it is not made yet.
            way = hop == 0 ? me.nextWay : (current.connector ? current.next.front() : -1);
            ++hop;
            if (way < 0)
                return {};
        }
        const Polyline& line = map.ways[static_cast<size_t>(way)].line;
        const Vec2 p = line.PointAt(along);
        const Vec2 direction = line.DirectionAt(along);
        for (const Car* other : near) {
            if (FootprintOf(*other).Holds(p, margin))
                return {travelled, std::max(0.0f, other->speed * Dot(other->forward, direction))};
        }
        if (busNear && bus.body.Holds(p, margin))
            return {travelled, std::max(0.0f, bus.speed * Dot(bus.body.forward, direction))};
    }
    return {};
}

// --- 4.: moving on ----------------------------------------------------------------------------

void TrafficSim::Move(Car& car, float dt, const Leader& leader) {
    const StreetMap& map = *map_;
    const CarKind& kind = kinds_[static_cast<size_t>(car.kind)];
    const Way* way = &map.ways[static_cast<size_t>(car.way)];
    DriverStyle style = kind.style;
    const Way* next = car.nextWay >= 0 ? &map.ways[static_cast<size_t>(car.nextWay)] : nullptr;
    if (way->connector && way->turn != TurnSide::Straight) {
        style.wantedSpeed = std::min(style.wantedSpeed, kTurnSpeed);
    } else if (!way->connector && next && next->turn != TurnSide::Straight) {
        // The speed from which gentle braking still reaches 6 m/s at the lane's end: 20 m before
        // it, the root of 36 + 60, about 9.8 m/s.
        const float toTurn = std::max(0.0f, way->line.Length() - car.along);
        style.wantedSpeed = std::min(
            style.wantedSpeed, std::sqrt(kTurnSpeed * kTurnSpeed + 2 * kTurnBraking * toTurn));
    }
    float acceleration = FollowingAcceleration(style, car.speed, leader);
    // The harder braking wins, so a knocked car still stops for something close ahead. Once the
    // pause is over, the hazard lights go out here.
    if (StandsKnocked(car))
        acceleration = std::min(acceleration, -kKnockedBraking);
    else
        car.hazard = false;
    const float before = car.speed;
    car.speed = std::max(0.0f, car.speed + acceleration * dt);
    // Never past what it stops behind.
    const float step =
        std::min((before + car.speed) * 0.5f * dt, std::max(0.0f, leader.gap - 0.5f));
    car.along += step;
    car.braking = acceleration < -0.5f;
    car.waiting = car.speed < 0.1f ? car.waiting + dt : 0;
    // Carries the rest over: 31 m along a way of 30 becomes 1 m on the next. The loop covers a
    // step that passes a whole short way.
    while (car.along > way->line.Length() && car.nextWay >= 0) {
        car.along -= way->line.Length();
        car.way = car.nextWay;
        way = &map.ways[static_cast<size_t>(car.way)];
        if (way->connector) {
            // On the connector the car is found by its way, so its clearance is used up and must
            // not hold for the next junction.
            car.cleared = false;
            car.arrived = -1;
            car.nextWay = way->next.front();
        } else {
            ChooseNext(car);
        }
    }
    car.along = std::min(car.along, way->line.Length());
    const Way* ahead = car.nextWay >= 0 ? &map.ways[static_cast<size_t>(car.nextWay)] : nullptr;
    if (way->connector)
        car.indicator = way->turn;
    else if (ahead && way->line.Length() - car.along < kIndicateBefore)
        car.indicator = ahead->turn;
    else
        car.indicator = TurnSide::Straight;
    Place(car);
}

void TrafficSim::Place(Car& car) const {
    const Polyline& line = map_->ways[static_cast<size_t>(car.way)].line;
    car.position = line.PointAt(car.along);
    car.forward = line.DirectionAt(car.along);
}

// Urges cars standing close before the bus and facing the same way. MayEnter then lets them go at
// a junction without lights out of turn and despite the bus's claim, though paths in use still
// block them.
void TrafficSim::Horn(const BusView& bus) {
    if (!bus.present)
        return;
    const Vec2 front = bus.body.centre + bus.body.forward * bus.body.halfLength;
    for (size_t slot = 0; slot < cars_.size(); ++slot) {
        Car& car = cars_[slot];
        if (!inUse_[slot] || car.hazard || car.speed > 0.5f)
            continue;
        const Vec2 d = car.position - front;
        if (d.Length() < 15 && Dot(d, bus.body.forward) > 0 &&
            Dot(car.forward, bus.body.forward) > 0.8f)
            car.urged = true;
    }
}

bool TrafficSim::StandsKnocked(const Car& car) const {
    return car.hazard && time_ - car.knockedAt < kKnockedPause;
}

bool TrafficSim::Knock(int slot) {
    Car& car = cars_[static_cast<size_t>(slot)];
    // Asked before knockedAt is overwritten. Knocks at 10 s and 14 s count once, and the second
    // puts off driving on from 16 s to 20 s.
    const bool again = StandsKnocked(car);
    car.hazard = true;
    car.knockedAt = time_;
    return !again;
}

}  // namespace Zelqor::Traffic
