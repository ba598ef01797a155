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
             ASSERT_GT(bytes.size(), 3 * 4096u);
             for (size_t i = 4096; i < 2 * 4096; ++i)
                 bytes[i] = static_cast<char>(i * 7);
             ZelqorTest::WriteFile(p, bytes);
         }},
        {"entry of the wrong type",
         [](const fs::path& p) {
             WriteGoodStore(p, 3);
             Sql(p, "INSERT INTO entries VALUES ('Coins', 'int', 'many')");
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
        EXPECT_EQ(store->Count(), 0u);

        const auto aside = AsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ZelqorTest::ReadFile(aside[0]), damagedBytes);
        EXPECT_NE(log.Lines()[0].text.find(aside[0].string()), std::string::npos);

        // The game goes on saving into a fresh store at the same place.
        ASSERT_TRUE(store->SavesToDisk());
        store->SetInt("Coins", 7);
        ASSERT_TRUE(store->Save());
        store.reset();
        log.Clear();
        EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("Coins"), 7);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(PreferenceStoreFile, TwoDamagedFilesInARowAreBothKept) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    Engine::LogCapture log;
    ZelqorTest::WriteFile(path, "first");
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
    EXPECT_TRUE(AsideFiles(dir).empty());
}

TEST(PreferenceStoreFile, UnopenablePlaceRunsInMemoryAndCreatesNothing) {
    ZelqorTest::TempDir dir;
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
