// Another process holds the store's write lock while the game closes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "tests/platform/prefs/temp_dir.h"

namespace {

using Engine::PreferenceStore;

// A second connection to the store that holds its write lock from construction on.
class WriteLock {
  public:
    explicit WriteLock(const std::filesystem::path& path) {
        sqlite3_open(path.c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() {
        Release();
        sqlite3_close(db_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool Locked() const { return locked_; }
    void Release() {
        if (locked_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        locked_ = false;
    }

  private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

// A store with a commit behind it and a change waiting, locked by another connection.
class LockedStore : public ::testing::Test {
  protected:
    void SetUp() override {
        store = PreferenceStore::OpenFile(path);
        store->SetInt("Coins", 1);
        ASSERT_TRUE(store->Save());
        lock = std::make_unique<WriteLock>(path);
        ASSERT_TRUE(lock->Locked());
        store->SetInt("Coins", 2);
    }

    ZelqorTest::TempDir dir;
    const std::filesystem::path path = dir / "prefs.db";
    std::shared_ptr<PreferenceStore> store;
    std::unique_ptr<WriteLock> lock;
};

TEST_F(LockedStore, TheLastSaveWaitsLongerForIt) {
    // Longer than an ordinary save waits, well within what the last one does.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        lock->Release();
    });
    Engine::LogCapture log;
    EXPECT_TRUE(store->SaveBeforeExit());
    releaser.join();
    EXPECT_TRUE(log.Lines().empty());
    store.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("Coins"), 2);
}

TEST_F(LockedStore, TheLastSaveThatFailsSaysTheChangesAreLost) {
    Engine::LogCapture log;
    EXPECT_FALSE(store->SaveBeforeExit());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("are lost"), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].text.find("next"), std::string::npos) << log.Lines()[0].text;
}

}  // namespace
