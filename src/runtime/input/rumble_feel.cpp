/*
 * Turns each step's contact into at most one rumble request: a hit is felt when contact begins,
 * and the stronger of it and the game's own request is returned.
 */
#include "runtime/input/rumble_feel.h"

#include <algorithm>

namespace Engine::Runtime {

std::optional<RumbleRequest> RumbleFeel::Update(float bump, bool damaging, RumbleRequest asked) {
    RumbleRequest felt = asked;
    const bool begins = !inContact_ && (bump >= kBumpSpeedChange || damaging);
    // Half the threshold to let go, so that a contact that flickers counts once.
    inContact_ = bump >= kBumpSpeedChange * 0.5f || damaging;
    if (begins) {
        // A bump of 0.5 gives 0.35 * 0.5 / 0.25 = 0.7; the cap of 0.9 is reached at about 0.64.
        const RumbleRequest hit =
            damaging ? RumbleRequest{kCollisionStrength, kCollisionSeconds}
                     : RumbleRequest{
                           std::min(kCollisionStrength, kKerbStrength * bump / kBumpSpeedChange),
                           kKerbSeconds};
        if (hit.strength > felt.strength)
            felt = hit;
    }
    if (felt.strength <= 0 || felt.seconds <= 0)
        return std::nullopt;
    return felt;
}

}  // namespace Engine::Runtime
