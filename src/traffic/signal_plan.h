// The cycle of a junction's traffic lights: the lanes along one axis get green, then amber, then
// every lane red for a moment to let the junction clear, and the same for the other axis. Each
// junction starts its cycle at its own offset, so that the town's lights do not all change at
// once.
#pragma once

namespace Zelqor::Traffic {

enum class Signal { Green, Amber, Red };

struct SignalTiming {
    float green = 14;
    float amber = 3;
    float allRed = 2;
    float Cycle() const { return 2 * (green + amber + allRed); }
};

// What lanes along axis (0 or 1) are shown at time seconds into the junction's cycle.
Signal SignalAt(const SignalTiming& timing, float seconds, int axis);

}  // namespace Zelqor::Traffic
