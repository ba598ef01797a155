#include "traffic/town_traffic.h"

#include <cmath>
#include <functional>

#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Traffic {

using Engine::Vec2;
using Engine::Vec3;

namespace {

Vec2 Flat(Vec3 v) {
    const Vec2 flat{v.x, v.z};
    const float length = flat.Length();
    return length > 1e-4f ? flat * (1.0f / length) : Vec2{0, 1};
}

// The driving camera's view is wider than its height's angle on a wide screen; this cone holds
// the widest screen the game opens on, with a margin so that nothing pops at its edge.
constexpr float kViewHalfAngle = 70.0f;
// The bus moved farther than this in one step: it was put down somewhere else.
constexpr float kPutDownDistance = 4.0f;

}  // namespace

BusView CurrentBus() {
    BusView bus;
    const auto* vehicle = Engine::Vehicle::PlayerVehicle::Current();
    if (!vehicle)
        return bus;
    const auto& t = vehicle->Object().transform;
    const Vec3 at = t.Position();
    bus.present = true;
    bus.body = {{at.x, at.z},
                Flat(t.Forward()),
                vehicle->handling.size.z * 0.5f,
                vehicle->handling.size.x * 0.5f};
    bus.speed = vehicle->SpeedKmh() / 3.6f;
    return bus;
}

Viewer CurrentViewer(const Engine::World& world) {
    Viewer viewer;
    viewer.halfAngle = kViewHalfAngle;
    if (const Engine::Camera* camera = Engine::Camera::Main(world)) {
        const auto& t = camera->Object().transform;
        viewer.position = {t.Position().x, t.Position().z};
        viewer.height = t.Position().y;
        viewer.forward = Flat(t.Forward());
    }
    return viewer;
}

TrafficDensity TownTraffic::Density() const {
    return forced ? *forced : DensityStored(Engine::PlainKeys::kTraffic.Get());
}

namespace {

// The pools give back the objects of the slots (of cars or people) whose occupant left or
// changed its look, and show the rest where they are.
template <class Occupant, class PlaceFn>
void ShowSlots(const std::vector<Occupant>& occupants, const std::vector<bool>& inUse,
               const std::function<int(const Occupant&)>& lookOf,
               std::vector<std::unique_ptr<Economy::ObjectPool>>& pools,
               std::vector<Engine::Ref<Engine::SceneObject>>& shown, std::vector<int>& shownLook,
               PlaceFn place) {
    shown.resize(occupants.size());
    shownLook.resize(occupants.size(), -1);
    for (size_t slot = 0; slot < occupants.size(); ++slot) {
        const bool present = inUse[slot];
        Engine::SceneObject* object = shown[slot].Get();
        const int look = lookOf(occupants[slot]);
        if (object && (!present || shownLook[slot] != look)) {
            pools[static_cast<size_t>(shownLook[slot])]->ReturnObjectToPool(*object);
            shown[slot] = nullptr;
            object = nullptr;
        }
        if (!present)
            continue;
        if (!object) {
            auto& pool = pools[static_cast<size_t>(look)];
            object = pool ? pool->GetObject() : nullptr;
            if (!object)
                continue;
            shown[slot] = object;
            shownLook[slot] = look;
        }
        place(*object, occupants[slot]);
    }
}

void Pose(Engine::SceneObject& object, Vec2 position, Vec2 forward) {
    object.transform.SetPositionAndRotation(
        {position.x, 0, position.y},
        Engine::Quat::Euler(0, std::atan2(forward.x, forward.y) * Engine::kRadToDeg, 0));
}

}  // namespace

void TownTraffic::Start() {
    run_.sim = std::make_unique<TrafficSim>(map, kinds, seed);
    run_.people =
        std::make_unique<PedestrianSim>(map, static_cast<int>(personTemplates.size()), seed + 1);
    for (const auto& person : personTemplates) {
        run_.personPools.push_back(
            person.Get() ? std::make_unique<Economy::ObjectPool>(*person.Get(), 0, &Object())
                         : nullptr);
    }
    for (const auto& car : carTemplates) {
        run_.pools.push_back(
            car.Get() ? std::make_unique<Economy::ObjectPool>(*car.Get(), 0, &Object()) : nullptr);
    }
}

void TownTraffic::OnPhysicsStep() {
    if (!map || kinds.empty())
        return;
    if (!run_.sim)
        Start();
    const BusView bus = CurrentBus();
    Viewer viewer = CurrentViewer(GetWorld());
    viewer.blocks = &sightBlocks;
    const float dt = Time().fixedDeltaTime;
    run_.sim->SetWantedCars(CarsFor(Density()));
    run_.sim->SwitchLights(Density() != TrafficDensity::Off);
    run_.people->SetWantedPeople(personTemplates.empty() ? 0 : PeopleFor(Density()));
    FillWhereTheDriveStarts(bus);
    if (!personTemplates.empty()) {
        run_.people->Step(dt, *run_.sim, bus, viewer);
        run_.sim->SetCrossingsInUse(run_.people->CrossingsInUse());
        ShowPeople();
    }
    run_.sim->Step(dt, bus, viewer);
    WatchTouches(bus);
    ShowCars();
}

// The drive starts under the loading screen: the street is full before anybody sees it. A level
// that puts the bus down at another stop (across the street, or elsewhere) moves away the cars
// it was put on and fills the street around its new place the same way; the traffic near it
// drives on.
void TownTraffic::FillWhereTheDriveStarts(const BusView& bus) {
    if (!bus.present)
        return;
    const bool putDown = (bus.body.centre - run_.lastBus).Length() > kPutDownDistance;
    run_.lastBus = bus.body.centre;
    if (!run_.filled) {
        run_.sim->Fill(bus);
        run_.people->Fill(bus);
        run_.filled = true;
    } else if (putDown) {
        run_.sim->RefillAround(bus);
        run_.people->RefillAround(bus);
    }
}

void TownTraffic::WatchTouches(const BusView& bus) {
    const TrafficSim& sim = *run_.sim;
    run_.touching.resize(sim.Cars().size(), false);
    for (size_t slot = 0; slot < sim.Cars().size(); ++slot) {
        const bool touches = bus.present && sim.InUse()[slot] &&
                             sim.FootprintOf(sim.Cars()[slot]).Overlaps(bus.body);
        if (touches && !run_.touching[slot] && run_.sim->Knock(static_cast<int>(slot)))
            ++run_.collisions;
        run_.touching[slot] = touches;
    }
}

// Each car in the simulation shows through an object of its kind's pool.
void TownTraffic::ShowCars() {
    ShowSlots<Car>(
        run_.sim->Cars(), run_.sim->InUse(), [](const Car& car) { return car.kind; }, run_.pools,
        run_.shown, run_.shownKind,
        [](Engine::SceneObject& object, const Car& car) {
            Pose(object, car.position, car.forward);
        });
}

void TownTraffic::ShowPeople() {
    ShowSlots<Person>(
        run_.people->People(), run_.people->InUse(), [](const Person& p) { return p.look; },
        run_.personPools, run_.shownPeople, run_.shownLook,
        [](Engine::SceneObject& object, const Person& p) { Pose(object, p.position, p.forward); });
}

void TownTraffic::OnFrame() {
    const TrafficSim* sim = run_.sim.get();
    if (!sim)
        return;
    if (GetWorld().Input().GetKeyDown(Engine::Key::B))
        Horn();
    for (size_t slot = 0; slot < run_.shown.size(); ++slot) {
        Engine::SceneObject* object = run_.shown[slot].Get();
        if (!object || !sim->InUse()[slot])
            continue;
        if (auto* lamps = object->GetComponent<CarLamps>()) {
            const Car& car = sim->Cars()[slot];
            lamps->Show(car.braking || car.speed < 0.1f, car.indicator, car.hazard, sim->Time());
        }
    }
    for (const auto& head : signalHeads) {
        if (SignalHead* shown = head.Get()) {
            shown->Show(sim->LightsOn() ? std::optional(sim->SignalOf(shown->lane)) : std::nullopt);
        }
    }
}

Leader TownTraffic::ClearAheadOfBus(const std::vector<Vec2>& path) const {
    return run_.sim ? run_.sim->ClearAhead(path, CurrentBus()) : Leader{};
}

void TownTraffic::Horn() {
    if (run_.sim)
        run_.sim->Horn(CurrentBus());
}

}  // namespace Zelqor::Traffic
