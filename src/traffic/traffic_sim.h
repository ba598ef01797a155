// The town's cars, stepped as a simulation of their own on the street map. Each step:
//   1. cars too far from the bus, or stuck too long, leave where the player cannot see them;
//   2. new cars appear, out of sight (hidden behind the buildings too, so that cars keep coming
//      from the side streets ahead), until the wanted number drive around the bus (only when a
//      drive starts, or the bus is put down somewhere else, are they placed all at once, in view
//      too);
//   3. each car looks ahead along its way for what it must stop behind: a car, the bus, a zebra
//      with people on it, a stop line it may not pass (red, or a junction it must give way at),
//      a bus bay's stretch it may not stop in;
//   4. each car follows that with the intelligent driver model, indicates before it turns and
//      moves along its way, onto the next at the way's end.
// The same seed, map and inputs give the same cars step for step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "traffic/car_following.h"
#include "traffic/signal_plan.h"
#include "traffic/street_map.h"

namespace Zelqor::Traffic {

struct CarKind {
    float length = 4.2f;
    float width = 1.8f;
    DriverStyle style;
};

// A body on the ground: centre, unit forward, half length and half width.
struct Footprint {
    Engine::Vec2 centre;
    Engine::Vec2 forward{0, 1};
    float halfLength = 0;
    float halfWidth = 0;
    // Whether the point lies within the footprint widened by margin on every side.
    bool Holds(Engine::Vec2 point, float margin) const;
    bool Overlaps(const Footprint& other) const;
};

// The player's bus as the traffic sees it.
struct BusView {
    bool present = false;
    Footprint body;
    float speed = 0;  // m/s along its forward
};

// A building as the traffic's sight knows it: its footprint and how tall it stands.
struct SightBlock {
    Footprint base;
    float height = 0;
};

// Where the player looks from: nothing appears or leaves within `near` metres of it, nor
// inside the view's cone (half angle in degrees) where the buildings do not hide it, unless
// farther than `far`.
struct Viewer {
    Engine::Vec2 position;
    Engine::Vec2 forward{0, 1};
    // The eye over the ground, m.
    float height = 3;
    float halfAngle = 60;
    float near = 45;
    float far = 260;
    // What stands between the eye and the streets; none when empty.
    const std::vector<SightBlock>* blocks = nullptr;
    // Whether any part of a thing within reach metres of point (along either axis) shows.
    bool Sees(Engine::Vec2 point, float reach = 0) const;

  private:
    bool HiddenBehindABuilding(Engine::Vec2 point) const;
};

struct Car {
    int kind = 0;
    int way = 0;
    float along = 0;
    float speed = 0;
    // The way after this one (on a lane: the connector chosen at its end).
    int nextWay = -1;
    TurnSide indicator = TurnSide::Straight;
    bool braking = false;
    // Knocked by the bus: its hazard lights go on and it brakes hard to a stand, stands a while,
    // then drives on with them off.
    bool hazard = false;
    float knockedAt = 0;
    // Holds the junction ahead: it may cross and no conflicting car may.
    bool cleared = false;
    float waiting = 0;   // s stood still
    float arrived = -1;  // when it reached the stop line it waits at, for giving way in turn
    // Let go by the horn: ignores a give-way wait it has no reason for, once.
    bool urged = false;
    Engine::Vec2 position;
    Engine::Vec2 forward{0, 1};
};

struct TrafficTuning {
    // Cars live within this distance of the bus and appear at least spawnNear from it; behind
    // the bus, which drives away from them, only within behindRadius, so that the cars it leaves
    // behind make room for new ones ahead.
    float radius = 170;
    float behindRadius = 110;
    float spawnNear = 70;
    // s a car may stand still before it leaves (once out of sight).
    float stuckSeconds = 45;
    SignalTiming lights;
    float lookAhead = 70;
};

class TrafficSim {
  public:
    TrafficSim(std::shared_ptr<const StreetMap> map, std::vector<CarKind> kinds, uint64_t seed,
               TrafficTuning tuning = {});

    // How many cars to keep around the bus.
    void SetWantedCars(int count) { wanted_ = count; }
    // Lights switched off (no traffic to run) show nothing and stop nobody.
    void SwitchLights(bool on) { lightsOn_ = on; }
    bool LightsOn() const { return lightsOn_; }
    int WantedCars() const { return wanted_; }
    // People on or stepping onto each zebra (by index in the map).
    void SetCrossingsInUse(std::vector<bool> inUse) { crossingsInUse_ = std::move(inUse); }

    void Step(float dt, const BusView& bus, const Viewer& viewer);
    // The lanes around the bus filled to the wanted number at once, wherever the player looks:
    // for the start of a drive, while the street is not yet shown. No car is placed on another,
    // near the bus, in a junction, on a zebra or beside a bus bay.
    void Fill(const BusView& bus);
    // The bus was put down somewhere else (a level starting at another stop): the cars it was
    // put on, or just before or behind, leave, as no driver could have stopped for it.
    void MakeRoomFor(const BusView& bus);
    // The bus was put down somewhere else, perhaps far away: room is made for it, the cars too
    // far from its new place leave and the lanes around it are filled again as at a drive's
    // start, under the cut to the new place.
    void RefillAround(const BusView& bus);
    // A car of kind on a lane, along metres from its start, at speed: a placed car rather than
    // one appearing out of sight. Its slot.
    int AddCarAt(int kind, int lane, float along, float speed);

    // Slots: a slot that is not in use holds no car.
    const std::vector<Car>& Cars() const { return cars_; }
    const std::vector<bool>& InUse() const { return inUse_; }
    const std::vector<CarKind>& Kinds() const { return kinds_; }
    const StreetMap& Map() const { return *map_; }
    float Time() const { return time_; }
    Footprint FootprintOf(const Car& car) const;

    // What a lane's light shows (green where a junction has none or its lights are off).
    Signal SignalOf(int lane) const;
    // The horn: the car just ahead of the bus that stands without cause goes on.
    void Horn(const BusView& bus);
    // The bus touched the car in slot: it stops with its hazard lights on. False when it was
    // already standing knocked (the touch is part of the knock it took), which only restarts its
    // wait.
    bool Knock(int slot);

    // For the bus's driver: metres along the path (points on the ground ahead of the bus's
    // front, in order) to the first thing it must stop before; the speed of that thing.
    Leader ClearAhead(const std::vector<Engine::Vec2>& path, const BusView& bus) const;

  private:
    void RemoveLeavers(const BusView& bus, const Viewer& viewer);
    void AddCars(const BusView& bus, const Viewer& viewer);
    // A slot that holds no car, made when every one does.
    int FreeSlot();
    bool TryPlaceCar(int slot, const BusView& bus, const Viewer& viewer);
    // A random car on a lane, clear of the lane's ends and of the other cars, within the radius
    // around centre and at least nearest metres from it; false when the draw missed.
    bool TryLaneCar(int slot, Engine::Vec2 centre, float nearest,
                    const std::function<bool(const Car&)>& allowed);
    // Too far from the bus to stay: beyond the radius (with room to spare), or left behind.
    bool TooFar(const Car& car, const BusView& bus, float spare) const;
    bool ClearOfTheStreetFurniture(const Car& car) const;
    // How far a car's body reaches from its centre, for the player's sight.
    float ReachOf(const Car& car) const;
    // The bus's body with room to move off before and behind it.
    static Footprint RoomAround(const BusView& bus);
    // A new car into slot, its next way chosen.
    void PutCar(int slot, int kind, int way, float along, float speed);
    void ChooseNext(Car& car);
    Leader LeaderOf(int slot, const BusView& bus);
    Leader FirstBodyAhead(int slot, const BusView& bus) const;
    Leader StopLineAhead(int slot, const BusView& bus);
    Leader CrossingAhead(const Car& car) const;
    bool MayEnter(int slot, const BusView& bus) const;
    // Whether a driver distance metres before the lane's stop line at speed must stop there:
    // red, amber it can still stop for, or a junction with cars in it.
    bool MustStopAtLine(int lane, float speed, float distance) const;
    // Red, or amber that a driver distance metres before the line at speed can stop for.
    bool LightStops(int lane, float speed, float distance) const;
    bool JunctionBusy(int junction, int exceptLane) const;
    void WatchBusAtLine(const BusView& bus);
    void KeepBaysClear(const Car& car, Leader& leader) const;
    void Move(Car& car, float dt, const Leader& leader);
    bool StandsKnocked(const Car& car) const;
    void Place(Car& car) const;
    float Offset(int junction) const;

    std::shared_ptr<const StreetMap> map_;
    std::vector<CarKind> kinds_;
    TrafficTuning tuning_;
    Engine::Random random_;
    std::vector<Car> cars_;
    std::vector<bool> inUse_;
    std::vector<bool> crossingsInUse_;
    std::vector<float> offsets_;
    // The junction the bus waits at (on which lane, since when): cars that came later wait.
    int busWaitsAt_ = -1;
    int busLane_ = -1;
    float busWaitingSince_ = 0;
    int wanted_ = 0;
    bool lightsOn_ = true;
    float time_ = 0;
};

}  // namespace Zelqor::Traffic
