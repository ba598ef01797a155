// A store SQLite can read but not write: the player's progress is read, the run goes on in
// memory, one line says why nothing is saved, and the file and its folder stay as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "tests/platform/core/child_process.h"
#include "tests/platform/prefs/temp_dir.h"

namespace {

using Engine::PreferenceStore;
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Sorted because directory_iterator promises no order, so listings can be compared as whole
// vectors. Only one level is read, and the names come without their folder.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The text after the last newline is kept even when empty, so there is one line more than there
// are newlines: an empty text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

// What the game saw when it opened the store, written as one text so that it can come back from
// a child process.
std::string OpenAndDescribe(const fs::path& path) {
    // Capturing starts before the store is opened, because the line under test is logged during
    // opening.
    Engine::LogCapture log;
    auto store = PreferenceStore::OpenFile(path);
    std::string seen = "lines " + std::to_string(log.Lines().size());
    for (const auto& line : log.Lines())
        seen += "\n" + line.text;
    seen += "\ncoins " + std::to_string(store->GetInt("Coins"));
    seen += "\nlevel " + std::to_string(store->GetInt("TruckLevelID"));
    seen += std::string("\nsaves to disk ") + (store->SavesToDisk() ? "yes" : "no");
    store->SetInt("Coins", 9);
    seen += std::string("\nsave ") + (store->Save() ? "yes" : "no");
    seen += "\ncoins in memory " + std::to_string(store->GetInt("Coins"));
    // This is the running total since opening, so an unchanged 1 means the failed save logged
    // nothing more.
    seen += "\nlines after save " + std::to_string(log.Lines().size());
    return seen;
}

// Runs OpenAndDescribe in a child process that cannot write the folder: as root, that takes
// another user, since root writes through file modes.
std::string OpenAsReader(const fs::path& path) {
    // Dropping root cannot be undone, so it happens in the child; the parent keeps its rights for
    // the checks and the clean-up that follow.
    const auto seen = ZelqorTest::AnswerFromChild([&] {
        // The group goes first: once setuid has dropped root, setgid would be refused. A process
        // not run by root skips both and is held back by the file modes themselves.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            return std::string("could not become another user");
        return OpenAndDescribe(path);
    });
    return seen.value_or("the reader failed");
}

// restrict makes a finished store unwritable, open then describes it, and reason is text the log
// line must contain.
struct ReadOnlyCase {
    const char* name;
    const char* reason;
    std::function<void(const fs::path& dir, const fs::path& path)> restrict;
    std::function<std::string(const fs::path& path)> open;
};

TEST(PreferenceStoreFile, AStoreThatCanOnlyBeReadIsReadAndLeftAsItWas) {
    const std::vector<ReadOnlyCase> cases = {
        {"write version this SQLite does not write", "format",
         [](const fs::path&, const fs::path& path) {
             std::string bytes = ZelqorTest::ReadFile(path);
             // Offset 18 of an SQLite header is the write version. The read version in the next
             // byte stays as it was, so the file can still be opened for reading.
             bytes[18] = 3;
             ZelqorTest::WriteFile(path, bytes);
         },
         OpenAndDescribe},
        {"read-only file in a read-only folder", "read-only",
         [](const fs::path& dir, const fs::path& path) {
             fs::permissions(
                 path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             // The execute bits let the file be reached by name while nothing can be added beside
             // it. The bits for others matter when the child has changed user, since mkdtemp opens
             // the folder to its owner alone.
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
         },
         OpenAsReader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZelqorTest::TempDir dir;
        const auto path = dir / "prefs.db";
        {
            auto store = PreferenceStore::OpenFile(path);
            store->SetInt("Coins", 2500);
            store->SetInt("TruckLevelID", 4);
            ASSERT_TRUE(store->Save());
        }
        c.restrict(dir.Path(), path);
        // Taken after restrict, so its own changes do not count as changes made by the open.
        const std::string bytes = ZelqorTest::ReadFile(path);
        const auto status = fs::status(path).permissions();
        const auto folderStatus = fs::status(dir.Path()).permissions();

        const std::string seen = c.open(path);
        const auto lines = SplitLines(seen);
        // One count, one log line and six facts make eight. The assertion guards the indexing
        // below, and a second log line would also trip it.
        ASSERT_EQ(lines.size(), 8u) << seen;
        EXPECT_EQ(lines[0], "lines 1");
        EXPECT_NE(lines[1].find("will not be saved"), std::string::npos) << lines[1];
        EXPECT_NE(lines[1].find(c.reason), std::string::npos) << lines[1];
        EXPECT_EQ(lines[2], "coins 2500");
        EXPECT_EQ(lines[3], "level 4");
        EXPECT_EQ(lines[4], "saves to disk no");
        EXPECT_EQ(lines[5], "save no");
        EXPECT_EQ(lines[6], "coins in memory 9");
        EXPECT_EQ(lines[7], "lines after save 1") << "the start-up line said it all";

        EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"prefs.db"});
        EXPECT_EQ(ZelqorTest::ReadFile(path), bytes);
        EXPECT_EQ(fs::status(path).permissions(), status);
        EXPECT_EQ(fs::status(dir.Path()).permissions(), folderStatus);
        // Without write permission on the folder, TempDir's destructor could not remove the file
        // in it.
        fs::permissions(dir.Path(), fs::perms::owner_all);
    }
}

}  // namespace
