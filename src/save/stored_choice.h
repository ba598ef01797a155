// What the stored data says was chosen, read against what a scene has. Older stored data may
// name a level or a vehicle that the scene does not have: beyond its list the last one takes the
// place, below it the first.
#pragma once

#include <cstddef>

namespace Zelqor::Save {

// The index of a list of count entries (at least one) that stands for the stored one.
int IndexInList(int stored, size_t count);

// The vehicle the player chose in the garage, among the count vehicles of the scene. The garage
// opens on it again, the stops lay their bays out for it and the controller spawns it, so all
// of them read it here.
int ChosenVehicle(size_t count);

}  // namespace Zelqor::Save
