/*
 * Checks what a preference store returns, first held in memory and then through a database file.
 * The file tests share one shape: an inner scope opens the store, changes and saves it, the
 * scope's end destroys it, and a second OpenFile on the same path reads what reached the disk. The
 * final expectations therefore come from the file and not from the first object's memory. The last
 * test goes through the static Prefs calls, which share one current store, so it must put the
 * former store back when it ends.
 */
#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "tests/platform/prefs/temp_dir.h"

namespace {

using Engine::PreferenceStore;

TEST(PreferenceStore, ReadingAnotherTypeThanStoredGivesTheDefault) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "text");

    EXPECT_EQ(store->GetInt("i", -1), 5);
    // Not even a number converts: the int 5 read as a float gives the default 7.5, not 5.0. The
    // defaults differ from the stored values, or a conversion would go unnoticed.
    EXPECT_EQ(store->GetFloat("i", 7.5f), 7.5f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetFloat("f", 0), 2.5f);
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetString("s", "d"), "text");
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", 1.5f), 1.5f);
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetFloat("absent"), 0.0f);
    EXPECT_EQ(store->GetString("absent"), "");

    // A write of another type replaces the entry and its type.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
    EXPECT_EQ(store->Count(), 3u);
}

TEST(PreferenceStore, HasDeleteAndDeleteAll) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_TRUE(store->HasKey("a"));
    store->DeleteKey("a");
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->Count(), 0u);
}

TEST(PreferenceStore, MemoryStoreHasNoFileToSaveTo) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("a", 1);
    EXPECT_FALSE(store->SavesToDisk());
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST(PreferenceStoreFile, SavedEntriesComeBackExactlyAfterReopening) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    // The length 3 is given because a string built from the literal alone would end at the zero
    // byte and hold just "a".
    const std::string withNul("a\0b", 3);
    const std::string hostileKey = "x'); DROP TABLE entries; --";
    {
        // Captured before the store opens, so a line logged by OpenFile would be counted; a path
        // with no file yet must open silently.
        Engine::LogCapture log;
        auto store = PreferenceStore::OpenFile(path);
        ASSERT_TRUE(store->SavesToDisk());
        EXPECT_TRUE(log.Lines().empty());
        store->SetInt("max", std::numeric_limits<int>::max());
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetFloat("tenth", 0.1f);
        store->SetFloat("big", std::numeric_limits<float>::max());
        store->SetFloat("DragIconPosX", -450.0f);
        store->SetString("empty", "");
        store->SetString("unicode", "Zürich – 東京 🚌");
        store->SetString("nul", withNul);
        store->SetString(hostileKey, "'\"; DELETE FROM entries");
        store->SetInt("Ä-key", 3);
        EXPECT_TRUE(store->HasUnsavedChanges());
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());
    }
    Engine::LogCapture log;
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store->Count(), 10u);
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    // 0.1f has no exact binary form, so a value saved as shortened decimal text could come back as
    // a neighbouring float; the exact comparison would catch that.
    EXPECT_EQ(store->GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store->GetFloat("big"), std::numeric_limits<float>::max());
    EXPECT_EQ(store->GetFloat("DragIconPosX"), -450.0f);
    EXPECT_EQ(store->GetInt("DragIconPosX", 9), 9) << "the type survives the file";
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "d"), "");
    EXPECT_EQ(store->GetString("unicode"), "Zürich – 東京 🚌");
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString(hostileKey), "'\"; DELETE FROM entries");
    EXPECT_EQ(store->GetInt("Ä-key"), 3);
}

TEST(PreferenceStoreFile, OnlySavedChangesReachTheFile) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    {
        auto store = PreferenceStore::OpenFile(path);
        store->SetInt("kept", 1);
        store->SetInt("deleted", 2);
        store->SetInt("changed", 3);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("deleted");
        store->SetInt("changed", 4);
        ASSERT_TRUE(store->Save());
        // These three changes are lost with the store, because its destruction does not save. The
        // file keeps the second commit: "kept" is still 1 and "changed" is 4, not 5.
        store->SetInt("changed", 5);
        store->SetInt("unsaved", 6);
        store->DeleteKey("kept");
    }
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->GetInt("changed"), 4);
    EXPECT_FALSE(store->HasKey("unsaved"));
}

TEST(PreferenceStoreFile, DeleteAllThenNewEntriesSavesOnlyTheNewOnes) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    {
        auto store = PreferenceStore::OpenFile(path);
        store->SetInt("old", 1);
        store->SetInt("again", 1);
        ASSERT_TRUE(store->Save());
        // "again" exists before and after the wipe. A save that wrote the new entries first and
        // cleared the old ones after them would lose it, and one that skipped the clearing would
        // leave "old", making three entries instead of two.
        store->DeleteAll();
        store->SetInt("again", 2);
        store->SetString("new", "n");
        ASSERT_TRUE(store->Save());
    }
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->Count(), 2u);
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->GetInt("again"), 2);
    EXPECT_EQ(store->GetString("new"), "n");
}

TEST(PreferenceStoreFile, ANumberThatIsNoNumberIsRefusedAndSavingGoesOn) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    {
        auto store = PreferenceStore::OpenFile(path);
        store->SetFloat("DragIconPosX", -450.0f);
        ASSERT_TRUE(store->Save());
        // Starts after the first save, so the three lines counted below can come from the three
        // refused writes only.
        Engine::LogCapture log;
        store->SetFloat("DragIconPosX", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("DragIconPosY", std::numeric_limits<float>::infinity());
        store->SetFloat("Speed", -std::numeric_limits<float>::infinity());
        store->SetInt("Coins", 12);
        ASSERT_EQ(log.Lines().size(), 3u);
        for (const char* key : {"\"DragIconPosX\"", "\"DragIconPosY\"", "\"Speed\""}) {
            EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                                    [&](const Engine::LogLine& line) {
                                        return line.text.find(key) != std::string::npos;
                                    }),
                      1)
                << key;
        }
        // A refused write leaves the entry as it was: the earlier -450 stays, and a key without an
        // earlier value stays absent. The save then succeeds without a fourth log line.
        EXPECT_EQ(store->GetFloat("DragIconPosX"), -450.0f);
        EXPECT_FALSE(store->HasKey("DragIconPosY"));
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(log.Lines().size(), 3u);
    }
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->GetFloat("DragIconPosX"), -450.0f);
    EXPECT_EQ(store->GetInt("Coins"), 12);
    EXPECT_EQ(store->Count(), 2u);
}

TEST(Prefs, UseSavesTheStoreItReplaces) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    auto previous = Engine::Prefs::Use(PreferenceStore::OpenFile(path));
    Engine::Prefs::SetInt("TruckID", 2);
    // Null puts a store that does not save to disk in place, and the call returns the file store.
    // No Save was called here, so its lack of unsaved changes shows that Use saved it.
    auto fileStore = Engine::Prefs::Use(nullptr);
    EXPECT_FALSE(Engine::Prefs::Store().SavesToDisk());
    EXPECT_FALSE(Engine::Prefs::HasKey("TruckID"));
    EXPECT_FALSE(fileStore->HasUnsavedChanges());
    fileStore.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("TruckID"), 2);
    Engine::Prefs::Use(previous);
}

}  // namespace
