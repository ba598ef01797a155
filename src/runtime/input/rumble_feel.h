// What the driver feels through the gamepad: a bump of the bus's body (a kerb it runs onto, a
// wall or another vehicle it hits) and what the game asks for (the parking aid's last beeps).
// A bump counts once, when the contact begins, so that a bus leaning on a kerb does not buzz.
#pragma once

#include <optional>

#include "platform/core/input.h"

namespace Engine::Runtime {

class RumbleFeel {
  public:
    // The body's change of speed in one step, in metres a second, from which a contact is a
    // bump: a kerb taken at walking pace is well above it, the suspension's own work is below.
    static constexpr float kBumpSpeedChange = 0.25f;
    static constexpr float kKerbStrength = 0.35f, kKerbSeconds = 0.15f;
    static constexpr float kCollisionStrength = 0.9f, kCollisionSeconds = 0.35f;

    // bump: the body's change of speed from contacts in the last step; damaging: whether the
    // contact was hard enough to damage the body. The strongest of the bump and asked, if any.
    std::optional<RumbleRequest> Update(float bump, bool damaging, RumbleRequest asked);

  private:
    bool inContact_ = false;
};

}  // namespace Engine::Runtime
