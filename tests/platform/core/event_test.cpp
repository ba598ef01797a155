/*
 * Raises events and notes which listeners ran. Listeners run in the order they were added; one
 * that is removed while the event is being raised no longer runs, and one that is added then waits
 * for the next raise.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Event, RunsHandlersInOrderAndForgetsRemovedOnes) {
    Engine::Event<int> event;
    std::vector<std::string> calls;
    auto a = event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_TRUE(event.RemoveListener(a));
    // The id was used up by the first removal, so a second one finds nothing.
    EXPECT_FALSE(event.RemoveListener(a));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(Event, HandlersThatChangeTheListWhileItIsRaised) {
    Engine::Event<> event;
    std::vector<std::string> calls;
    // Declared ahead because the handler captures both ids by reference; they have their values by
    // the time the event is raised.
    Engine::ListenerId self, later;
    self = event.AddListener([&] {
        calls.push_back("self");
        event.RemoveListener(self);
        event.RemoveListener(later);
        event.AddListener([&] { calls.push_back("added"); });
    });
    later = event.AddListener([&] { calls.push_back("later"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
}

}  // namespace
