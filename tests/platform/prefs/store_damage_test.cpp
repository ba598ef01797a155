/*
 * Puts a bad, foreign or unusable file where the store expects its own and checks what OpenFile
 * makes of it. A file that cannot be read as a store is kept aside and a fresh one takes its
 * place; a single bad entry costs just that entry; a newer format or an unopenable place leaves
 * the disk alone and the store runs in memory. The path is prepared before OpenFile, and its bytes
 * are recorded where they matter, since opening is what logs and moves files. Raw SQLite calls
 * build states the store would not write.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "tests/platform/prefs/temp_dir.h"

namespace {

using Engine::PreferenceStore;
namespace fs = std::filesystem;

// An ASSERT leaves just the function it stands in, so after a failed open here the calling test
// still runs on. sqlite3_open creates a missing file, which lets the cases start from nothing.
void Sql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void WriteGoodStore(const fs::path& path, int entries) {
    auto store = PreferenceStore::OpenFile(path);
    for (int i = 0; i < entries; ++i) {
        // The letter follows the index, so key2 holds a hundred times 'c' and a test can tell
        // entries apart. 400 entries carry 40000 bytes of text, enough to fill the pages that the
        // damage cases overwrite.
        store->SetString("key" + std::to_string(i),
                         std::string(100, static_cast<char>('a' + i % 26)));
    }
    ASSERT_TRUE(store->Save());
}

std::vector<fs::path> AsideFiles(const ZelqorTest::TempDir& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().starts_with("prefs.db.damaged-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

TEST(PreferenceStoreFile, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::vector<DamageCase> cases = {
        {"text file",
         [](const fs::path& p) {
             ZelqorTest::WriteFile(p, std::string(3000, 'x') + "not a store");
         }},
        {"short garbage", [](const fs::path& p) { ZelqorTest::WriteFile(p, "garbage"); }},
        {"another program's database",
         [](const fs::path& p) {
             Sql(p, "CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('a')");
         }},
        {"overwritten page",
         [](const fs::path& p) {
             WriteGoodStore(p, 400);
             std::string bytes = ZelqorTest::ReadFile(p);
             // The overwritten bytes 4096 to 8191 are the second page. The first page with the
             // database header stays whole, so the file still looks like a database and the damage
             // shows only further in.
             ASSERT_GT(bytes.size(), 3 * 4096u);
             for (size_t i = 4096; i < 2 * 4096; ++i)
                 bytes[i] = static_cast<char>(i * 7);
             ZelqorTest::WriteFile(p, bytes);
         }},
        {"database that reads as blank",
         [](const fs::path& p) {
             // An empty database of one small page and bytes after it: SQLite reads it as
             // empty, yet it is somebody's file.
             ZelqorTest::TempDir other;
             // The page size is applied when VACUUM rebuilds the database. With the bytes appended
             // below the file is 512 + 217 = 729 bytes long, which is no whole number of pages.
             Sql(other / "blank.db", "PRAGMA page_size = 512; VACUUM");
             ZelqorTest::WriteFile(
                 p, ZelqorTest::ReadFile(other / "blank.db") + std::string(217, '\x5a'));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZelqorTest::TempDir dir;
        const auto path = dir / "prefs.db";
        c.damage(path);
        const std::string damagedBytes = ZelqorTest::ReadFile(path);

        Engine::LogCapture log;
        auto store = PreferenceStore::OpenFile(path);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("is damaged"), std::string::npos) << log.Lines()[0].text;
        EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos) << log.Lines()[0].text;
        EXPECT_EQ(store->Count(), 0u);

        const auto aside = AsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ZelqorTest::ReadFile(aside[0]), damagedBytes);
        EXPECT_NE(log.Lines()[0].text.find(aside[0].string()), std::string::npos);

        // The game goes on saving into a fresh store at the same place.
        ASSERT_TRUE(store->SavesToDisk());
        store->SetInt("Coins", 7);
        ASSERT_TRUE(store->Save());
        // Closed first so that the next open reads what was saved; the cleared log then shows that
        // the fresh store opens without complaint.
        store.reset();
        log.Clear();
        EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("Coins"), 7);
        EXPECT_TRUE(log.Lines().empty());
    }
}

// Copies a database and its write-ahead log while a connection still holds them open, as a
// killed process leaves them: the last commits are in the log, not yet in the file.
void CopyOpenDatabase(const fs::path& from, const fs::path& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(from) += "-wal", fs::path(to) += "-wal",
                  fs::copy_options::overwrite_existing);
}

struct LogCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

TEST(PreferenceStoreFile, DamagedFileIsKeptAsideWithItsLogExactlyAsFound) {
    const std::vector<LogCase> cases = {
        {"damaged file with its own log",
         [](const fs::path& p) {
             ZelqorTest::TempDir source;
             WriteGoodStore(source / "prefs.db", 400);
             // The first connection is closed by now, so its commits are in the file. This one has
             // to stay open during the copy: closing the last connection moves the log into the
             // file and deletes it.
             auto store = PreferenceStore::OpenFile(source / "prefs.db");
             store->SetString("key0", "changed");
             ASSERT_TRUE(store->Save());
             CopyOpenDatabase(source / "prefs.db", p);
             std::string bytes = ZelqorTest::ReadFile(p);
             ASSERT_GT(bytes.size(), 9 * 4096u);
             // This overwrites the eighth page, bytes 28672 to 32767. A damaged page that the log
             // also holds would go unnoticed, because SQLite reads the newer copy from the log.
             for (size_t i = 7 * 4096; i < 8 * 4096; ++i)
                 bytes[i] = static_cast<char>(i * 7);
             ZelqorTest::WriteFile(p, bytes);
         }},
        {"good store with another program's log",
         [](const fs::path& p) {
             WriteGoodStore(p, 3);
             ZelqorTest::TempDir other;
             const auto db = other / "other.db";
             sqlite3* connection = nullptr;
             ASSERT_EQ(sqlite3_open(db.c_str(), &connection), SQLITE_OK);
             // Automatic checkpoints are off so that the commits stay in the log.
             ASSERT_EQ(sqlite3_exec(connection,
                                    "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                                    "CREATE TABLE scores(name TEXT); "
                                    "INSERT INTO scores VALUES('a')",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             // Must come before the close, which would remove the log. No overwrite option is
             // given, so the copy fails if the good store had left a log of its own.
             fs::copy_file(fs::path(db) += "-wal", fs::path(p) += "-wal");
             sqlite3_close(connection);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZelqorTest::TempDir dir;
        const auto path = dir / "prefs.db";
        c.make(path);
        const std::string fileBytes = ZelqorTest::ReadFile(path);
        const std::string logBytes = ZelqorTest::ReadFile(fs::path(path) += "-wal");
        ASSERT_FALSE(logBytes.empty());

        Engine::LogCapture log;
        auto store = PreferenceStore::OpenFile(path);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("is damaged"), std::string::npos) << log.Lines()[0].text;

        const auto aside = AsideFiles(dir);
        std::vector<std::string> names;
        for (const auto& file : aside)
            names.push_back(file.filename().string());
        // Directory order is unspecified. Sorted, a name comes before the same name with "-wal"
        // added, so index 0 is the file and 1 its log.
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), 2u) << "the file and its log, and nothing SQLite made on the way";
        EXPECT_EQ(ZelqorTest::ReadFile(dir / names[0]), fileBytes);
        EXPECT_EQ(names[1], names[0] + "-wal");
        EXPECT_EQ(ZelqorTest::ReadFile(dir / names[1]), logBytes);

        store->SetInt("Coins", 7);
        ASSERT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("Coins"), 7);
    }
}

TEST(PreferenceStoreFile, AnEntryOfTheWrongTypeReadsAsItsDefaultUntilWrittenAgain) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    WriteGoodStore(path, 3);
    Sql(path,
        "INSERT INTO entries VALUES ('TruckID', 'int', 'abc'); "
        "INSERT INTO entries VALUES ('Coins', 'int', 1400)");

    Engine::LogCapture log;
    auto store = PreferenceStore::OpenFile(path);
    // One bad entry is worth one warning, and the file stays in use: nothing is kept aside and its
    // neighbours read normally.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("\"TruckID\""), std::string::npos) << log.Lines()[0].text;
    EXPECT_TRUE(store->SavesToDisk());
    EXPECT_TRUE(AsideFiles(dir).empty());
    EXPECT_EQ(store->GetInt("TruckID", 0), 0);
    EXPECT_EQ(store->GetInt("Coins"), 1400);
    EXPECT_EQ(store->GetString("key2"), std::string(100, 'c'));

    store->SetInt("TruckID", 2);
    ASSERT_TRUE(store->Save());
    store.reset();
    log.Clear();
    store = PreferenceStore::OpenFile(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store->GetInt("TruckID"), 2);
    // Five: key0 to key2, Coins, and TruckID once, so the new value replaced the bad row.
    EXPECT_EQ(store->Count(), 5u);
}

TEST(PreferenceStoreFile, TwoDamagedFilesInARowAreBothKept) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    Engine::LogCapture log;
    ZelqorTest::WriteFile(path, "first");
    // The returned store is destroyed at the end of this statement, so it is gone before "second"
    // is written to the same path.
    PreferenceStore::OpenFile(path);
    ZelqorTest::WriteFile(path, "second");
    PreferenceStore::OpenFile(path);
    const auto aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ZelqorTest::ReadFile(aside[0]),
                                         ZelqorTest::ReadFile(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST(PreferenceStoreFile, NewerFormatIsLeftUntouchedAndNothingIsSaved) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    WriteGoodStore(path, 3);
    // One above the known format, stored in a header field that SQLite leaves to the application.
    Sql(path, "PRAGMA user_version = " + std::to_string(PreferenceStore::kFormatVersion + 1));
    const std::string before = ZelqorTest::ReadFile(path);

    Engine::LogCapture log;
    auto store = PreferenceStore::OpenFile(path);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("newer version"), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(store->SavesToDisk());
    store->SetInt("Coins", 5);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->GetInt("Coins"), 5) << "the session goes on in memory";
    store.reset();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(ZelqorTest::ReadFile(path), before);
    // Counts everything in the folder, so a leftover -wal or -shm file would fail here as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "nothing made beside it";
}

TEST(PreferenceStoreFile, UnopenablePlaceRunsInMemoryAndCreatesNothing) {
    ZelqorTest::TempDir dir;
    // A directory in the file's place is the second unopenable case; it must neither be replaced
    // nor be kept aside as damage.
    fs::create_directory(dir / "prefs.db");
    for (const auto& path : {dir / "missing" / "prefs.db", dir / "prefs.db"}) {
        SCOPED_TRACE(path.string());
        Engine::LogCapture log;
        auto store = PreferenceStore::OpenFile(path);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("Could not open"), std::string::npos);
        EXPECT_FALSE(store->SavesToDisk());
        store->SetInt("a", 1);
        EXPECT_FALSE(store->Save());
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_TRUE(fs::is_directory(dir / "prefs.db"));
    EXPECT_TRUE(AsideFiles(dir).empty());
}

}  // namespace
