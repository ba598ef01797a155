// What the autopilot tells about each level or trip it played.
#pragma once

#include <string>

namespace Zelqor::Autopilot {

struct AutopilotReport {
    enum class Outcome { Finished, Failed, Stuck };
    Outcome outcome = Outcome::Finished;
    // A numbered level (from 1), or 0 for an infinite trip.
    int level = 0;
    int stars = 0;
    // What the wallet was paid for it.
    int coinsPaid = 0;
    // The wallet's balance afterwards.
    int balance = 0;
    // Seconds left on the level clock.
    float timeLeft = 0;
    // Times the bus touched a car during it.
    int collisions = 0;
    // When stuck: what the autopilot was doing, and where.
    std::string where;
    // Levels and trips played so far, this one included.
    int played = 0;
    // No more follow: all were played, or this one failed or got stuck.
    bool last = false;
};

}  // namespace Zelqor::Autopilot
