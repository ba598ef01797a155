// The save backup through the game's executable: export, wipe, import gives the progress back,
// and a damaged file is refused with one line and exit code 3. The paths carry spaces, quotes
// and shell characters: the game opens them as given.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "save/prefs_util.h"
#include "tests/platform/prefs/temp_dir.h"

// POSIX leaves the declaration of this variable to the program. It hands the test's own
// environment on to the game.
extern char** environ;

namespace {

namespace fs = std::filesystem;
const fs::path kGame = fs::path(ZELQOR_BINARY_DIR) / "zelqor-bus";

struct GameRun {
    int exitCode = -1;
    std::string output, errors;
};

// Started directly, without a shell, so that no character of an argument means anything.
GameRun RunGame(const ZelqorTest::TempDir& dir, std::vector<std::string> arguments) {
    // By convention the first argument is the program itself. It has to go in before the pointers
    // below are taken, as an insertion can move the strings.
    arguments.insert(arguments.begin(), kGame.string());
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    // The list of arguments must end with a null pointer, which is how the new process finds its
    // end.
    argv.push_back(nullptr);
    const fs::path out = dir / "stdout", err = dir / "stderr";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The two streams go to separate files so that the error lines can be counted on their own.
    // O_TRUNC drops the text of an earlier run in the same folder.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    GameRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, kGame.c_str(), &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waits for the game to end, so both files are complete when they are read.
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    run.output = ZelqorTest::ReadFile(out);
    run.errors = ZelqorTest::ReadFile(err);
    return run;
}

// Turns each entry into one line of key, type and value, so that two stores can be compared and a
// difference printed. The type is part of the line: the int 1 and the text "1" are not equal.
std::vector<std::string> Described(const Engine::PreferenceStore& store) {
    std::vector<std::string> lines;
    for (const auto& [key, value] : store.Entries()) {
        if (const int* i = std::get_if<int>(&value))
            lines.push_back(key + " int " + std::to_string(*i));
        else if (const float* f = std::get_if<float>(&value))
            lines.push_back(key + " float " + std::to_string(std::bit_cast<std::uint32_t>(*f)));
        else
            lines.push_back(key + " text " + std::get<std::string>(value));
    }
    return lines;
}

class SaveBackupCommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(kGame))
            GTEST_SKIP() << "the game is not built";
        fs::create_directories(folder);
        // Progress as the game writes it: encrypted entries next to plain settings.
        auto store = Engine::PreferenceStore::OpenFile(storePath);
        // PrefsUtil writes to whichever store is in use, so this one is put in place for its
        // setters, and the previous one comes back at the end.
        auto previous = Engine::Prefs::Use(store);
        Zelqor::Save::PrefsUtil::SetCoins(1234);
        Zelqor::Save::PrefsUtil::SetActiveLevel(4);
        Zelqor::Save::PrefsUtil::SetLevelStars(2, 3);
        store->SetInt("TouchLayout", 1);
        store->SetFloat("SoundVolume", 0.25f);
        // The game runs as another process and sees just what has reached the file.
        ASSERT_TRUE(store->Save());
        before = Described(*store);
        Engine::Prefs::Use(previous);
    }

    Engine::LogCapture log;
    ZelqorTest::TempDir dir;
    // Members are initialised in the order they are declared, and each path is built from the one
    // before, so these lines must keep their order.
    fs::path folder = dir / "Player's saves; $(echo x) & `y`";
    fs::path storePath = folder / "prefs.sqlite";
    fs::path backup = folder / "my bus save \"1\".txt";
    std::vector<std::string> before;
};

TEST_F(SaveBackupCommandLine, ExportWipeImportGivesBackEveryEntry) {
    const GameRun exported =
        RunGame(dir, {"--prefs", storePath.string(), "--export-save", backup.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.errors;
    // One entry for each of the five setters called in SetUp.
    EXPECT_NE(exported.output.find("Exported 5 entries"), std::string::npos) << exported.output;

    // SQLite can keep recent changes in the -wal file beside the database, so the wipe takes the
    // side files too. Removing a file that does not exist is no error.
    fs::remove(storePath);
    fs::remove(fs::path(storePath.string() + "-wal"));
    fs::remove(fs::path(storePath.string() + "-shm"));

    const GameRun imported =
        RunGame(dir, {"--prefs", storePath.string(), "--import-save", backup.string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.errors;
    // Opened anew from the path, so the comparison covers what the game wrote to disk.
    EXPECT_EQ(Described(*Engine::PreferenceStore::OpenFile(storePath)), before);
}

TEST_F(SaveBackupCommandLine, ADamagedFileIsRefusedWithOneLineAndExitCodeThree) {
    ASSERT_EQ(
        RunGame(dir, {"--prefs", storePath.string(), "--export-save", backup.string()}).exitCode,
        0);
    std::string text = ZelqorTest::ReadFile(backup);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated", text.substr(0, text.size() / 2)},
        {"damaged",
         [&] {
             std::string t = text;
             // Flips a single bit in the middle. The length stays the same, so a check of the size
             // alone would miss it.
             t[t.size() / 2] ^= 0x20;
             return t;
         }()},
        {"foreign", "<html>not a save</html>\n"},
    };
    const fs::path bad = folder / "bad save.txt";
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        ZelqorTest::WriteFile(bad, content);
        const GameRun run =
            RunGame(dir, {"--prefs", storePath.string(), "--import-save", bad.string()});
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        // A refused import must leave the progress already in the store as it was, down to each
        // entry.
        EXPECT_EQ(Described(*Engine::PreferenceStore::OpenFile(storePath)), before);
    }
    // A path that does not exist and one that is a folder: neither can be read as a backup, and
    // both end like a damaged file.
    for (const fs::path& notAFile : {folder / "none.txt", folder}) {
        SCOPED_TRACE(notAFile.string());
        const GameRun run =
            RunGame(dir, {"--prefs", storePath.string(), "--import-save", notAFile.string()});
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_EQ(Described(*Engine::PreferenceStore::OpenFile(storePath)), before);
    }
}

}  // namespace
