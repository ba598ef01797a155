// What the autopilot tells about each level or trip it played: one record each, and a line of
// text for it that a command line can print.
#pragma once

#include <string>
#include <vector>

namespace Zelqor::Game {

struct AutopilotReport {
    enum class Outcome { Finished, Failed, Stuck };

    // The level's number counted from 1; 0 for an infinite trip, which trip names (empty when
    // the autopilot got stuck before a trip was chosen).
    int level = 0;
    std::string trip;
    Outcome outcome = Outcome::Finished;
    // As the result panel shows them; 0 unless finished with time left.
    int stars = 0;
    // Added to the wallet by the finish, and the balance after it.
    int coinsPaid = 0;
    int balance = 0;
    // Left on the level's clock when it stopped.
    float secondsLeft = 0;
    // When stuck: where the vehicle is, what the autopilot was doing, and why it gave up.
    std::string where;
    // No report follows: the autopilot has stopped.
    bool last = false;
};

const char* OutcomeText(AutopilotReport::Outcome outcome);

// "level 3: finished, 2 stars, 140 coins paid, balance 1140, 1:12 left", "trip Market-Central:
// failed, ...", and for a stuck autopilot the outcome followed by where it stands.
std::string ReportLine(const AutopilotReport& report);

// "12 played: 11 finished, 1 failed, 0 stuck; balance 3400".
std::string SummaryLine(const std::vector<AutopilotReport>& reports);

}  // namespace Zelqor::Game
