/*
 * Turns a stored index or a name into a density, and a density into the numbers of cars and people
 * to keep around the bus.
 */
#include "traffic/traffic_density.h"

#include <array>

namespace Zelqor::Traffic {

namespace {

// All three tables go in the order of the enum's values, which are the index: Busy, 3, gives 26
// cars and 28 people.
constexpr std::array<std::string_view, 4> kNames = {"off", "light", "normal", "busy"};
constexpr std::array<int, 4> kCars = {0, 8, 16, 26};
constexpr std::array<int, 4> kPeople = {0, 10, 18, 28};

}  // namespace

int CarsFor(TrafficDensity density) {
    return kCars[static_cast<size_t>(density)];
}

int PeopleFor(TrafficDensity density) {
    return kPeople[static_cast<size_t>(density)];
}

std::optional<TrafficDensity> DensityNamed(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name)
            return static_cast<TrafficDensity>(i);
    }
    return std::nullopt;
}

TrafficDensity DensityStored(int index) {
    return index >= 0 && index < static_cast<int>(kNames.size())
               ? static_cast<TrafficDensity>(index)
               : TrafficDensity::Normal;
}

}  // namespace Zelqor::Traffic
