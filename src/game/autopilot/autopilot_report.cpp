/*
 * Turns reports into plain text: OutcomeText supplies the word for an outcome, ReportLine builds
 * one line from a single record, and SummaryLine tallies a whole list. The functions keep no state
 * and add no line break, so the caller decides where lines end.
 */
#include "game/autopilot/autopilot_report.h"

#include <algorithm>
#include <cmath>

namespace Zelqor::Game {

const char* OutcomeText(AutopilotReport::Outcome outcome) {
    switch (outcome) {
        case AutopilotReport::Outcome::Finished:
            return "finished";
        case AutopilotReport::Outcome::Failed:
            return "failed";
        case AutopilotReport::Outcome::Stuck:
            return "stuck";
    }
    // Reached only by a value outside the enumeration; leaving out a default lets compilers warn
    // when a new outcome has no case.
    return "stuck";
}

std::string ReportLine(const AutopilotReport& report) {
    std::string line = report.level > 0 ? "level " + std::to_string(report.level) : "trip";
    // The trip's name is used only without a level number; if it is empty too, the line starts
    // with just "trip".
    if (report.level <= 0 && !report.trip.empty())
        line += " " + report.trip;
    line += ": ";
    line += OutcomeText(report.outcome);
    if (report.outcome == AutopilotReport::Outcome::Stuck && !report.where.empty())
        line += " " + report.where;
    // Whole seconds, rounded down and never negative: 65.9 becomes 65, which prints as 1:05, the
    // zero being added for seconds below 10.
    const int left = static_cast<int>(std::floor(std::max(report.secondsLeft, 0.0f)));
    const int seconds = left % 60;
    line += ", " + std::to_string(report.stars) + (report.stars == 1 ? " star, " : " stars, ") +
            std::to_string(report.coinsPaid) + " coins paid, balance " +
            std::to_string(report.balance) + ", " + std::to_string(left / 60) +
            (seconds < 10 ? ":0" : ":") + std::to_string(seconds) + " left";
    return line;
}

std::string SummaryLine(const std::vector<AutopilotReport>& reports) {
    int finished = 0, failed = 0, stuck = 0;
    for (const AutopilotReport& report : reports) {
        switch (report.outcome) {
            case AutopilotReport::Outcome::Finished:
                ++finished;
                break;
            case AutopilotReport::Outcome::Failed:
                ++failed;
                break;
            case AutopilotReport::Outcome::Stuck:
                ++stuck;
                break;
        }
    }
    std::string line = std::to_string(reports.size()) + " played: " + std::to_string(finished) +
                       " finished, " + std::to_string(failed) + " failed, " +
                       std::to_string(stuck) + " stuck";
    // The balance is that of the last report, so the list must be in playing order; an empty list
    // has none to show.
    if (!reports.empty())
        line += "; balance " + std::to_string(reports.back().balance);
    return line;
}

}  // namespace Zelqor::Game
