// The autopilot mode of the game's command line, run as separate processes through the real
// preference store file: progress and coins carry from one run to the next.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/prefs/temp_dir.h"
#include "tests/scenes/game_world_fixture.h"

namespace {

const std::filesystem::path kGame = std::filesystem::path(ZELQOR_BINARY_DIR) / "zelqor-bus";

struct GameRun {
    // Stays -1 when popen fails, and is also -1 when the command did not exit normally, so it
    // never looks like a success.
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output only
    std::string errors;
};

// The arguments go into a shell command as they are, so a caller must put single quotes round a
// path that may hold spaces. Standard error goes to a temporary file, which keeps it apart from
// the lines read through the pipe.
GameRun RunGame(const std::string& arguments) {
    ZelqorTest::TempDir logs;
    const auto err = logs / "stderr";
    const std::string command =
        "'" + kGame.string() + "' " + arguments + " 2>'" + err.string() + "'";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // pclose waits for the command to end, so the exit status is known and the error file is
    // complete before it is read below.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        run.lines.push_back(line);
    run.errors = ZelqorTest::ReadFile(err);
    return run;
}

// Runs the game with the arguments, reading its standard output line by line, and kills it with
// SIGKILL right after the first line that starts with killAfter. Returns the lines read.
std::vector<std::string> RunKilledAfter(const std::vector<std::string>& arguments,
                                        const std::string& killAfter) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        // Makes the pipe the standard output of the game, since descriptors stay open across
        // execv.
        dup2(fds[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(fds[0]);
        // argv holds pointers into kGame and arguments, without copies. The casts are needed
        // because execv takes pointers to non-const char, though it does not change the text.
        std::vector<char*> argv{const_cast<char*>(kGame.c_str())};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        execv(kGame.c_str(), argv.data());
        // Reached only if execv fails. 127 is the code a shell gives for a command it cannot find.
        _exit(127);
    }
    // Without this the parent would hold the write end open itself, and getline would wait for
    // ever after a game that ended on its own.
    close(fds[1]);
    std::vector<std::string> lines;
    FILE* out = fdopen(fds[0], "r");
    char* line = nullptr;
    size_t capacity = 0;
    for (ssize_t n; (n = getline(&line, &capacity, out)) > 0;) {
        // getline counts the newline in n, so it is cut off here; a last line without one is kept
        // whole.
        lines.emplace_back(line, static_cast<size_t>(n) - (line[n - 1] == '\n' ? 1 : 0));
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (lines.back().rfind(killAfter, 0) == 0) {
            // SIGKILL cannot be caught, so no shutdown code of the game runs, and the next run
            // finds only what was stored during play.
            kill(child, SIGKILL);
            break;
        }
    }
    // getline allocates and grows this buffer itself, and the caller has to free it.
    free(line);
    // Closes fds[0] too, which the stream took over in fdopen.
    fclose(out);
    int status = 0;
    // Reaps the child whether it was killed or ended by itself, so no zombie process is left.
    waitpid(child, &status, 0);
    return lines;
}

struct Played {
    std::string what;  // "level 3" or "trip"
    std::string outcome;
    int stars = 0;
    int coins = 0;
    int balance = 0;
    int collisions = 0;
};

// Turns "level 3: finished, 2 stars, +100 coins, balance 600, 1:05 left, 0 collisions" into
// {"level 3", "finished", 2, 100, 600, 0}. The time left must be present but is not kept. On a
// line of another form it returns false and leaves p as it was.
bool Parse(const std::string& line, Played& p) {
    // Static, so that the expression is compiled once and not for every line.
    static const std::regex kLine(
        R"(^(level \d+|trip): (finished|failed|stuck), (\d) stars?, \+(\d+) coins, balance (\d+), \d+:\d\d left, (\d+) collisions?.*$)");
    std::smatch m;
    if (!std::regex_match(line, m, kLine))
        return false;
    p = {m[1], m[2], std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
    return true;
}

// Keeps the order of the output and passes over lines that do not describe a played level or trip,
// such as the closing "played 3: ..." summary.
std::vector<Played> PlayedLines(const GameRun& run) {
    std::vector<Played> played;
    for (const std::string& line : run.lines) {
        Played p;
        if (Parse(line, p))
            played.push_back(p);
    }
    return played;
}

class AutopilotCommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a build without the game does
        // not fail here.
        if (!std::filesystem::exists(kGame))
            GTEST_SKIP() << "the game is not built";
    }
};

TEST_F(AutopilotCommandLine, AFreshStorePlaysLevelsOneToThreeAndTheNextRunGoesOnAtLevelFour) {
    ZelqorTest::TempDir dir;
    const std::string store = "'" + (dir / "progress.db").string() + "'";
    const GameRun first = RunGame("--headless --autopilot --levels 3 --prefs " + store);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const auto played = PlayedLines(first);
    ASSERT_EQ(played.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(played[i].what, "level " + std::to_string(i + 1));
        EXPECT_EQ(played[i].outcome, "finished");
        EXPECT_GE(played[i].stars, 1);
    }
    EXPECT_EQ(first.lines.back(), "played 3: 3 finished, 0 failed, 0 stuck; balance " +
                                      std::to_string(played[2].balance) + " coins");

    const GameRun second = RunGame("--headless --autopilot --levels 1 --prefs " + store);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    const auto next = PlayedLines(second);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].what, "level 4");
    EXPECT_EQ(next[0].outcome, "finished");
    // The list counts from 0, so index 3 is level 4.
    EXPECT_EQ(next[0].coins, ScenesTest::Content()->levels[3].coins);
    // The second process has to start from the balance the first one ended with: if that was 800
    // and level 4 pays 100, it prints 900.
    EXPECT_EQ(next[0].balance, played[2].balance + next[0].coins) << "the balance was kept";
}

TEST_F(AutopilotCommandLine, AKilledRunGoesOnAtTheNextLevelWithTheBalanceItPrinted) {
    ZelqorTest::TempDir dir;
    // Left without quotes because execv passes it on without a shell; the quotes are added below
    // for RunGame.
    const std::string store = (dir / "progress.db").string();
    // Five levels are asked for, so the run still has work left when it is killed. The colon in
    // the prefix keeps it from matching a number such as 20.
    const auto lines = RunKilledAfter(
        {"--headless", "--autopilot", "--levels", "5", "--prefs", store}, "level 2: ");
    ASSERT_FALSE(lines.empty());
    Played killed;
    // The last line read is the one that caused the kill. Had the game ended earlier, this check
    // or the next would show it.
    ASSERT_TRUE(Parse(lines.back(), killed)) << lines.back();
    ASSERT_EQ(killed.what, "level 2");

    const GameRun next = RunGame("--headless --autopilot --levels 1 --prefs '" + store + "'");
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    const auto played = PlayedLines(next);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].what, "level 3");
    EXPECT_EQ(played[0].balance, killed.balance + played[0].coins) << "the balance it printed";
}

TEST_F(AutopilotCommandLine, TwelveOnAFreshStoreAreAllTenLevelsAndTwoTrips) {
    // The town without traffic; the run below has it.
    const GameRun run = RunGame("--headless --autopilot --levels 12 --traffic off");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto played = PlayedLines(run);
    ASSERT_EQ(played.size(), 12u);
    // The levels come in order from 1 to 10, and only when they are used up does the autopilot go
    // on with trips.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(played[i].what, "level " + std::to_string(i + 1));
    EXPECT_EQ(played[10].what, "trip");
    EXPECT_EQ(played[11].what, "trip");
    for (const Played& p : played)
        EXPECT_EQ(p.outcome, "finished") << p.what;
}

TEST_F(AutopilotCommandLine, TwelveInNormalTrafficAreAllFinishedWithoutACollision) {
    const GameRun run = RunGame("--headless --autopilot --levels 12 --traffic normal");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto played = PlayedLines(run);
    ASSERT_EQ(played.size(), 12u);
    EXPECT_EQ(played[9].what, "level 10");
    for (const Played& p : played) {
        EXPECT_EQ(p.outcome, "finished") << p.what;
        EXPECT_EQ(p.collisions, 0) << p.what;
    }
}

TEST_F(AutopilotCommandLine, FaultyDataStopsWithOneErrorLineAndExitCodeThree) {
    struct Case {
        const char* from;
        const char* to;
        const char* line;
    };
    const Case cases[] = {
        {"\"stadium_east\"", "\"stadium_gate\"",
         ": $.levels[0].end: expected the id of a stop in stops.json, got \"stadium_gate\"\n"},
        {"\"coins\": 100", "\"coins\": 1e309",
         ": $: expected one JSON document (number overflow parsing '1e309')\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Each case gets its own copy of the data, so one fault cannot carry over to the next and
        // the real assets stay unchanged.
        ZelqorTest::TempDir dir;
        const auto assets = std::filesystem::path(ZELQOR_SOURCE_DIR) / "assets";
        for (const char* name : {"town.json", "stops.json", "levels.json", "vehicles.json"})
            std::filesystem::copy_file(assets / name, dir / name);
        std::string levels = ZelqorTest::ReadFile(dir / "levels.json");
        // Replaces only the first occurrence, which is why the expected message names levels[0].
        // If the text were no longer in the file, find would give npos and replace would throw.
        levels.replace(levels.find(c.from), std::string(c.from).size(), c.to);
        ZelqorTest::WriteFile(dir / "levels.json", levels);
        const GameRun run =
            RunGame("--headless --autopilot --levels 1 --assets '" + dir.Path().string() + "'");
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_TRUE(run.lines.empty());
        // Compares the whole of standard error, so any further output, before or after the one
        // line, fails the test.
        EXPECT_EQ(run.errors, (dir / "levels.json").string() + c.line);
    }
}

TEST_F(AutopilotCommandLine, BadAutopilotOptionsAreRefused) {
    // Covers a count of zero, a value that is not a number, a negative seed and an option without
    // its value. Code 2 marks a bad command line, as opposed to 3 for bad data.
    for (const char* arguments : {"--headless --autopilot --levels 0", "--headless --levels x",
                                  "--headless --seed -1", "--headless --assets"}) {
        const GameRun run = RunGame(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
    }
}

}  // namespace
