/*
 * Keeps a pool of walkers in two parallel vectors, where a false entry in inUse_ marks a slot free
 * for reuse. Each step first drops and adds people, then moves each one according to its state,
 * and last derives its position and direction from its pavement, distance along and progress over.
 * While someone crosses or rounds a corner, pavement and along keep the starting point and to and
 * toAlong hold the goal; they are swapped only on arrival. Fill and RefillAround place people
 * outside the step.
 */
#include "traffic/pedestrians.h"

#include <algorithm>
#include <cmath>

namespace Zelqor::Traffic {

using Engine::Vec2;

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// People live within this distance of the bus and appear at least kAppearNear from it; behind
// the bus, which drives away from them, only within kBehindRadius.
constexpr float kRadius = 120;
constexpr float kBehindRadius = 80;
// Has to stay below kBehindRadius, or nobody new could appear behind the bus: as it stands, they
// do so between 50 and 80 m.
constexpr float kAppearNear = 50;
// Bounds the work of one step; a shortage left after these draws is made up over later steps.
constexpr int kTriesPerStep = 4;
// Filling the pavements at a drive's start: draws per wanted person, and the room between two.
constexpr int kFillTriesPerPerson = 40;
constexpr float kFillApart = 1.5f;
// A share of the people who reach a zebra cross it.
constexpr float kCrossingShare = 0.5f;
// Two pavements' ends this near each other meet round a block's corner; the pavements across a
// junction are farther apart.
constexpr float kCornerReach = 12;
// A share of the people at a corner walk on round it; the others turn back.
constexpr float kRoundingShare = 0.75f;
// A car must be able to stop before the zebra at this braking, m/s², with this margin, m.
constexpr float kCarBraking = 3.0f;
constexpr float kStopMargin = 4.0f;
// A car slower than this, m/s, stands.
constexpr float kStanding = 0.1f;
// Nobody steps out in front of a bus this near that is moving.
constexpr float kBusNear = 30;
// A person gives up waiting after this long and walks on.
constexpr float kLongestWait = 40;
// How far a person reaches from where they stand, for the player's sight.
constexpr float kPersonReach = 0.5f;

}  // namespace

// The map must not be null, and its pavements and crossings must keep their indices afterwards,
// since the flags and corners are sized from it once, here. At least one look keeps the range
// drawn in TryPerson valid.
PedestrianSim::PedestrianSim(std::shared_ptr<const StreetMap> map, int looks, uint64_t seed)
    : map_(std::move(map)), looks_(std::max(1, looks)), random_(seed) {
    crossingsInUse_.assign(map_->crossings.size(), false);
    corners_ = CornersOf(*map_);
}

// Each pavement end meets the nearest other pavement's end within kCornerReach.
PedestrianSim::Corners PedestrianSim::CornersOf(const StreetMap& map) {
    const auto endOf = [&](size_t pavement, bool atStart) {
        const Polyline& line = map.pavements[pavement].line;
        return line.PointAt(atStart ? 0 : line.Length());
    };
    // Index 0 is a pavement's start and 1 its end; an end with no neighbour in reach keeps the
    // default of -1.
    Corners corners(map.pavements.size());
    for (size_t p = 0; p < map.pavements.size(); ++p) {
        for (int end = 0; end < 2; ++end) {
            float nearest = kCornerReach;
            for (size_t q = 0; q < map.pavements.size(); ++q) {
                for (int other = 0; other < 2; ++other) {
                    const float apart = (endOf(q, other == 0) - endOf(p, end == 0)).Length();
                    // A pavement never links to itself. The comparison is strict, so on a tie the
                    // first one found stays. Links need not be mutual: the nearest end's own
                    // nearest may be a third pavement.
                    if (q != p && apart < nearest) {
                        nearest = apart;
                        corners[p][static_cast<size_t>(end)] = {static_cast<int>(q), other == 0};
                    }
                }
            }
        }
    }
    return corners;
}

void PedestrianSim::Step(float dt, const TrafficSim& cars, const BusView& bus,
                         const Viewer& viewer) {
    // Leavers go first, so that their slots and their share of the wanted number are free for the
    // newcomers.
    RemoveLeavers(bus, viewer);
    AddPeople(bus, viewer);
    // The flags are rebuilt from nothing each step, so a zebra is released as soon as its last
    // walker has arrived.
    std::fill(crossingsInUse_.begin(), crossingsInUse_.end(), false);
    for (size_t i = 0; i < people_.size(); ++i) {
        if (!inUse_[i])
            continue;
        Person& person = people_[i];
        if (person.state == Person::State::Crossing ||
            person.state == Person::State::RoundingACorner)
            WalkStraightOver(person, dt);
        else
            Walk(person, dt, cars, bus);
        // Tested after the move, so that someone who sets out in this step already counts and
        // someone who has just arrived no longer does.
        if (person.state == Person::State::Crossing)
            crossingsInUse_[static_cast<size_t>(person.zebra)] = true;
        Place(person);
    }
}

// --- 1. ---------------------------------------------------------------------------------------

bool PedestrianSim::TooFar(const Person& person, const BusView& bus, const Viewer& viewer,
                           float spare) {
    if (!bus.present)
        return (person.position - viewer.position).Length() > kRadius + spare;
    const Vec2 d = person.position - bus.body.centre;
    // A negative dot product means the person is behind the bus's centre, where the shorter radius
    // holds.
    const float reach = Dot(d, bus.body.forward) < 0 ? kBehindRadius : kRadius;
    return d.Length() > reach + spare;
}

void PedestrianSim::RemoveLeavers(const BusView& bus, const Viewer& viewer) {
    int kept = 0;
    for (size_t i = 0; i < people_.size(); ++i) {
        if (!inUse_[i])
            continue;
        const Person& person = people_[i];
        // The 20 m to spare stop people from coming and going at the border: behind the bus they
        // are added within 80 m but leave only beyond 100 m.
        const bool far = TooFar(person, bus, viewer, 20);
        // Besides those too far away, people over the wanted number leave, later slots first to be
        // surplus. Nobody is taken off a zebra half way, and whoever is in sight stays, so the
        // count can remain above the wanted number for a while.
        const bool leaves = (far || kept >= wanted_) && person.state != Person::State::Crossing;
        if (leaves && !viewer.Sees(person.position, kPersonReach))
            inUse_[i] = false;
        else
            ++kept;
    }
}

void PedestrianSim::AddPeople(const BusView& bus, const Viewer& viewer) {
    const Vec2 centre = bus.present ? bus.body.centre : viewer.position;
    int walking = static_cast<int>(std::count(inUse_.begin(), inUse_.end(), true));
    for (int tries = 0; tries < kTriesPerStep && walking < wanted_; ++tries) {
        if (TryPerson(centre, kAppearNear, [&](const Person& person) {
                // TryPerson checks only the full circle round the centre; this adds the shorter
                // reach behind the bus and keeps newcomers out of sight.
                return !TooFar(person, bus, viewer, 0) &&
                       !viewer.Sees(person.position, kPersonReach);
            }))
            ++walking;
    }
}

void PedestrianSim::Fill(const BusView& bus) {
    if (!bus.present)
        return;
    const auto apart = [&](const Person& person) {
        for (size_t i = 0; i < people_.size(); ++i) {
            // Compares with people already placed, including those left from before, so that
            // nobody is put on top of another.
            if (inUse_[i] && (people_[i].position - person.position).Length() < kFillApart)
                return false;
        }
        return true;
    };
    int walking = static_cast<int>(std::count(inUse_.begin(), inUse_.end(), true));
    // The limit on draws ends the loop when the pavements have no room left: for 30 wanted people
    // it stops after 1200 draws.
    for (int tries = 0; tries < kFillTriesPerPerson * wanted_ && walking < wanted_; ++tries) {
        if (TryPerson(bus.body.centre, 0, apart))
            ++walking;
    }
}

void PedestrianSim::RefillAround(const BusView& bus) {
    if (!bus.present)
        return;
    for (size_t i = 0; i < people_.size(); ++i) {
        // Unlike RemoveLeavers, this takes people away at once, even in view or on a zebra, and
        // uses the full radius on all sides.
        if (inUse_[i] && (people_[i].position - bus.body.centre).Length() > kRadius)
            inUse_[i] = false;
    }
    Fill(bus);
}

bool PedestrianSim::TryPerson(Vec2 centre, float nearest,
                              const std::function<bool(const Person&)>& allowed) {
    Person person;
    // The map needs at least one pavement, or the upper bound would be -1. The order of the draws
    // from here on is part of what a seed means: adding or moving one changes everybody who
    // follows, and rejected candidates use up draws too.
    person.pavement = random_.Range(0, static_cast<int>(map_->pavements.size()) - 1);
    const Polyline& line = map_->pavements[static_cast<size_t>(person.pavement)].line;
    person.along = random_.Value() * line.Length();
    person.heading = random_.Value() < 0.5f ? 1.0f : -1.0f;
    person.speed = 1.1f + 0.5f * random_.Value();
    person.look = random_.Range(0, looks_ - 1);
    // The distance test below needs the position, which exists only once Place has derived it.
    Place(person);
    const float distance = (person.position - centre).Length();
    if (distance < nearest || distance > kRadius || !allowed(person))
        return false;
    // The first free slot is overwritten with a whole new Person, so nothing of the former one
    // remains. Both vectors grow together to keep their indices matched; growing may move the
    // people, so no reference to one may be held across this call.
    auto free = std::find(inUse_.begin(), inUse_.end(), false);
    if (free == inUse_.end()) {
        people_.push_back(person);
        inUse_.push_back(true);
    } else {
        people_[static_cast<size_t>(free - inUse_.begin())] = person;
        *free = true;
    }
    return true;
}

// --- 2. ---------------------------------------------------------------------------------------

void PedestrianSim::Walk(Person& person, float dt, const TrafficSim& cars, const BusView& bus) {
    const Pavement& pavement = map_->pavements[static_cast<size_t>(person.pavement)];
    if (person.state == Person::State::Waiting) {
        person.waited += dt;
        // Asked before the time limit, so a person whose patience has just run out still crosses
        // if the way is free. The walk over begins in the next step.
        if (SafeToCross(person.zebra, cars, bus)) {
            person.state = Person::State::Crossing;
            person.over = 0;
        } else if (person.waited > kLongestWait) {
            // lastZebra still names this zebra, so the person walks on without being asked about
            // it again.
            person.state = Person::State::Walking;
        }
        return;
    }
    const float before = person.along;
    person.along += person.heading * person.speed * dt;
    for (const Pavement::ZebraEnd& end : pavement.zebras) {
        // The product is zero or negative when the step touched or passed the zebra, in either
        // heading: from 9.9 to 10.1 past a zebra at 10 gives -0.1 * 0.1.
        const bool reached = (before - end.along) * (person.along - end.along) <= 0;
        if (!reached || end.crossing == person.lastZebra)
            continue;
        // Set before the draw, so that someone who decides against crossing is not asked again. It
        // also survives the crossing, which keeps the person from turning straight back over the
        // same zebra.
        person.lastZebra = end.crossing;
        if (random_.Value() < kCrossingShare) {
            person.state = Person::State::Waiting;
            // Back to the zebra exactly, as the straight line over starts from this distance.
            person.along = end.along;
            person.zebra = end.crossing;
            person.to = end.across;
            person.toAlong = end.acrossAlong;
            person.waited = 0;
            return;
        }
    }
    if (person.along < 0 || person.along > pavement.line.Length())
        ReachTheCorner(person, person.along < 0);
}

void PedestrianSim::ReachTheCorner(Person& person, bool atStart) {
    const Pavement& pavement = map_->pavements[static_cast<size_t>(person.pavement)];
    person.along = atStart ? 0 : pavement.line.Length();
    // Forgotten at the end of the pavement, so that a person who turns back may use the last zebra
    // after all.
    person.lastZebra = -1;
    const Corner& corner = corners_[static_cast<size_t>(person.pavement)][atStart ? 0 : 1];
    // The draw is made only where a corner exists; an end without one always turns the person
    // back.
    if (corner.pavement < 0 || random_.Value() >= kRoundingShare) {
        person.heading = -person.heading;
        return;
    }
    const Polyline& next = map_->pavements[static_cast<size_t>(corner.pavement)].line;
    person.state = Person::State::RoundingACorner;
    person.zebra = -1;
    person.to = corner.pavement;
    person.toAlong = corner.atStart ? 0 : next.Length();
    person.over = 0;
}

bool PedestrianSim::SafeToCross(int zebra, const TrafficSim& cars, const BusView& bus) const {
    const ZebraCrossing& crossing = map_->crossings[static_cast<size_t>(zebra)];
    const Vec2 middle = (crossing.ends[0] + crossing.ends[1]) * 0.5f;
    if (bus.present) {
        const Vec2 toZebra = middle - bus.body.centre;
        // The bus blocks the zebra when its body, widened by a lane's width, covers the middle,
        // or, widened by 1 m, covers either kerb end.
        const bool onIt = bus.body.Holds(middle, map_->laneWidth) ||
                          bus.body.Holds(crossing.ends[0], 1) ||
                          bus.body.Holds(crossing.ends[1], 1);
        const bool coming = toZebra.Length() < kBusNear && Dot(toZebra, bus.body.forward) > 0 &&
                            std::fabs(bus.speed) > 0.5f;
        if (onIt || coming)
            return false;
    }
    for (size_t i = 0; i < cars.Cars().size(); ++i) {
        if (!cars.InUse()[i])
            continue;
        const Car& car = cars.Cars()[i];
        for (int side = 0; side < 2; ++side) {
            if (car.way != crossing.lanes[side])
                continue;
            const float half = cars.Kinds()[static_cast<size_t>(car.kind)].length * 0.5f;
            // From the car's front to the zebra's near edge; along is the car's middle, hence the
            // half length.
            const float toEdge = crossing.along[side] - kZebraHalf - (car.along + half);
            const bool pastIt = car.along - half > crossing.along[side] + kZebraHalf;
            const float stopping = car.speed * car.speed / (2 * kCarBraking) + kStopMargin;
            // A car standing before the zebra stays there while people are on it.
            const bool standsBefore = car.speed < kStanding && toEdge > 0;
            // Example: a 4 m car at 20 m with the zebra at 50 m has 26 m left. At 12 m/s it needs
            // 24 + 4 = 28 m, so the person waits; at 11 m/s about 24.2 m are enough. A car on the
            // zebra has a negative distance and blocks it even when standing.
            if (!pastIt && toEdge < stopping && !standsBefore)
                return false;
        }
    }
    return true;
}

// --- 3. ---------------------------------------------------------------------------------------

void PedestrianSim::WalkStraightOver(Person& person, float dt) {
    const Vec2 from =
        map_->pavements[static_cast<size_t>(person.pavement)].line.PointAt(person.along);
    const Vec2 to = map_->pavements[static_cast<size_t>(person.to)].line.PointAt(person.toAlong);
    // At least 1 m, so that ends which nearly coincide cause no division by zero.
    const float width = std::max((to - from).Length(), 1.0f);
    person.over += person.speed * dt / width;
    if (person.over >= 1) {
        // Off a zebra either way along the pavement; round a corner on, away from it.
        person.heading = person.state == Person::State::RoundingACorner
                             ? (person.toAlong > 0 ? -1.0f : 1.0f)
                             : (random_.Value() < 0.5f ? 1.0f : -1.0f);
        person.state = Person::State::Walking;
        person.pavement = person.to;
        person.along = person.toAlong;
    }
}

void PedestrianSim::Place(Person& person) const {
    const Polyline& line = map_->pavements[static_cast<size_t>(person.pavement)].line;
    // The stored pavement is still the starting one here, so the position is blended from there to
    // the goal by over.
    if (person.state == Person::State::Crossing || person.state == Person::State::RoundingACorner) {
        const Vec2 from = line.PointAt(person.along);
        const Vec2 to =
            map_->pavements[static_cast<size_t>(person.to)].line.PointAt(person.toAlong);
        person.position = from + (to - from) * person.over;
        const Vec2 d = to - from;
        person.forward = d * (1.0f / std::max(d.Length(), 1e-3f));
        return;
    }
    person.position = line.PointAt(person.along);
    person.forward = line.DirectionAt(person.along) * person.heading;
    // A waiting person stands at the kerb but faces the far side instead of along the pavement.
    if (person.state == Person::State::Waiting) {
        const Vec2 across =
            map_->pavements[static_cast<size_t>(person.to)].line.PointAt(person.toAlong) -
            person.position;
        person.forward = across * (1.0f / std::max(across.Length(), 1e-3f));
    }
}

}  // namespace Zelqor::Traffic
