// The town's traffic in the driving scene: runs the cars' simulation every physics step around
// the player's bus, out of the driving camera's sight where cars come and go, shows each car
// through an object taken from its kind's pool, lights the traffic lights, walks the people on
// the pavements and over the zebras (the cars give way to them), and tells when the bus touches a
// car (the car stops with its hazard lights on).
//
// How many cars drive is the "Traffic" setting, read every frame, or the run's own choice
// (forced) when the command line gave one. With the traffic off the lights are off too: the
// streets are as quiet as before the town had traffic.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "economy/object_pool.h"
#include "platform/core/component.h"
#include "platform/core/not_cloned.h"
#include "platform/core/ref.h"
#include "traffic/car_lamps.h"
#include "traffic/pedestrians.h"
#include "traffic/traffic_density.h"
#include "traffic/traffic_sim.h"

namespace Zelqor::Traffic {

class TownTraffic : public Engine::ComponentOf<TownTraffic, Engine::Behaviour> {
  public:
    std::shared_ptr<const StreetMap> map;
    std::vector<CarKind> kinds;
    // One switched-off template per kind, with a CarLamps.
    std::vector<Engine::Ref<Engine::SceneObject>> carTemplates;
    std::vector<Engine::Ref<SignalHead>> signalHeads;
    // One switched-off template per look of the people on the pavements.
    std::vector<Engine::Ref<Engine::SceneObject>> personTemplates;
    // The buildings, which hide the side streets: cars and people may appear and leave behind
    // them, ahead of the bus too.
    std::vector<SightBlock> sightBlocks;
    uint64_t seed = 1;
    std::optional<TrafficDensity> forced;

    TrafficDensity Density() const;
    // None before the first step.
    const TrafficSim* Sim() const { return run_.sim.get(); }
    TrafficSim* Sim() { return run_.sim.get(); }
    const PedestrianSim* People() const { return run_.people.get(); }
    // Times the bus touched a car.
    int Collisions() const { return run_.collisions; }
    // The first thing ahead of the bus along path that it must stop before (see TrafficSim).
    Leader ClearAheadOfBus(const std::vector<Engine::Vec2>& path) const;
    // The bus's horn sounded.
    void Horn();

    void OnPhysicsStep() override;
    void OnFrame() override;

  private:
    void Start();
    void FillWhereTheDriveStarts(const BusView& bus);
    void ShowCars();
    void ShowPeople();
    void WatchTouches(const BusView& bus);

    struct Running {
        std::unique_ptr<TrafficSim> sim;
        std::vector<std::unique_ptr<Economy::ObjectPool>> pools;
        // What shows the car in each slot of the simulation, and its kind.
        std::vector<Engine::Ref<Engine::SceneObject>> shown;
        std::vector<int> shownKind;
        std::vector<bool> touching;
        std::unique_ptr<PedestrianSim> people;
        std::vector<std::unique_ptr<Economy::ObjectPool>> personPools;
        std::vector<Engine::Ref<Engine::SceneObject>> shownPeople;
        std::vector<int> shownLook;
        int collisions = 0;
        // The lanes and pavements around the bus were filled when the drive started (and are
        // again when the bus is put down somewhere else); where the bus was at the last step.
        bool filled = false;
        Engine::Vec2 lastBus;
    };
    Engine::NotCloned<Running> run_;
};

// The player's bus and the driving camera, as the traffic sees them.
BusView CurrentBus();
Viewer CurrentViewer(const Engine::World& world);

}  // namespace Zelqor::Traffic
