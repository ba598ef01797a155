/*
 * Keeps one process-wide list of vehicles, newest last, and finds the player's by walking it from
 * the end past those that are gone or switched off. Switching on goes through Set, so either way a
 * vehicle moves to the end.
 */
#include <algorithm>
#include <vector>

#include "platform/vehicle/vehicle_controller.h"

namespace Engine::Vehicle {
namespace {

// Candidates in the order they became the player vehicle; the last one still on is current.
struct Registry {
    std::vector<Ref<VehicleController>> candidates;
    // True after Set(nullptr): Current then gives null whatever the list holds, until a vehicle is
    // next set or switched on.
    bool none = false;

    void Drop(const VehicleController* vehicle) {
        std::erase_if(candidates, [vehicle](const Ref<VehicleController>& ref) {
            return !ref || ref.Get() == vehicle;
        });
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

VehicleController* PlayerVehicle::Current() {
    Registry& registry = TheRegistry();
    if (registry.none)
        return nullptr;
    for (auto it = registry.candidates.rbegin(); it != registry.candidates.rend(); ++it) {
        if (VehicleController* vehicle = it->Get(); vehicle && vehicle->IsActiveAndEnabled())
            return vehicle;
    }
    return nullptr;
}

void PlayerVehicle::Set(VehicleController* vehicle) {
    Registry& registry = TheRegistry();
    registry.none = vehicle == nullptr;
    if (!vehicle)
        return;
    // Dropping first keeps one entry per vehicle: with A, B listed, setting A gives B, A, and B
    // takes over again once A goes off.
    registry.Drop(vehicle);
    registry.candidates.emplace_back(vehicle);
}

void PlayerVehicle::SwitchedOn(VehicleController& vehicle) {
    Set(&vehicle);
}

void PlayerVehicle::SwitchedOff(VehicleController& vehicle) {
    TheRegistry().Drop(&vehicle);
}

}  // namespace Engine::Vehicle
