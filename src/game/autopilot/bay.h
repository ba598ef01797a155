// Where a stop's bay lies, read from the stop's parking volumes: a vehicle is parked when its
// "Back" marker is in the back volume and its "Front" marker in the front volume, so the bay's
// centre is midway between those two volumes and its front faces from the back one to the front
// one. A stop without them is taken at its own position and heading.
#pragma once

#include "game/autopilot/course.h"
#include "game/autopilot/way_finder.h"

namespace Zelqor::Game {

class BusStop;

struct Bay {
    Engine::Vec2 centre;
    Engine::Vec2 forward{0, 1};

    static Bay Of(const BusStop& stop);

    // How far a point lies ahead of the centre along the bay, and to its right.
    float Along(Engine::Vec2 point) const { return Dot(point - centre, forward); }
    float Sideways(Engine::Vec2 point) const { return Dot(point - centre, RightOf(forward)); }
    Engine::Vec2 OnLine(float along) const { return centre + forward * along; }
    float Yaw() const { return HeadingDegrees(forward); }
};

}  // namespace Zelqor::Game
