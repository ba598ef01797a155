/*
 * Checks the hand-over of functions from any thread to the main loop. Queueing runs nothing by
 * itself; a world step takes what is queued, runs it on the main thread and leaves the queue
 * empty.
 */
#include "platform/ads_sdk/main_loop_executor.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/platform/ads_sdk/local_network_fixture.h"

using Engine::Ads::MainLoopExecutor;

class MainLoopExecutorThreads : public Zelqor::Testing::LocalNetworkTest {};

TEST_F(MainLoopExecutorThreads, RunsWhatOtherThreadsQueueOnTheMainLoopInOrder) {
    Install();
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Written on the main loop only, so no lock is needed.
    std::vector<std::vector<int>> seen(kThreads);
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing it; the rest
        // may be referenced, as the threads are joined before it goes away.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                MainLoopExecutor::ExecuteInUpdate([&, t, i] {
                    seen[t].push_back(i);
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Joining first makes the count exact: 4 threads with 200 functions each give 800.
    EXPECT_EQ(MainLoopExecutor::QueuedCount(), size_t{kThreads * kEach});
    world.Step(0.016f);
    EXPECT_EQ(MainLoopExecutor::QueuedCount(), 0u);
    EXPECT_TRUE(allOnMain);
    // Threads interleave freely, so only the order within each thread's own list can be checked.
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), size_t{kEach});
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(list[i], i);
    }
}

TEST_F(MainLoopExecutorThreads, WhatAQueuedFunctionQueuesWaitsForTheNextFrame) {
    Install();
    int runs = 0;
    MainLoopExecutor::ExecuteInUpdate([&] {
        ++runs;
        // If the step also ran what was queued meanwhile, runs would be 2 after one frame, and a
        // function that queues itself again would never let the frame end.
        MainLoopExecutor::ExecuteInUpdate([&] { ++runs; });
    });
    EXPECT_EQ(runs, 0);
    world.Step(0.016f);
    EXPECT_EQ(runs, 1);
    world.Step(0.016f);
    EXPECT_EQ(runs, 2);
}
