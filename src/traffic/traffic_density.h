// How much traffic the town has: the "Traffic" setting, stored as its index.
#pragma once

#include <optional>
#include <string_view>

namespace Zelqor::Traffic {

enum class TrafficDensity { Off = 0, Light = 1, Normal = 2, Busy = 3 };

// Cars kept around the bus.
int CarsFor(TrafficDensity density);
// People on the pavements around the bus.
int PeopleFor(TrafficDensity density);
// "off", "light", "normal", "busy"; none for anything else.
std::optional<TrafficDensity> DensityNamed(std::string_view name);
// A stored index, any out of range read as the default.
TrafficDensity DensityStored(int index);

}  // namespace Zelqor::Traffic
