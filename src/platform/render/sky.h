// The sky behind the town: a gradient from the horizon up to the zenith, the sun's disc where the
// scene's sun shines from, and a layer of soft clouds. A camera that clears to the sky draws it
// behind everything it sees, and its fog fades into the horizon's colour, so that the far streets
// melt into the sky instead of into a colour of their own. The runtime uses the first one that is
// enabled on an active object.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace Engine {

class Sky : public ComponentOf<Sky, Component> {
  public:
    Color zenithColor = Color::FromBytes(74, 128, 204);
    Color horizonColor = Color::FromBytes(186, 212, 232);
    // The sun's disc and the glow around it; black hides them (a sky at night).
    Color sunColor = Color::FromBytes(255, 246, 220);
    Color cloudColor = Color::FromBytes(250, 250, 252);
    // Share of the sky the clouds cover, 0 to 1.
    float cloudCover = 0.35f;
};

}  // namespace Engine
