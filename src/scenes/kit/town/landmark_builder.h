// The landmarks' looks, in the town's low-poly style and merged into their area's batches like
// every building: the station (a long hall under a green roof, a glazed gable over the entrance,
// a canopy along its front and a clock tower at one end), the town hall (three floors under red
// tiles, a columned portico up a flight of steps and a clock tower with a flag), and the park's
// plaza (paths, benches, flower beds and lamps round a fountain of two bowls). Each reads from
// the driver's seat by its tower or its fountain, and from above, on the map, by its roof or its
// round plaza. Only their looks: the boxes returned are what the town builder makes solid.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "scenes/kit/data/game_data.h"
#include "scenes/kit/town/town_areas.h"

namespace Zelqor::Scenes {

struct SolidBox {
    Engine::Vec3 centre;
    Engine::Vec3 size;
    float yaw = 0;
};

// Returns the boxes that stand in the way of a vehicle or a person.
std::vector<SolidBox> BuildLandmarkLook(TownAreas& areas, const Landmark& landmark);

}  // namespace Zelqor::Scenes
