/*
 * Calls the title screen's handlers in a world with a few empty scenes and a recorder in place of
 * the URL opener, then looks at the active scene, the recorded addresses and the quit request. A
 * store address is a fixed prefix followed by the percent-encoded package identifier, so the
 * encoder is also tested by itself.
 */
#include "menus/start_screen.h"

#include <gtest/gtest.h>

#include "menus/store_listing.h"
#include "tests/menus/menu_fixture.h"
#include "zelqor/build_settings.h"

using Zelqor::Menus::StartScreen;
using Zelqor::Menus::UrlEncode;

namespace {

using StartScreenTest = MenuTest::MenuFixture;

TEST_F(StartScreenTest, NextLevelLoadsTheGarageWhateverNextLevelHolds) {
    auto& screen = world.CreateObject("Title screen").AddComponent<StartScreen>();
    screen.nextLevel = "Day_Scene";
    // A load spread over two frames lets the test see the old scene still active after the first
    // frame; the three frames after that are enough to finish it.
    world.Scenes().SetAsyncLoadFrames(2);
    screen.NextLevel();
    Frame();
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Title") << "the load starts at the frame's end";
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Garage");
}

TEST_F(StartScreenTest, RateUsOpensTheStoreListingWithTheEncodedIdentifier) {
    auto& screen = world.CreateObject("Title screen").AddComponent<StartScreen>();
    // Until an identifier is set, the address carries the one from the build settings.
    screen.RateUs();
    world.App().SetPackageIdentifier("com.zelqor.bus&x=1 ü");
    screen.RateUs();
    const std::string prefix = BuildSettings::kStoreListingPrefix;
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], prefix + BuildSettings::kPackageId);
    EXPECT_EQ(opened[1], prefix + "com.zelqor.bus%26x%3D1%20%C3%BC");
    EXPECT_TRUE(prefix.ends_with("/store/apps/details?id="));
}

TEST_F(StartScreenTest, MoreGamesQuitsAndOpensNothing) {
    world.CreateObject("Title screen").AddComponent<StartScreen>().MoreGames();
    EXPECT_TRUE(world.App().QuitRequested());
    EXPECT_TRUE(opened.empty());
}

TEST(UrlEncode, KeepsUnreservedCharactersAndEncodesTheRest) {
    EXPECT_EQ(UrlEncode("com.zelqor_bus-2~"), "com.zelqor_bus-2~");
    EXPECT_EQ(UrlEncode("a b&c=d?e#f/g%"), "a%20b%26c%3Dd%3Fe%23f%2Fg%25");
    // Encoding works on bytes, not characters: ü is C3 BC in UTF-8 and becomes two escapes.
    EXPECT_EQ(UrlEncode("ü"), "%C3%BC");
}

}  // namespace
