/*
 * Tests the two menu actions: loading a level, which shows an overlay at once and changes scene a
 * frame later, and quitting.
 */
#include "menus/main_menu.h"

#include <gtest/gtest.h>

#include "tests/menus/menu_fixture.h"

using Zelqor::Menus::MainMenu;

namespace {

using MainMenuTest = MenuTest::MenuFixture;

TEST_F(MainMenuTest, ShowsLoadingAndSwitchesNextFrame) {
    auto& loading = world.CreateObject("Loading overlay");
    loading.SetActive(false);
    auto& menu = world.CreateObject("Menu").AddComponent<MainMenu>();
    menu.Loading = &loading;
    menu.LoadLevel("Day_Scene");
    EXPECT_TRUE(loading.ActiveSelf());
    // The change waits for the next frame, so the overlay is already active while the old scene
    // remains.
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Title");
    Frame();
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Day_Scene");
}

TEST_F(MainMenuTest, ExitQuits) {
    world.CreateObject("Menu").AddComponent<MainMenu>().Exit();
    EXPECT_TRUE(world.App().QuitRequested());
}

}  // namespace
