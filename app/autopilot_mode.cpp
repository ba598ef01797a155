/*
 * Plays the game by itself and turns the outcome into an exit code. AutopilotSceneOptions hands
 * Print to the scenes as their report callback, so those options have to reach the scenes before
 * RunAutopilot loads the title and steps the world. Print writes one line per report and counts it
 * in a shared tally, which RunAutopilot reads after its last step for the summary and the result.
 */
#include "autopilot_mode.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "autopilot/autopilot_report.h"

namespace Zelqor::App {

using Zelqor::Autopilot::AutopilotReport;

namespace {

// Frames of one physics step each.
constexpr float kFrameSeconds = 0.02f;
// Game time allowed per level or trip before the run counts as stuck.
constexpr float kSecondsPerLevel = 15 * 60;

struct Tally {
    int finished = 0;
    int failed = 0;
    int stuck = 0;
    int balance = 0;
    bool over = false;
};

// Shared by Print, which is given nothing but the report, and RunAutopilot. It is not reset
// between runs, so the counts cover the whole process.
Tally& RunTally() {
    static Tally tally;
    return tally;
}

std::string Clock(float seconds) {
    // Rounds down and stops at zero: 161.9 gives 2:41, -0.5 gives 0:00.
    const int whole = std::max(0, static_cast<int>(std::floor(seconds)));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

void Print(const AutopilotReport& r) {
    Tally& tally = RunTally();
    const char* outcome = "finished";
    if (r.outcome == AutopilotReport::Outcome::Failed) {
        outcome = "failed";
        ++tally.failed;
    } else if (r.outcome == AutopilotReport::Outcome::Stuck) {
        outcome = "stuck";
        ++tally.stuck;
    } else {
        ++tally.finished;
    }
    // Overwritten, not summed: the last report's values stand at the end.
    tally.balance = r.balance;
    tally.over = r.last;
    const std::string what = r.level > 0 ? "level " + std::to_string(r.level) : "trip";
    std::printf("%s: %s, %d star%s, +%d coins, balance %d, %s left, %d collision%s%s\n",
                what.c_str(), outcome, r.stars, r.stars == 1 ? "" : "s", r.coinsPaid, r.balance,
                Clock(r.timeLeft).c_str(), r.collisions, r.collisions == 1 ? "" : "s",
                r.where.empty() ? "" : (" (" + r.where + ")").c_str());
    std::fflush(stdout);
}

}  // namespace

Scenes::SceneOptions AutopilotSceneOptions(int levels) {
    Scenes::SceneOptions options;
    options.autopilot = true;
    options.autopilotTrips = levels;
    options.autopilotReport = Print;
    return options;
}

int RunAutopilot(Engine::World& world, const GameOptions& options) {
    world.Scenes().LoadSceneNow(Scenes::kTitleScene);
    // One level gives 900 / 0.02 = 45000 frames; rounding absorbs the float error of 0.02.
    const long frames =
        std::lround(kSecondsPerLevel * static_cast<float>(options.levels) / kFrameSeconds);
    for (long i = 0; i < frames && !world.App().QuitRequested(); ++i)
        world.Step(kFrameSeconds);
    world.SendApplicationQuit();
    const Tally& tally = RunTally();
    const int played = tally.finished + tally.failed + tally.stuck;
    if (!tally.over)
        std::printf("stopped: not done after %s of game time\n",
                    Clock(kSecondsPerLevel * static_cast<float>(options.levels)).c_str());
    std::printf("played %d: %d finished, %d failed, %d stuck; balance %d coins\n", played,
                tally.finished, tally.failed, tally.stuck, tally.balance);
    // A quit or the time limit before the last report leaves over false, so such a run returns 1
    // even with no failed level.
    const bool allFinished =
        tally.over && tally.failed == 0 && tally.stuck == 0 && played == options.levels;
    return allFinished ? 0 : 1;
}

}  // namespace Zelqor::App
