// The traffic on the game's own town: cars keep clear of each other and of the bus, keep the
// lights and give way, stop for people on zebras, come and go out of sight, and the same seed
// gives the same traffic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "scenes/day/street_map_builder.h"
#include "scenes/day/traffic_builder.h"
#include "scenes/kit/data/game_data_loader.h"
#include "traffic/pedestrians.h"
#include "traffic/traffic_sim.h"

namespace {

using namespace Zelqor::Traffic;
using Engine::Vec2;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The members are built in the order they are declared, and each needs the one above it: the roads
// come from the data, the map from the roads and the places. Reordering them would read a member
// before it exists.
struct Town {
    Zelqor::Scenes::GameData data =
        Zelqor::Scenes::LoadGameData(Zelqor::Scenes::DefaultAssetsFolder());
    Zelqor::Scenes::RoadNetwork roads{data.town.roads};
    std::shared_ptr<const StreetMap> map =
        std::make_shared<const StreetMap>(Zelqor::Scenes::BuildStreetMap(roads, data.places));
};

// Loaded on the first call and kept for the whole run, so the tests share one town. It is const,
// and each test builds its own sims on it, so no test can change it for another.
const Town& TheTown() {
    static const Town town;
    return town;
}

// The place in this list is the kind number that AddCarAt takes and Car::kind holds. Tests that
// place a car by hand write its half length out, 1.9 for kind 0 and 4.7 / 2 for kind 1, so a
// change here has to be carried over there.
std::vector<CarKind> Kinds() {
    return {CarKind{3.8f, 1.7f, {}}, CarKind{4.7f, 1.8f, {}}, CarKind{5.4f, 2.0f, {}}};
}

// A bus standing in the lane of the street from `from` to `to`, `along` metres past `from`.
BusView BusOn(const char* from, const char* to, float along) {
    const Town& town = TheTown();
    const auto& nodes = town.data.town.roads.nodes;
    // Both names must be ids of nodes in the town; a name that is not found leaves its index at 0.
    int a = 0, b = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].id == from)
            a = static_cast<int>(i);
        if (nodes[i].id == to)
            b = static_cast<int>(i);
    }
    for (int s = 0; s < town.roads.StreetCount(); ++s) {
        const auto& street = town.data.town.roads.streets[s];
        // A street is stored once but driven both ways, so it matches in either order. The lane's
        // second value tells whether the bus heads the way the street is stored, which makes
        // BusOn("A3", "A4") and BusOn("A4", "A3") face opposite ways.
        if ((street.from == a && street.to == b) || (street.from == b && street.to == a)) {
            const Zelqor::Scenes::Lane lane{s, street.from == a};
            BusView bus;
            bus.present = true;
            // The last two numbers are half sizes: a bus 12 m long and 2.5 m wide, its centre at
            // the given place.
            bus.body = {town.roads.PointOn({lane, along, 0}), town.roads.Direction(lane), 6, 1.25f};
            return bus;
        }
    }
    // Marks the test as failed but does not stop it: the caller goes on with a default BusView.
    ADD_FAILURE() << "no street " << from << "-" << to;
    return {};
}

int LaneOf(const BusView& bus) {
    const Town& town = TheTown();
    // Position and heading together pick the lane, since two lanes of opposite direction share a
    // street. The plane's y is the world's z. The bus must stand on a street, as one from BusOn
    // does, because the result is used without asking whether a lane was found.
    const auto spot = town.roads.Locate({bus.body.centre.x, 0, bus.body.centre.y},
                                        Zelqor::Scenes::HeadingOf(bus.body.forward));
    return Zelqor::Scenes::TrafficLane(spot->lane);
}

// Projects the point on the lane's direction at its start, so it holds for straight lanes only. An
// offset to the side drops out: from a start at (0, 0) heading (0, 1), the point (3, 60) lies 60
// along.
float AlongLane(const StreetMap& map, int lane, Vec2 point) {
    const Way& way = map.ways[static_cast<size_t>(lane)];
    const Vec2 start = way.line.PointAt(0);
    const Vec2 d = way.line.DirectionAt(0);
    return (point.x - start.x) * d.x + (point.y - start.y) * d.y;
}

// Reads only the list of a's way, and the caller asks about each pair once, so it relies on two
// conflicting connectors naming each other.
bool OnConflictingConnectors(const StreetMap& map, const Car& a, const Car& b) {
    const Way& way = map.ways[static_cast<size_t>(a.way)];
    return way.connector &&
           std::find(way.conflicts.begin(), way.conflicts.end(), b.way) != way.conflicts.end();
}

// Runs three minutes of traffic (9000 steps of 0.02 s) around a standing bus and compares each
// slot with its state one step earlier, which shows the cars that appeared, left or entered a
// junction.
TEST(TrafficSim, BusyTrafficNeverTouchesKeepsTheLightsAndComesAndGoesOutOfSight) {
    const Town& town = TheTown();
    TrafficSim sim(town.map, Kinds(), 5);
    sim.SetWantedCars(26);
    const BusView bus = BusOn("B2", "C2", 64);
    Viewer viewer;
    viewer.position = bus.body.centre - bus.body.forward * 10;
    viewer.forward = bus.body.forward;
    const StreetMap& map = *town.map;
    std::vector<float> lastNotRed(map.ways.size(), 0);
    std::vector<Car> before;
    std::vector<bool> wasInUse;
    int enteredJunctions = 0;
    for (int step = 0; step < 9000; ++step) {
        // Read before the step, so that a car entering a junction during the step is judged by the
        // light it had in front of it. Amber counts as not red, so the time measured further down
        // runs from the start of red.
        for (size_t w = 0; w < map.ways.size(); ++w) {
            if (sim.SignalOf(static_cast<int>(w)) != Signal::Red)
                lastNotRed[w] = sim.Time();
        }
        sim.Step(0.02f, bus, viewer);
        const auto& cars = sim.Cars();
        for (size_t i = 0; i < cars.size(); ++i) {
            const bool inUse = sim.InUse()[i];
            // The list of cars may grow while the sim runs, and on the first step there is no
            // earlier state at all. A slot without one counts as not in use, which also keeps
            // before[i] within its range wherever `was` is true.
            const bool was = i < wasInUse.size() && wasInUse[i];
            if (inUse && !was) {
                ASSERT_FALSE(viewer.Sees(cars[i].position)) << "appeared in sight, step " << step;
            }
            if (!inUse && was) {
                // A car that left is judged by where it last stood, one step ago, and not by what
                // its freed slot holds now.
                ASSERT_FALSE(viewer.Sees(before[i].position)) << "left in sight, step " << step;
            }
            if (!inUse)
                continue;
            ASSERT_FALSE(sim.FootprintOf(cars[i]).Overlaps(bus.body)) << "car " << i;
            // Going from a plain lane to a connector is the moment of entering the junction; the
            // light that counts is the one of the lane just left.
            if (was && !map.ways[static_cast<size_t>(before[i].way)].connector &&
                map.ways[static_cast<size_t>(cars[i].way)].connector) {
                ++enteredJunctions;
                EXPECT_LT(sim.Time() - lastNotRed[static_cast<size_t>(before[i].way)], 2.5f)
                    << "car " << i << " ran a red light at step " << step;
            }
            for (size_t j = i + 1; j < cars.size(); ++j) {
                if (!sim.InUse()[j])
                    continue;
                ASSERT_FALSE(sim.FootprintOf(cars[i]).Overlaps(sim.FootprintOf(cars[j])))
                    << "cars " << i << " and " << j << " at step " << step;
                ASSERT_FALSE(OnConflictingConnectors(map, cars[i], cars[j]))
                    << "cars " << i << " and " << j << " cross one junction at step " << step;
            }
        }
        // A real copy, because `cars` refers to the sim's own list, which the next step changes.
        before = cars;
        wasInUse = sim.InUse();
    }
    // Counts the flags and not the cars, since free slots stay in the list.
    EXPECT_EQ(std::count(wasInUse.begin(), wasInUse.end(), true), 26) << "a steady number";
    EXPECT_GT(enteredJunctions, 100) << "the cars drove through the town";
}

TEST(TrafficSim, TheSameSeedDrivesTheSameCars) {
    const Town& town = TheTown();
    const BusView bus = BusOn("C4", "C5", 55);
    Viewer viewer;
    viewer.position = bus.body.centre;
    // Each run starts a fresh sim and drives it for 30 s, so the seed is the only thing that
    // differs between runs.
    auto run = [&](uint64_t seed) {
        TrafficSim sim(town.map, Kinds(), seed);
        sim.SetWantedCars(16);
        for (int step = 0; step < 1500; ++step)
            sim.Step(0.02f, bus, viewer);
        std::vector<float> places;
        // Takes every slot, free ones too, and the lists are compared without tolerance: the same
        // seed has to give the same slots in the same order, down to the last bit.
        for (const Car& car : sim.Cars()) {
            places.push_back(car.position.x);
            places.push_back(car.position.y);
        }
        return places;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(TrafficSim, ACarWaitsBehindTheBusAndBeforePeopleOnAZebra) {
    const Town& town = TheTown();
    const StreetMap& map = *town.map;
    // Sees the whole town, so that no car leaves.
    Viewer away;
    away.near = 1e9f;
    {
        // The bus stands in the lane; a car comes up behind it.
        TrafficSim sim(town.map, Kinds(), 1);
        const BusView bus = BusOn("A3", "A4", 60);
        const int lane = LaneOf(bus);
        const int car = sim.AddCarAt(1, lane, 2, 10);
        for (int step = 0; step < 1000; ++step)
            sim.Step(0.02f, bus, away);
        const Car& waiting = sim.Cars()[static_cast<size_t>(car)];
        // From the car's front bumper to the bus's rear one; `along` is the car's middle. With the
        // bus at 50 and the car at 39.65 it is 50 - 6 - (39.65 + 2.35) = 2 m, within the limits of
        // 1 and 4.
        const float gap = AlongLane(map, lane, bus.body.centre) - bus.body.halfLength -
                          (waiting.along + 4.7f / 2);
        EXPECT_EQ(waiting.way, lane);
        EXPECT_LT(waiting.speed, 0.05f);
        EXPECT_GT(gap, 1.0f);
        EXPECT_LT(gap, 4.0f);
    }
    {
        // People on the zebra of B3-B4: a car stops before it, and goes once they are across.
        TrafficSim sim(town.map, Kinds(), 1);
        ASSERT_FALSE(map.crossings.empty());
        size_t zebra = 0;
        for (size_t c = 0; c < map.crossings.size(); ++c) {
            const Vec2 end = map.crossings[c].ends[0];
            // The zebra is found by where it lies, within 8 m of (-120, 50) on both axes, so that
            // its number in the map may change. If the town's layout moves it, these numbers have
            // to follow.
            if (std::fabs(end.x - -120) < 8 && std::fabs(end.y - 50) < 8)
                zebra = c;
        }
        // The two arrays go together: along[0] is the zebra's middle measured on lanes[0], and
        // along[1] the same on lanes[1].
        const int lane = map.crossings[zebra].lanes[0];
        const float middle = map.crossings[zebra].along[0];
        // One flag for each crossing of the map, in the map's order. The sim keeps the flags until
        // the next call, so one call holds the car through all 800 steps.
        std::vector<bool> inUse(map.crossings.size(), false);
        inUse[zebra] = true;
        sim.SetCrossingsInUse(inUse);
        const int car = sim.AddCarAt(0, lane, 1, 11);
        for (int step = 0; step < 800; ++step)
            sim.Step(0.02f, {}, away);
        const Car& stopped = sim.Cars()[static_cast<size_t>(car)];
        EXPECT_LT(stopped.speed, 0.05f);
        // The front bumper, 1.9 m ahead of the car's middle, has to stop short of the zebra's near
        // edge but no more than 4 m before it. Were the middle at 40 and kZebraHalf 2, it would
        // have to stand between 34 and 38.
        EXPECT_LT(stopped.along + 1.9f, middle - kZebraHalf);
        EXPECT_GT(stopped.along + 1.9f, middle - kZebraHalf - 4);
        sim.SetCrossingsInUse(std::vector<bool>(map.crossings.size(), false));
        for (int step = 0; step < 400; ++step)
            sim.Step(0.02f, {}, away);
        EXPECT_GT(sim.Cars()[static_cast<size_t>(car)].along, middle) << "drove on";
    }
}

// The view from just behind the bus, looking along it.
Viewer BehindThe(const BusView& bus) {
    // Sets only the place and the direction; the angle, the height and the blocks keep their
    // defaults unless the caller sets them, as DrivingBus::Camera does.
    Viewer viewer;
    viewer.position = bus.body.centre - bus.body.forward * 10;
    viewer.forward = bus.body.forward;
    return viewer;
}

// Measures to points 0.25 m apart on the line, so the result is never too small and between two
// samples only a little too large: for a point 2 m off the line, at worst 2.004.
float DistanceToLine(const Polyline& line, Vec2 point) {
    float nearest = 1e9f;
    for (float along = 0; along <= line.Length(); along += 0.25f)
        nearest = std::min(nearest, (line.PointAt(along) - point).Length());
    return nearest;
}

// Where a drive starts, the lanes around the bus are filled at once, ahead of the bus too, with
// no car on another, on the bus's bumpers, in a junction, on a zebra or beside a bay; the cars
// then drive on without touching, and the same seed fills the same way.
TEST(TrafficSim, AFilledTownHasItsCarsAtOnceInViewTooAndNoneWhereItMayNotStand) {
    const Town& town = TheTown();
    const StreetMap& map = *town.map;
    const BusView places[] = {BusOn("B2", "C2", 64), BusOn("C4", "C5", 55), BusOn("A3", "A4", 60)};
    for (const BusView& bus : places) {
        SCOPED_TRACE(testing::Message()
                     << "bus at " << bus.body.centre.x << ", " << bus.body.centre.y);
        const Viewer viewer = BehindThe(bus);
        // Room to move off: ten metres before and behind the bus.
        Footprint bumpers = bus.body;
        // Works on a copy, so the bus itself keeps its size: 6 + 10 reaches 16 m each way from its
        // middle.
        bumpers.halfLength += 10;
        TrafficSim sim(town.map, Kinds(), 11);
        // The number comes before Fill, which places that many cars in one go; the checks below
        // run before any step.
        sim.SetWantedCars(26);
        sim.Fill(bus);
        const auto& cars = sim.Cars();
        EXPECT_EQ(std::count(sim.InUse().begin(), sim.InUse().end(), true), 26);
        int inView = 0;
        for (size_t i = 0; i < cars.size(); ++i) {
            if (!sim.InUse()[i])
                continue;
            const Car& car = cars[i];
            const Way& way = map.ways[static_cast<size_t>(car.way)];
            const float half = Kinds()[static_cast<size_t>(car.kind)].length * 0.5f;
            inView += viewer.Sees(car.position);
            ASSERT_FALSE(way.connector) << "car " << i << " placed in a junction";
            // The car's half length is added so that its nearer end, not just its middle, is
            // outside the junction: with a reach of 10 a car of 4.7 m must be more than 12.35 m
            // away.
            for (const Junction& junction : map.junctions)
                EXPECT_GT((junction.at - car.position).Length(), junction.reach + half);
            EXPECT_FALSE(sim.FootprintOf(car).Overlaps(bumpers))
                << "car " << i << " on the bus's bumpers";
            for (int c : way.crossings) {
                const ZebraCrossing& zebra = map.crossings[static_cast<size_t>(c)];
                // A zebra lies across two lanes and has a place on each; the one that belongs to
                // this car's lane is taken.
                const float middle = zebra.lanes[0] == car.way ? zebra.along[0] : zebra.along[1];
                EXPECT_GT(std::fabs(car.along - middle), kZebraHalf + half) << "car " << i;
            }
            // The whole car has to lie before the stretch or past it. For a stretch from 20 to 30
            // and a half length of 1.9, a car at 18 ends at 19.9 and passes, one at 19 ends at
            // 20.9 and fails.
            for (const auto& [from, to] : way.keepClear)
                EXPECT_TRUE(car.along + half < from || car.along - half > to) << "car " << i;
            for (size_t j = i + 1; j < cars.size(); ++j) {
                ASSERT_FALSE(sim.InUse()[j] &&
                             sim.FootprintOf(car).Overlaps(sim.FootprintOf(cars[j])))
                    << "cars " << i << " and " << j;
            }
        }
        EXPECT_GE(inView, 3) << "cars ahead of the bus from the start";
        // Only touching is checked from here on: once they drive, cars may well be on a zebra or
        // in a junction. `cars` still refers to the sim's list and so shows the new state after
        // each step.
        for (int step = 0; step < 1500; ++step) {
            sim.Step(0.02f, bus, viewer);
            for (size_t i = 0; i < cars.size(); ++i) {
                if (!sim.InUse()[i])
                    continue;
                ASSERT_FALSE(sim.FootprintOf(cars[i]).Overlaps(bus.body)) << "step " << step;
                for (size_t j = i + 1; j < cars.size(); ++j) {
                    ASSERT_FALSE(sim.InUse()[j] &&
                                 sim.FootprintOf(cars[i]).Overlaps(sim.FootprintOf(cars[j])))
                        << "cars " << i << " and " << j << " at step " << step;
                }
            }
        }
    }
    // Looks at the places straight after Fill, without a step, so a difference comes from the
    // filling and not from the driving.
    auto filled = [&](uint64_t seed) {
        TrafficSim sim(town.map, Kinds(), seed);
        sim.SetWantedCars(16);
        sim.Fill(places[0]);
        std::vector<float> at;
        for (const Car& car : sim.Cars())
            at.insert(at.end(), {car.position.x, car.position.y});
        return at;
    };
    EXPECT_EQ(filled(4), filled(4));
    EXPECT_NE(filled(4), filled(5));
}

// A bus driving the town at 9 m/s, straight on at each junction where it can and round the
// first corner where it cannot, the camera 10 m behind it and 4 m up.
struct DrivingBus {
    // Held by reference, so the map must outlive the bus. `way` is an index into its ways.
    const StreetMap& map;
    int way;
    float along = 0;
    // Filled in by Drive only, so Drive(0) has to be called once before the bus is used.
    BusView bus;

    void Drive(float dt) {
        along += 9 * dt;
        // What is left over carries on to the next way: at 19.9 on a way of 20 m, a step of 0.18 m
        // ends at 0.08 on the next. It is a loop because a way may be shorter than the remainder,
        // and the length is taken off before `way` changes.
        while (along > map.ways[static_cast<size_t>(way)].line.Length()) {
            along -= map.ways[static_cast<size_t>(way)].line.Length();
            const Way& current = map.ways[static_cast<size_t>(way)];
            // Each way the bus reaches must lead on to at least one other. The first is the
            // fallback, kept when none goes straight on.
            way = current.next.front();
            for (int next : current.next) {
                if (map.ways[static_cast<size_t>(next)].turn == TurnSide::Straight)
                    way = next;
            }
        }
        const Polyline& line = map.ways[static_cast<size_t>(way)].line;
        bus.present = true;
        bus.speed = 9;
        bus.body = {line.PointAt(along), line.DirectionAt(along), 6, 1.25f};
    }
    // The viewer keeps the pointer, so the blocks must live as long as it is used. With nullptr no
    // building hides anything and only the cone counts.
    Viewer Camera(const std::vector<SightBlock>* blocks) const {
        Viewer viewer = BehindThe(bus);
        viewer.halfAngle = 70;
        viewer.height = 4;
        viewer.blocks = blocks;
        return viewer;
    }
};

// Once driving, cars keep coming: they appear behind the buildings, on the side streets ahead
// too, never where the camera sees them, and the bus meets them on its way.
TEST(TrafficSim, ADriveKeepsMeetingCarsThatAppearedBehindTheBuildings) {
    const Town& town = TheTown();
    const std::vector<SightBlock> blocks = Zelqor::Scenes::SightBlocksOf(town.data.town.buildings);
    // Drives the same two minutes with the given sight and returns how many cars that appeared on
    // the way later came within 50 m ahead of the bus.
    const auto metAhead = [&](const std::vector<SightBlock>* sight) {
        TrafficSim sim(town.map, Kinds(), 3);
        sim.SetWantedCars(16);
        // The bus at 20 m serves only to find the lane; the drive itself starts at the lane's
        // beginning.
        DrivingBus driving{*town.map, LaneOf(BusOn("A3", "A4", 20)), 0, {}};
        driving.Drive(0);
        sim.Fill(driving.bus);
        // Taken after Fill, so that the cars standing there from the start do not count as having
        // appeared.
        std::vector<bool> wasInUse = sim.InUse();
        // Slots holding a car that appeared while driving, and whether the bus met it yet.
        std::vector<bool> appeared(sim.Cars().size(), false);
        int met = 0;
        for (int step = 0; step < 6000; ++step) {
            // The bus moves first, then the camera, then the traffic: the sim decides with the
            // same view that the check below uses.
            driving.Drive(0.02f);
            const Viewer camera = driving.Camera(sight);
            sim.Step(0.02f, driving.bus, camera);
            const auto& cars = sim.Cars();
            appeared.resize(cars.size(), false);
            wasInUse.resize(cars.size(), false);
            for (size_t i = 0; i < cars.size(); ++i) {
                const float reach = Kinds()[static_cast<size_t>(cars[i].kind)].length * 0.5f;
                if (sim.InUse()[i] && !wasInUse[i]) {
                    // With half the car's length as reach, no part of it may show, not just its
                    // middle. EXPECT and not ASSERT, which cannot be used in a function that
                    // returns a value.
                    EXPECT_FALSE(camera.Sees(cars[i].position, reach))
                        << "appeared in sight, step " << step;
                    appeared[i] = true;
                }
                if (!sim.InUse()[i]) {
                    // The slot may be given to another car later, which must not inherit the mark.
                    appeared[i] = false;
                    continue;
                }
                const Vec2 d = cars[i].position - driving.bus.body.centre;
                const bool ahead = d.Length() < 50 && Dot(d, driving.bus.body.forward) > 0;
                if (appeared[i] && ahead) {
                    ++met;
                    // Clearing the mark counts a car once, however long it stays ahead.
                    appeared[i] = false;
                }
            }
            wasInUse = sim.InUse();
        }
        return met;
    };
    const int behindBuildings = metAhead(&blocks);
    const int outsideTheConeOnly = metAhead(nullptr);
    std::printf("cars met ahead in two minutes: %d (%d when only the cone hid them)\n",
                behindBuildings, outsideTheConeOnly);
    // Demands a clear gain over the cone alone: if 4 cars are met without the buildings, at least
    // 13 must be met with them.
    EXPECT_GE(behindBuildings, 2 * outsideTheConeOnly + 5);
}

// A level that starts at another stop puts the bus down on the street: the car it was put on
// leaves, a car down the lane drives on.
TEST(TrafficSim, ABusPutDownOnACarMakesItLeaveAndNoOther) {
    const Town& town = TheTown();
    const BusView bus = BusOn("A3", "A4", 60);
    const int lane = LaneOf(bus);
    TrafficSim sim(town.map, Kinds(), 1);
    const float busAlong = AlongLane(*town.map, lane, bus.body.centre);
    // The bus reaches 6 m either way from its middle, so a car 3 m ahead is under it, while the
    // rear of the one at 25 m is at 23.1, some 17 m clear of its front.
    const int under = sim.AddCarAt(0, lane, busAlong + 3, 8);
    const int away = sim.AddCarAt(0, lane, busAlong + 25, 8);
    sim.MakeRoomFor(bus);
    EXPECT_FALSE(sim.InUse()[static_cast<size_t>(under)]);
    EXPECT_TRUE(sim.InUse()[static_cast<size_t>(away)]);
}

// A level or Back to start puts the bus down far from where it drove: the town around its new
// place is as full as at a drive's start, and nothing is left where it was.
TEST(TrafficSim, ABusPutDownFarAwayFindsTheStreetsAroundItFilledAgain) {
    const Town& town = TheTown();
    const BusView from = BusOn("B2", "C2", 64);
    const BusView to = BusOn("D4", "D5", 50);
    TrafficSim sim(town.map, Kinds(), 2);
    PedestrianSim people(town.map, 4, 2);
    sim.SetWantedCars(16);
    people.SetWantedPeople(20);
    sim.Fill(from);
    people.Fill(from);
    const Viewer viewer = BehindThe(from);
    for (int step = 0; step < 500; ++step) {
        people.Step(0.02f, sim, from, viewer);
        sim.Step(0.02f, from, viewer);
    }
    // Cars and people are kept by separate sims, so both have to be told that the bus has moved.
    sim.RefillAround(to);
    people.RefillAround(to);
    Footprint bumpers = to.body;
    bumpers.halfLength += 10;
    int cars = 0;
    for (size_t i = 0; i < sim.Cars().size(); ++i) {
        if (!sim.InUse()[i])
            continue;
        ++cars;
        // Together with the full count below this shows that the cars were moved and not just
        // added to: one left in the old streets would be too far away, one lost would be missing.
        EXPECT_LT((sim.Cars()[i].position - to.body.centre).Length(), 170) << "car " << i;
        EXPECT_FALSE(sim.FootprintOf(sim.Cars()[i]).Overlaps(bumpers)) << "car " << i;
    }
    EXPECT_EQ(cars, 16);
    int walkers = 0;
    for (size_t i = 0; i < people.People().size(); ++i) {
        if (!people.InUse()[i])
            continue;
        ++walkers;
        EXPECT_LT((people.People()[i].position - to.body.centre).Length(), 120) << "person " << i;
    }
    EXPECT_EQ(walkers, 20);
}

// People walk on round the corners onto the next street, never over the road, so that they
// keep coming past the zebras.
TEST(Pedestrians, WalkOnRoundTheCornersOfTheBlocks) {
    const Town& town = TheTown();
    const StreetMap& map = *town.map;
    // Never filled or stepped, so the streets stay empty; it is here because the people's step
    // asks for the traffic.
    TrafficSim cars(town.map, Kinds(), 1);
    PedestrianSim people(town.map, 4, 6);
    people.SetWantedPeople(28);
    const BusView bus = BusOn("B2", "C2", 64);
    people.Fill(bus);
    // Sees the whole town, so that nobody comes or goes.
    Viewer everywhere;
    everywhere.near = 1e9f;
    // The pavement on which each person was last seen walking, -1 for none yet. It is not touched
    // while someone rounds a corner, so the old pavement is still known when they walk on.
    std::vector<int> pavementOf;
    int rounded = 0;
    for (int step = 0; step < 3000; ++step) {
        people.Step(0.02f, cars, bus, everywhere);
        const auto& walkers = people.People();
        pavementOf.resize(walkers.size(), -1);
        for (size_t i = 0; i < walkers.size(); ++i) {
            const Person& person = walkers[i];
            if (person.state == Person::State::RoundingACorner) {
                for (const Way& way : map.ways) {
                    // Off the road means more than half a lane's width from the middle of each
                    // lane. Connectors are left out, and naming them first spares measuring the
                    // distance to them.
                    ASSERT_TRUE(way.connector ||
                                DistanceToLine(way.line, person.position) > map.laneWidth * 0.5f)
                        << "person " << i << " on the road at step " << step;
                }
            }
            // A new pavement counts as a corner only while the person has no zebra, so that
            // crossing a street is not taken for one.
            if (person.state == Person::State::Walking && pavementOf[i] >= 0 &&
                pavementOf[i] != person.pavement && person.zebra < 0)
                ++rounded;
            if (person.state == Person::State::Walking)
                pavementOf[i] = person.pavement;
        }
    }
    EXPECT_GE(rounded, 10) << "people walked round corners";
}

// The pavements are filled at once as well, in view too, and nobody stands on the road.
TEST(Pedestrians, AFilledTownHasItsPeopleAtOnceInViewTooAndNobodyOnTheRoad) {
    const Town& town = TheTown();
    const StreetMap& map = *town.map;
    const BusView bus = BusOn("B2", "C2", 64);
    const Viewer viewer = BehindThe(bus);
    PedestrianSim people(town.map, 4, 9);
    people.SetWantedPeople(28);
    people.Fill(bus);
    EXPECT_EQ(std::count(people.InUse().begin(), people.InUse().end(), true), 28);
    int inView = 0;
    for (size_t i = 0; i < people.People().size(); ++i) {
        const Person& person = people.People()[i];
        inView += viewer.Sees(person.position);
        EXPECT_EQ(person.state, Person::State::Walking);
        for (const Way& way : map.ways) {
            if (!way.connector) {
                ASSERT_GT(DistanceToLine(way.line, person.position), map.laneWidth * 0.5f)
                    << "person " << i << " on the road";
            }
        }
    }
    EXPECT_GE(inView, 3) << "people in view from the start";
}

// A car the bus knocks brakes hard to a stand (a bus in its back meets it at the difference of
// their speeds, not as a wall), stands with its hazard lights on, then drives on with them off.
TEST(TrafficSim, AKnockedCarBrakesToAStandWithItsHazardLightsAndLaterDrivesOn) {
    const Town& town = TheTown();
    TrafficSim sim(town.map, Kinds(), 1);
    Viewer away;
    away.near = 1e9f;
    const int lane = LaneOf(BusOn("A3", "A4", 60));
    const int slot = sim.AddCarAt(1, lane, 2, 10);
    // Refers to the sim's own slot and follows the car through the steps, which is why speed and
    // place are copied below. Adding cars in this test could move the slot and leave the reference
    // dangling.
    const Car& car = sim.Cars()[static_cast<size_t>(slot)];
    sim.Step(0.02f, {}, away);
    const float speed = car.speed;
    const float along = car.along;
    EXPECT_TRUE(sim.Knock(slot));
    sim.Step(0.02f, {}, away);
    EXPECT_TRUE(car.hazard);
    // One step of 0.02 s may take off between 0.1 and 0.5 m/s, which means braking at 5 to 25
    // m/s².
    EXPECT_GT(car.speed, speed - 0.5f) << "braking, not stopped dead";
    EXPECT_LT(car.speed, speed - 0.1f);
    for (int step = 0; step < 100; ++step)
        sim.Step(0.02f, {}, away);
    EXPECT_EQ(car.speed, 0);
    // From about 10 m/s, stopping within 4 to 12 m means braking at roughly 12.5 down to 4.2 m/s².
    EXPECT_GT(car.along - along, 4) << "the stopping distance of a hard stop";
    EXPECT_LT(car.along - along, 12);
    // The knock is refused as a new one, yet the wait is measured from here: the car must still
    // stand after 280 steps (5.6 s) and be on its way after 200 more (9.6 s).
    EXPECT_FALSE(sim.Knock(slot)) << "the bus still touching it is the same knock";
    const float stood = car.along;
    for (int step = 0; step < 280; ++step)
        sim.Step(0.02f, {}, away);
    EXPECT_TRUE(car.hazard);
    EXPECT_EQ(car.along, stood) << "stands a while after the last touch";
    for (int step = 0; step < 200; ++step)
        sim.Step(0.02f, {}, away);
    EXPECT_FALSE(car.hazard);
    EXPECT_GT(car.along, stood + 1) << "drove on";
}

TEST(Pedestrians, CrossOnZebrasWhereTheCarsGiveWayAndComeAndGoOutOfSight) {
    const Town& town = TheTown();
    TrafficSim cars(town.map, Kinds(), 3);
    PedestrianSim people(town.map, 4, 4);
    cars.SetWantedCars(26);
    people.SetWantedPeople(28);
    // The bus stands by the central stop, between two zebras.
    const BusView bus = BusOn("B2", "C2", 64);
    Viewer viewer;
    viewer.position = bus.body.centre - bus.body.forward * 10;
    viewer.forward = bus.body.forward;
    int crossings = 0;
    std::vector<bool> wasInUse;
    std::vector<Person::State> wasState;
    for (int step = 0; step < 15000; ++step) {
        // The people move first and their crossings are handed on before the cars move, so a car
        // reacts in the same step to someone who has just set foot on a zebra. The sim knows only
        // the flags it was last given, so this is repeated each step.
        people.Step(0.02f, cars, bus, viewer);
        cars.SetCrossingsInUse(people.CrossingsInUse());
        cars.Step(0.02f, bus, viewer);
        const auto& walkers = people.People();
        wasInUse.resize(walkers.size(), false);
        wasState.resize(walkers.size(), Person::State::Walking);
        for (size_t i = 0; i < walkers.size(); ++i) {
            const bool inUse = people.InUse()[i];
            if (inUse && !wasInUse[i]) {
                ASSERT_FALSE(viewer.Sees(walkers[i].position)) << "appeared in sight";
            }
            if (inUse && walkers[i].state == Person::State::Crossing) {
                // Adds one only on the step where the crossing begins, so a person on the zebra
                // for many steps counts once.
                crossings += wasState[i] != Person::State::Crossing;
                for (size_t c = 0; c < cars.Cars().size(); ++c) {
                    ASSERT_FALSE(cars.InUse()[c] &&
                                 cars.FootprintOf(cars.Cars()[c]).Holds(walkers[i].position, 0.3f))
                        << "a car ran over person " << i << " at step " << step;
                }
            }
            wasInUse[i] = inUse;
            wasState[i] = walkers[i].state;
        }
    }
    EXPECT_GE(crossings, 2) << "people crossed the streets";
    EXPECT_EQ(std::count(wasInUse.begin(), wasInUse.end(), true), 28) << "a steady number";
}

}  // namespace
