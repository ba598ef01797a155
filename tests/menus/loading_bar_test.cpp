/*
 * Tests a loading screen that loads a scene given by index, shows the progress each frame as a bar
 * fill and a percent text, and gives way once the load is done.
 */
#include "menus/loading_bar.h"

#include <gtest/gtest.h>

#include "platform/ui/ui.h"
#include "tests/menus/menu_fixture.h"

using Zelqor::Menus::LoadingBar;

namespace {

using LoadingBarTest = MenuTest::MenuFixture;

TEST_F(LoadingBarTest, ShowsTheProgressEachFrameUntilTheSceneSwitches) {
    LoadingBar* bar = nullptr;
    Engine::UI::Text* percent = nullptr;
    Engine::UI::Image* image = nullptr;
    world.Build([&] {
        auto& canvas = Engine::UI::CreateUIObject(world, "Canvas", nullptr);
        canvas.AddComponent<Engine::UI::Canvas>();
        percent =
            &Engine::UI::CreateUIObject(world, "Percent", &canvas).AddComponent<Engine::UI::Text>();
        image =
            &Engine::UI::CreateUIObject(world, "Bar", &canvas).AddComponent<Engine::UI::Image>();
        image->type = Engine::UI::ImageType::Filled;
        bar = &world.CreateObject("Loading").AddComponent<LoadingBar>();
        bar->level = *world.Scenes().IndexOf("Garage");
        bar->loadPercent = percent;
        bar->progressBar = image;
    });
    // Four load frames make the fill 0, 1/4, 2/4 and 3/4; the switch comes with the fifth step, so
    // 100 is not seen here.
    world.Scenes().SetAsyncLoadFrames(4);

    std::vector<std::string> shown;
    // Stops if the scene switches early, because the text and image belong to the old scene and
    // may be gone after it.
    for (int i = 0; i < 4 && world.Scenes().ActiveSceneName() == "Title"; ++i) {
        Frame();
        shown.push_back(percent->text);
        EXPECT_FLOAT_EQ(image->FillAmount(), i / 4.0f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"%0", "%25", "%50", "%75"}));
    Frame();
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Garage");
}

TEST(LoadingBarText, ShowsTheWholePercentOfTheFill) {
    // The fraction is cut, not rounded: 0.999 shows 99.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "%0"}, {0.456f, "%45"}, {0.999f, "%99"}, {0.5f, "%50"}, {1.0f, "%100"}};
    for (const auto& [fill, text] : cases)
        EXPECT_EQ(LoadingBar::PercentText(fill), text) << fill;
}

}  // namespace
