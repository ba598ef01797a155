// A way for the autopilot where there are no roads (test scenes, open ground): the shortest
// forward drive from a place and heading to the start of a straight run into a stop's bay,
// arriving facing the way the bay faces, on circles of turnRadius joined by a straight line;
// then the run. Nothing in the way is looked at.
#pragma once

#include "autopilot/autopilot.h"

namespace Zelqor::Autopilot {

// turnRadius should be well above the vehicle's tightest turn, so that it can keep to the line.
Autopilot::Planner OpenGroundPlanner(float turnRadius, float run = 20.0f);

}  // namespace Zelqor::Autopilot
