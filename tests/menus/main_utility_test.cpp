/*
 * Tests the component that prepares the game at start and then serves the menus. On creation it
 * writes a fixed list of default preferences, unless the FirstRun2 key exists, and sets quality,
 * resolution and the main camera's aspect. After that it answers keys during each frame: Escape
 * toggles the exit menu, while E and H change preferences if developer keys are on. Its other
 * methods act on request: they show and hide objects, open a page, load a scene or quit.
 */
#include "menus/main_utility.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "tests/menus/menu_fixture.h"

using Zelqor::Menus::MainUtility;

namespace {

using Engine::Prefs;

class MainUtilityTest : public MenuTest::MenuFixture {
  protected:
    // The fields are set inside Build so that they are in place when the component starts up. A
    // second call adds another utility to the same world, which plays the part of a later run.
    MainUtility& Create(int startingScore = 1400) {
        MainUtility* utility = nullptr;
        world.Build([&] {
            auto& exit = world.CreateObject("Exit menu");
            exit.SetActive(false);
            utility = &world.CreateObject("Utility").AddComponent<MainUtility>();
            utility->exitMenu = &exit;
            utility->startingScore = startingScore;
        });
        return *utility;
    }
    // A key press is acted on during a frame, so the two go together.
    void Tap(Engine::Key key) {
        world.Input().Tap(key);
        Frame();
    }
};

// Spelled out apart from FirstRunDefaults, so that a changed key, value or order there shows up as
// a difference. 13 named keys plus 10 digits times 5 parts make 63.
std::vector<std::pair<std::string, int>> ExpectedFirstRun() {
    std::vector<std::pair<std::string, int>> keys = {
        {"FirstRun2", 3},   {"CarLevelNum", 1}, {"BusLevelNum", 1},  {"TruckLevelNum", 1},
        {"TruckColor0", 0}, {"TruckColor1", 1}, {"AmbientSound", 3}, {"Sea", 3},
        {"Car0", 3},        {"Bus0", 3},        {"Truck0", 3},       {"Coins", 1400},
        {"LevelXP", 1},
    };
    for (char n = '0'; n <= '9'; ++n) {
        for (const char* part : {"Ring0", "Exhaust0", "Guard0", "Horn0", "Roof0"}) {
            keys.emplace_back(std::string(1, n) + part, 3);
        }
    }
    return keys;
}

TEST_F(MainUtilityTest, FirstRunWritesTheSixtyThreeDefaultsInOrder) {
    const auto expected = ExpectedFirstRun();
    ASSERT_EQ(expected.size(), 63u);
    EXPECT_EQ(MainUtility::FirstRunDefaults(1400), expected);

    Create();
    EXPECT_EQ(Prefs::Store().Count(), 63u);
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
        EXPECT_EQ(Prefs::GetInt(key, -1), value) << key;
    }
    EXPECT_EQ(Prefs::GetInt("9Roof0"), 3);
}

TEST_F(MainUtilityTest, LaterRunsWriteNothing) {
    Create();
    // This and the deleted key are probes: a repeated first run would set the coins to 999 and
    // bring the key back. 63 less the deleted one leaves 62.
    Prefs::SetInt("Coins", 20);
    Prefs::DeleteKey("0Ring0");
    Create(999);
    EXPECT_EQ(Prefs::GetInt("Coins"), 20);
    EXPECT_FALSE(Prefs::HasKey("0Ring0"));
    EXPECT_EQ(Prefs::Store().Count(), 62u);
}

TEST_F(MainUtilityTest, GaragesFirstRunAlreadyDoneWritesNothing) {
    // This key alone marks the first run as done; the other defaults stay missing.
    Prefs::SetInt("FirstRun2", 3);
    Create();
    EXPECT_EQ(Prefs::Store().Count(), 1u);
}

TEST_F(MainUtilityTest, SetsTheScreenUpOnCreation) {
    // Starts from a level other than 0, so the check below shows that creation changed it.
    world.App().SetQualityLevel(2);
    MainUtility* utility = nullptr;
    Engine::Camera* mapCamera = nullptr;
    Engine::Camera* mainCamera = nullptr;
    world.Build([&] {
        // Created first and without the MainCamera tag, so code that took the first camera it
        // found would fail the test.
        mapCamera = &world.CreateObject("MapCamera").AddComponent<Engine::Camera>();
        mapCamera->targetTexture = std::make_shared<Engine::RenderTexture>("Map", 256, 256);
        auto& main = world.CreateObject("Main Camera");
        main.SetTag("MainCamera");
        mainCamera = &main.AddComponent<Engine::Camera>();
        utility = &world.CreateObject("Utility").AddComponent<MainUtility>();
        utility->xx = 1920;
        utility->yy = 1080;
    });
    EXPECT_EQ(world.App().QualityLevel(), 0);
    EXPECT_EQ(world.App().CurrentResolution(), (Engine::Resolution{1920, 1080}));
    ASSERT_TRUE(mainCamera->aspect.has_value());
    // The aspect is xx / yy: 1920 / 1080 = 1.7777778.
    EXPECT_FLOAT_EQ(*mainCamera->aspect, 1.7777778f);
    EXPECT_FALSE(mapCamera->aspect.has_value()) << "only the main camera";
}

TEST_F(MainUtilityTest, BackButtonShowsAndHidesTheExitMenu) {
    MainUtility& utility = Create();
    Tap(Engine::Key::Escape);
    EXPECT_TRUE(utility.exitMenu->ActiveSelf());
    Frame();
    EXPECT_TRUE(utility.exitMenu->ActiveSelf()) << "only a new press toggles";
    Tap(Engine::Key::Escape);
    EXPECT_FALSE(utility.exitMenu->ActiveSelf());
}

TEST_F(MainUtilityTest, DeveloperKeysDoNothingUnlessTheSettingIsOn) {
    Create();
    Engine::LogCapture log;
    Tap(Engine::Key::H);
    Tap(Engine::Key::E);
    EXPECT_EQ(Prefs::Store().Count(), 63u);
    EXPECT_EQ(Prefs::GetInt("Coins"), 1400);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MainUtilityTest, DeveloperKeysAddCoinsAndWipeWhenTheSettingIsOn) {
    world.App().SetDevKeys(true);
    Create();
    Tap(Engine::Key::E);
    // E adds 14000: 1400 + 14000 = 15400.
    EXPECT_EQ(Prefs::GetInt("Coins"), 15400);
    // One below the limit, so adding 14000 would overflow an int; the sum has to stop at the
    // maximum instead.
    Prefs::SetInt("Coins", std::numeric_limits<int>::max() - 1);
    Tap(Engine::Key::E);
    EXPECT_EQ(Prefs::GetInt("Coins"), std::numeric_limits<int>::max());

    Engine::LogCapture log;
    // The wipe takes FirstRun2 with it, so a utility created after this would write the defaults
    // again.
    Tap(Engine::Key::H);
    EXPECT_EQ(Prefs::Store().Count(), 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Deleted every stored preference (developer key H)");
    Tap(Engine::Key::E);
    EXPECT_EQ(Prefs::GetInt("Coins"), 14000) << "absent coins read as 0";
}

TEST_F(MainUtilityTest, SceneActions) {
    MainUtility& utility = Create();
    auto& loading = world.CreateObject("Loading overlay");
    loading.SetActive(false);
    utility.Loading = &loading;
    auto& panel = world.CreateObject("Panel");

    utility.SetFalse(&panel);
    EXPECT_FALSE(panel.ActiveSelf());
    utility.SetTrue(&panel);
    EXPECT_TRUE(panel.ActiveSelf());
    utility.ToggleObject(&panel);
    EXPECT_FALSE(panel.ActiveSelf());
    utility.ToggleObject(&panel);
    EXPECT_TRUE(panel.ActiveSelf());
    // Null has to be accepted without a crash.
    utility.SetTrue(nullptr);

    utility.OpenURL("https://zelqor.example/help");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://zelqor.example/help"}));

    // With three load frames the scene is still Title after the first and Garage after the third,
    // while the overlay is up from the call itself.
    world.Scenes().SetAsyncLoadFrames(3);
    utility.LoadLevel("Garage");
    EXPECT_TRUE(loading.ActiveSelf());
    Frame();
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Title") << "loading takes its frames";
    Frame();
    Frame();
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Garage");
}

TEST_F(MainUtilityTest, ExitQuits) {
    Create().Exit();
    EXPECT_TRUE(world.App().QuitRequested());
}

}  // namespace
