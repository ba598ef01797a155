// The people on the pavements. Each step:
//   1. people far from the bus leave, and new ones appear, out of the player's sight (only when a
//      drive starts, before anybody looks, does Fill place them all at once, in view too);
//   2. each walks along its pavement, turning back at the corners; at a zebra it may decide to
//      cross, and waits at the kerb until every car coming either way can still stop before the
//      zebra and nothing stands on it;
//   3. crossing, it walks straight over to the pavement across, and the zebra counts as in use,
//      so that the cars (and the autopilot) give way, until it is on the far side.
// The same seed and inputs give the same people.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "traffic/traffic_sim.h"

namespace Zelqor::Traffic {

struct Person {
    enum class State { Walking, Waiting, Crossing };
    State state = State::Walking;
    int look = 0;
    int pavement = 0;
    float along = 0;
    float heading = 1;  // +1 along the pavement's line, -1 against it
    float speed = 1.3f;
    // Crossing: which zebra, from where to where, and how far over (0 to 1).
    int zebra = -1;
    int to = 0;
    float toAlong = 0;
    float over = 0;
    // The zebra just crossed or passed by, not to be crossed again at once.
    int lastZebra = -1;
    float waited = 0;
    Engine::Vec2 position;
    Engine::Vec2 forward{0, 1};
};

class PedestrianSim {
  public:
    PedestrianSim(std::shared_ptr<const StreetMap> map, int looks, uint64_t seed);

    void SetWantedPeople(int count) { wanted_ = count; }
    void Step(float dt, const TrafficSim& cars, const BusView& bus, const Viewer& viewer);
    // The pavements around the bus filled to the wanted number at once, wherever the player
    // looks: for the start of a drive, while the street is not yet shown.
    void Fill(const BusView& bus);

    const std::vector<Person>& People() const { return people_; }
    const std::vector<bool>& InUse() const { return inUse_; }
    // People on each zebra, by its index in the map.
    const std::vector<bool>& CrossingsInUse() const { return crossingsInUse_; }

  private:
    void RemoveLeavers(Engine::Vec2 centre, const Viewer& viewer);
    void AddPeople(Engine::Vec2 centre, const Viewer& viewer);
    // A random walker on a pavement; placed (true) when it is within the radius around centre,
    // at least nearest metres from it, and allowed.
    bool TryPerson(Engine::Vec2 centre, float nearest,
                   const std::function<bool(const Person&)>& allowed);
    void Walk(Person& person, float dt, const TrafficSim& cars, const BusView& bus);
    void Cross(Person& person, float dt);
    bool SafeToCross(int zebra, const TrafficSim& cars, const BusView& bus) const;
    void Place(Person& person) const;

    std::shared_ptr<const StreetMap> map_;
    int looks_ = 1;
    Engine::Random random_;
    std::vector<Person> people_;
    std::vector<bool> inUse_;
    std::vector<bool> crossingsInUse_;
    int wanted_ = 0;
};

}  // namespace Zelqor::Traffic
