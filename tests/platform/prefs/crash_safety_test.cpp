// A writer process is killed with SIGKILL while it saves, over and over; every reopened store
// must hold one whole committed generation of entries, never a mix and never less.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>

#include "platform/prefs/preference_store.h"
#include "tests/platform/prefs/temp_dir.h"

namespace {

using Engine::PreferenceStore;

constexpr int kKeys = 150;
constexpr int kTrials = 60;

// One message from the writer: 'S' before it starts saving a generation, 'C' once Save returned.
struct Message {
    char tag;
    int generation;
};

std::string TextFor(int generation, int key) {
    return std::string(64 + key % 40, static_cast<char>('a' + (generation + key) % 26)) +
           std::to_string(generation);
}

// Every generation rewrites all keys, deletes the previous generation's marker and adds its own,
// so a half-applied commit shows as mixed values, a missing marker or a wrong count.
void WriteGeneration(PreferenceStore& store, int generation) {
    store.SetInt("generation", generation);
    for (int k = 0; k < kKeys; ++k) {
        store.SetInt("n" + std::to_string(k), generation * 1000 + k);
        store.SetString("t" + std::to_string(k), TextFor(generation, k));
    }
    store.DeleteKey("marker" + std::to_string(generation - 1));
    store.SetFloat("marker" + std::to_string(generation), static_cast<float>(generation) + 0.5f);
}

void ExpectWholeGeneration(const PreferenceStore& store, int generation) {
    ASSERT_EQ(store.GetInt("generation", -1), generation);
    if (generation == 0) {
        EXPECT_EQ(store.Count(), 0u);
        return;
    }
    EXPECT_EQ(store.Count(), static_cast<size_t>(2 + 2 * kKeys));
    for (int k = 0; k < kKeys; ++k) {
        ASSERT_EQ(store.GetInt("n" + std::to_string(k), -1), generation * 1000 + k) << k;
        ASSERT_EQ(store.GetString("t" + std::to_string(k)), TextFor(generation, k)) << k;
    }
    EXPECT_EQ(store.GetFloat("marker" + std::to_string(generation)), generation + 0.5f);
}

[[noreturn]] void RunWriter(const std::filesystem::path& path, int out) {
    auto store = PreferenceStore::OpenFile(path);
    const int first = store->GetInt("generation", 0) + 1;
    for (int generation = first;; ++generation) {
        Message start{'S', generation};
        if (write(out, &start, sizeof start) != sizeof start)
            _exit(3);
        WriteGeneration(*store, generation);
        if (!store->Save())
            _exit(4);
        Message done{'C', generation};
        if (write(out, &done, sizeof done) != sizeof done)
            _exit(3);
    }
}

void Spin(int rounds) {
    std::atomic<int> counter{0};
    while (counter.fetch_add(1, std::memory_order_relaxed) < rounds) {
    }
}

std::optional<Message> Read(int in) {
    Message message{};
    ssize_t got = 0;
    do {
        got = read(in, &message, sizeof message);
    } while (got < 0 && errno == EINTR);
    if (got != sizeof message)
        return std::nullopt;
    return message;
}

TEST(PreferenceStoreCrash, SigkillDuringSaveLeavesTheLastCommit) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    int committed = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path, fds[1]);
        }
        close(fds[1]);

        // Let the writer commit one to three generations, then kill it right after it
        // announces the next save; a varying spin spreads the kill over the save.
        const int commitsBeforeKill = 1 + trial % 3;
        int commitsSeen = 0;
        int started = committed;
        bool killed = false;
        while (auto message = Read(fds[0])) {
            if (message->tag == 'C') {
                committed = message->generation;
                ++commitsSeen;
            } else {
                started = message->generation;
                if (commitsSeen >= commitsBeforeKill && !killed) {
                    Spin((trial * 7919) % 200000);
                    kill(child, SIGKILL);
                    killed = true;
                }
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself with status " << status;

        auto store = PreferenceStore::OpenFile(path);
        const int found = store->GetInt("generation", 0);
        // The save under way may have become durable just before the kill.
        if (found != committed) {
            ASSERT_EQ(found, started);
            ASSERT_EQ(started, committed + 1);
        }
        ExpectWholeGeneration(*store, found);
        committed = found;
    }
}

}  // namespace
