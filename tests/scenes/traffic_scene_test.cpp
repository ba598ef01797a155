// The traffic in the driving scene: its car kinds, a light at every approach of the junctions
// the town file names, and the Traffic setting applied at once (or the run's own choice).
#include <gtest/gtest.h>

#include "platform/prefs/plain_keys.h"
#include "tests/scenes/game_world_fixture.h"
#include "traffic/town_traffic.h"

namespace {

using ScenesTest::GameWorld;
using Zelqor::Traffic::TownTraffic;
using Zelqor::Traffic::TrafficDensity;

TownTraffic& OpenDayScene(GameWorld& game) {
    game.Open(Zelqor::Scenes::kDayScene);
    game.Step(2);
    const auto all = game.world.FindAllOfType<TownTraffic>();
    EXPECT_EQ(all.size(), 1u);
    return *all.front();
}

TEST(DaySceneTraffic, ThreeKindsOfCarsAndALightFacingEveryLaneIntoALitJunction) {
    GameWorld game;
    TownTraffic& traffic = OpenDayScene(game);
    ASSERT_EQ(traffic.carTemplates.size(), traffic.kinds.size());
    float shortest = 1e9f, longest = 0;
    for (size_t i = 0; i < traffic.kinds.size(); ++i) {
        ASSERT_NE(traffic.carTemplates[i].Get(), nullptr);
        EXPECT_FALSE(traffic.carTemplates[i]->ActiveSelf()) << "a template stays switched off";
        EXPECT_NE(traffic.carTemplates[i]->GetComponent<Zelqor::Traffic::CarLamps>(), nullptr);
        shortest = std::min(shortest, traffic.kinds[i].length);
        longest = std::max(longest, traffic.kinds[i].length);
    }
    EXPECT_GE(traffic.kinds.size(), 3u);
    EXPECT_GT(longest - shortest, 1.0f) << "sizes that differ";
    // Five junctions where four streets meet.
    EXPECT_EQ(traffic.signalHeads.size(), 20u);
}

TEST(DaySceneTraffic, TheSettingAppliesAtOnceAndTheRunsOwnChoiceOverridesIt) {
    GameWorld game;
    TownTraffic& traffic = OpenDayScene(game);
    ASSERT_NE(traffic.Sim(), nullptr);
    EXPECT_EQ(traffic.Sim()->WantedCars(), 16) << "normal unless set";
    Engine::PlainKeys::kTraffic.Set(static_cast<int>(TrafficDensity::Busy));
    game.Step();
    EXPECT_EQ(traffic.Sim()->WantedCars(), 26);
    Engine::PlainKeys::kTraffic.Set(static_cast<int>(TrafficDensity::Off));
    game.Step();
    EXPECT_EQ(traffic.Sim()->WantedCars(), 0);
    EXPECT_FALSE(traffic.Sim()->LightsOn()) << "no traffic, no lights";
    traffic.forced = TrafficDensity::Light;
    game.Step();
    EXPECT_EQ(traffic.Sim()->WantedCars(), 8);
    EXPECT_TRUE(traffic.Sim()->LightsOn());
}

}  // namespace
