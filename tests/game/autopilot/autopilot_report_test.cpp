// The lines a command line prints for the autopilot's reports.
#include <gtest/gtest.h>

#include "game/autopilot/autopilot_report.h"

namespace {

using Zelqor::Game::AutopilotReport;
using Outcome = AutopilotReport::Outcome;

// Builds a report from plain values. The place is left empty by default, as only the stuck cases
// give one.
AutopilotReport Made(int level, std::string trip, Outcome outcome, int stars, int coins,
                     int balance, float secondsLeft, std::string where = {}) {
    AutopilotReport report;
    report.level = level;
    report.trip = std::move(trip);
    report.outcome = outcome;
    report.stars = stars;
    report.coinsPaid = coins;
    report.balance = balance;
    report.secondsLeft = secondsLeft;
    report.where = std::move(where);
    return report;
}

TEST(AutopilotReport, OneLinePerLevelOrTripAndASummary) {
    // The cases cover the choices in a line. Level 3 is named by its number, level 0 by its trip,
    // and with no trip name the word stands alone. One star is singular, none is plural. Time
    // drops the part second, so 72.6 gives 1:12, and -0.02 shows as 0:00 without a sign.
    const struct {
        AutopilotReport report;
        const char* line;
    } cases[] = {
        {Made(3, "", Outcome::Finished, 2, 140, 1140, 72.6f),
         "level 3: finished, 2 stars, 140 coins paid, balance 1140, 1:12 left"},
        {Made(0, "Trip A", Outcome::Finished, 1, 40, 940, 9),
         "trip Trip A: finished, 1 star, 40 coins paid, balance 940, 0:09 left"},
        {Made(0, "market-central", Outcome::Failed, 0, 0, 900, -0.02f),
         "trip market-central: failed, 0 stars, 0 coins paid, balance 900, 0:00 left"},
        {Made(4, "", Outcome::Stuck, 0, 0, 900, 125, "at (1.0, 2.0) heading 90, driving to Stop X"),
         "level 4: stuck at (1.0, 2.0) heading 90, driving to Stop X, 0 stars, 0 coins paid, "
         "balance 900, 2:05 left"},
        {Made(0, "", Outcome::Stuck, 0, 0, 900, 0, "at (0.0, 0.0) heading 0, waiting for a trip"),
         "trip: stuck at (0.0, 0.0) heading 0, waiting for a trip, 0 stars, 0 coins paid, "
         "balance 900, 0:00 left"},
    };
    std::vector<AutopilotReport> all;
    for (const auto& c : cases) {
        EXPECT_EQ(Zelqor::Game::ReportLine(c.report), c.line);
        all.push_back(c.report);
    }
    // The balance is that of the last report, 900, not a sum: each report already carries a
    // running total.
    EXPECT_EQ(Zelqor::Game::SummaryLine(all),
              "5 played: 2 finished, 1 failed, 2 stuck; balance 900");
    // Without reports there is no last balance, so that part is left out rather than shown as 0.
    EXPECT_EQ(Zelqor::Game::SummaryLine({}), "0 played: 0 finished, 0 failed, 0 stuck");
}

}  // namespace
