#include "traffic/signal_plan.h"

#include <cmath>

namespace Zelqor::Traffic {

Signal SignalAt(const SignalTiming& timing, float seconds, int axis) {
    const float half = timing.green + timing.amber + timing.allRed;
    float into = std::fmod(seconds, timing.Cycle());
    if (into < 0)
        into += timing.Cycle();
    // Axis 0 has the first half of the cycle, axis 1 the second.
    into -= axis == 0 ? 0 : half;
    if (into < 0)
        into += timing.Cycle();
    if (into < timing.green)
        return Signal::Green;
    if (into < timing.green + timing.amber)
        return Signal::Amber;
    return Signal::Red;
}

}  // namespace Zelqor::Traffic
