// The game's command line, run as a separate process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "tests/platform/prefs/temp_dir.h"

namespace {

const std::filesystem::path kGame = std::filesystem::path(ZELQOR_BINARY_DIR) / "zelqor-bus";

// An exitCode of -1 means that the game could not be started or did not exit by itself, for
// example when a signal ended it.
struct GameRun {
    int exitCode;
    std::string output;
};

// The arguments are the test's own, free of shell quoting characters.
GameRun RunGame(const std::string& arguments) {
    // The path is quoted against spaces, while the arguments are left for the shell to split.
    // Standard error is merged in, so output holds both streams.
    const std::string command = "'" + kGame.string() + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // A missing program does not end up here: popen starts the shell, which then reports the
    // failure through its exit status.
    if (!pipe)
        return {-1, ""};
    std::string output;
    char buffer[4096];
    // Reads to the end of the pipe before pclose, so the game is not cut off while it is still
    // writing. Appending by count keeps zero bytes too.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!std::filesystem::exists(kGame))
            GTEST_SKIP() << "the game is not built";
    }
};

TEST_F(CommandLine, PrefsOptionChoosesTheStoreFile) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    const GameRun run = RunGame("--headless --frames 2 --dev-keys --prefs '" + path.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Checked before the file is opened below, since opening it might create it and hide that the
    // game did not.
    ASSERT_TRUE(std::filesystem::exists(path));
    // Created after the run, so it holds just what opening the file logs.
    Engine::LogCapture log;
    EXPECT_TRUE(Engine::PreferenceStore::OpenFile(path)->SavesToDisk());
    EXPECT_TRUE(log.Lines().empty()) << "the file is a preference store";
}

TEST_F(CommandLine, PrefsOptionWithoutAPathIsRefused) {
    const GameRun run = RunGame("--headless --prefs");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--prefs needs the path of a store file"), std::string::npos)
        << run.output;
}

TEST_F(CommandLine, AnAdsSettingOutOfRangeIsRefusedLikeABadOption) {
    // 1e30 is a plain number far above the limit. nan is the harder case: it compares false with
    // both 0 and 3600, so a check for "too small or too large" alone would let it through.
    for (const char* option : {"--ads rewardCountdown=1e30", "--ads appOpen.loadDelay=nan"}) {
        SCOPED_TRACE(option);
        const GameRun run = RunGame(std::string("--headless --frames 1 ") + option);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("expected seconds from 0 to 3600"), std::string::npos)
            << run.output;
    }
}

TEST_F(CommandLine, EveryRefusedOptionExitsWithTwoAndSaysWhatItNeeds) {
    // Several values sit right outside their range: 0 levels where 1 is the least, and a seed of
    // 4294967296, one more than 32 bits can hold. An option that ends the line stands for a
    // missing value.
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--bogus", "unknown option: --bogus"},
        {"--headless --frames", "--frames needs a whole number of frames"},
        {"--headless --frames -3", "--frames needs a whole number of frames"},
        {"--headless --levels 0", "--levels needs a number of levels or trips from 1 to 10000"},
        {"--headless --seed 4294967296", "--seed needs a whole number from 0 to 4294967295"},
        {"--headless --assets", "--assets needs the folder of the game's data files"},
        {"--headless --traffic heavy", "--traffic needs off, light, normal or busy"},
        {"--headless --traffic", "--traffic needs off, light, normal or busy"},
        {"--headless --ads interstitial.fillRate=2", "fillRate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const GameRun run = RunGame(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        // The usage text has to come with each refusal, next to the specific message.
        EXPECT_NE(run.output.find("usage: zelqor-bus [options]"), std::string::npos);
    }
}

// The README's list of options is the player's reference: --help prints exactly its lines.
TEST_F(CommandLine, HelpListsTheOptionsAsTheReadmeDoes) {
    const GameRun run = RunGame("--help");
    ASSERT_EQ(run.exitCode, 0);
    if (run.output.find("--window") == std::string::npos)
        GTEST_SKIP() << "built without the windowed runtime, whose options the README lists";
    std::ifstream readme(std::filesystem::path(ZELQOR_SOURCE_DIR) / "README.md");
    std::string line;
    // Skips to the heading first and then to the fence that opens the block, so code blocks
    // earlier in the README are passed over. If the heading is missing, the stream is at its end,
    // the later loops stop at once and listed stays empty.
    while (std::getline(readme, line) && line != "## Command line") {
    }
    while (std::getline(readme, line) && line != "```") {
    }
    std::string listed;
    while (std::getline(readme, line) && line != "```")
        listed += line + "\n";
    ASSERT_FALSE(listed.empty()) << "README.md has no option list under \"## Command line\"";
    // The README's first line lacks the "usage: " that the game prints. Beyond that the texts must
    // agree to the last newline.
    EXPECT_EQ(run.output, "usage: " + listed);
}

// Also covers a build without the windowed runtime, where the comparison with the README is
// skipped.
TEST_F(CommandLine, HelpNamesThePrefsAndDeveloperOptions) {
    const GameRun run = RunGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--prefs PATH"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--dev-keys"), std::string::npos) << run.output;
}

}  // namespace
