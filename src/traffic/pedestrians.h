// The people on the pavements. Each step:
//   1. people far from the bus leave, and new ones appear, out of the player's sight (hidden
//      behind the buildings too; only when a drive starts, or the bus is put down somewhere
//      else, are they placed all at once, in view too);
//   2. each walks along its pavement; at a corner it walks on round it onto the pavement of the
//      street round the corner (or turns back where none meets it there); at a zebra it may
//      decide to cross, and waits at the kerb until every car coming either way can still stop
//      before the zebra and nothing stands on it;
//   3. crossing, it walks straight over to the pavement across, and the zebra counts as in use,
//      so that the cars (and the autopilot) give way, until it is on the far side.
// The same seed and inputs give the same people.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "traffic/traffic_sim.h"

namespace Zelqor::Traffic {

struct Person {
    enum class State { Walking, Waiting, Crossing, RoundingACorner };
    State state = State::Walking;
    int look = 0;
    int pavement = 0;
    float along = 0;
    float heading = 1;  // +1 along the pavement's line, -1 against it
    float speed = 1.3f;
    // Crossing (or rounding a corner, with no zebra): which zebra, from where to where, and how
    // far over (0 to 1).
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
    // The bus was put down somewhere else: the people too far from its new place leave and the
    // pavements around it are filled again.
    void RefillAround(const BusView& bus);

    const std::vector<Person>& People() const { return people_; }
    const std::vector<bool>& InUse() const { return inUse_; }
    // People on each zebra, by its index in the map.
    const std::vector<bool>& CrossingsInUse() const { return crossingsInUse_; }

  private:
    // Too far from the bus (or without one, from the eye) to stay: beyond the radius with room
    // to spare, or left behind.
    static bool TooFar(const Person& person, const BusView& bus, const Viewer& viewer, float spare);
    void RemoveLeavers(const BusView& bus, const Viewer& viewer);
    void AddPeople(const BusView& bus, const Viewer& viewer);
    // A random walker on a pavement; placed (true) when it is within the radius around centre,
    // at least nearest metres from it, and allowed.
    bool TryPerson(Engine::Vec2 centre, float nearest,
                   const std::function<bool(const Person&)>& allowed);
    void Walk(Person& person, float dt, const TrafficSim& cars, const BusView& bus);
    // At the end of its pavement: round the corner onto the next, or back.
    void ReachTheCorner(Person& person, bool atStart);
    // Over a zebra, or round a corner: straight on to the far pavement.
    void WalkStraightOver(Person& person, float dt);
    bool SafeToCross(int zebra, const TrafficSim& cars, const BusView& bus) const;
    void Place(Person& person) const;

    std::shared_ptr<const StreetMap> map_;
    int looks_ = 1;
    Engine::Random random_;
    std::vector<Person> people_;
    std::vector<bool> inUse_;
    std::vector<bool> crossingsInUse_;
    // For each pavement's start and end: the pavement that meets it round the block's corner
    // (-1 where none does), and whether at that one's start.
    struct Corner {
        int pavement = -1;
        bool atStart = true;
    };
    using Corners = std::vector<std::array<Corner, 2>>;
    static Corners CornersOf(const StreetMap& map);
    Corners corners_;
    int wanted_ = 0;
};

}  // namespace Zelqor::Traffic
