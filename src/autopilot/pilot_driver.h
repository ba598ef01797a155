// How the autopilot works the controls to follow a driving line: pure pursuit for the wheel
// (aim the rear axle at a point some metres ahead on the line), a speed that it can brake down
// from in time for every bend ahead and, when asked, for a stop at the line's end, and the
// handbrake to hold the bus once it is there; and it keeps its gap to what it must stop behind.
// It only fills the driving input's axes.
//
// It can also back along a line (out of a bay, to try again): the same circle through the rear
// axle and the point aimed at serves both ways; the brake pedal drives in reverse, so it slows
// with the handbrake.
#pragma once

#include "autopilot/driving_line.h"
#include "platform/core/math.h"

namespace Zelqor::Autopilot {

struct PilotVehicle {
    Engine::Vec2 position;  // the centre of the body on the ground
    Engine::Vec2 forward;   // unit
    float speed = 0;        // m/s along forward, negative backwards
    float length = 12;
    float maxSteerDegrees = 30;
};

struct PilotControls {
    float throttle = 0;
    float brake = 0;
    float steer = 0;  // -1 left to 1 right
    float handbrake = 0;
    // Stopped at the line's end.
    bool arrived = false;
};

// The nearest thing ahead on the line the bus must stop behind (a car, a red light, people on
// a zebra): metres from the bus's front, and how fast it moves along the line.
struct PilotObstacle {
    float distance = 1e9f;
    float speed = 0;
};

struct PilotTuning {
    float cruiseSpeed = 11.0f;     // m/s, about 40 km/h: a town bus
    float lateralAccel = 1.6f;     // m/s² allowed in a bend
    float brakingAccel = 1.4f;     // m/s² planned when slowing for a bend or the stop
    float creepSpeed = 0.8f;       // m/s for the last metre into the bay
    float stopTolerance = 0.2f;    // m from the end counts as there
    float reverseSpeed = 2.0f;     // m/s when backing
    float obstacleGap = 3.0f;      // m left before an obstacle when stopped behind it
    float obstacleBraking = 2.0f;  // m/s² planned when slowing for one
};

// progress: how far along the line the vehicle is; carried from step to step.
PilotControls DriveAlong(const DrivingLine& line, float& progress, const PilotVehicle& vehicle,
                         bool stopAtEnd, const PilotObstacle& obstacle = {},
                         const PilotTuning& tuning = {});
// Backs along the line to a stop at its end.
PilotControls BackAlong(const DrivingLine& line, float& progress, const PilotVehicle& vehicle,
                        const PilotTuning& tuning = {});

}  // namespace Zelqor::Autopilot
