// A building's look, made of its district's colours: a plinth, one block or a lower block with a
// set-back top, a flat roof with its parapet and roof boxes or a pitched roof, windows with
// frames and sills on every floor, and on the side facing the street an entrance or, on the
// high streets, a shop front with its awning and sign. Only its look: the collider is the town
// builder's.
#pragma once

#include <cstdint>

#include "scenes/kit/data/game_data.h"
#include "scenes/kit/town/town_areas.h"

namespace Zelqor::Scenes {

struct BuildingFront {
    // Which side looks at the nearest street: 0 the local +z face, 1 +x, 2 -z, 3 -x.
    int side = 0;
    // On a high street and close enough to it for a shop front.
    bool shop = false;
    // Which sides look at a street nearby and so get windows.
    bool streetSides[4] = {true, true, true, true};
};

void BuildBuildingLook(TownAreas& areas, const Building& building, uint32_t index,
                       const BuildingFront& front);

}  // namespace Zelqor::Scenes
