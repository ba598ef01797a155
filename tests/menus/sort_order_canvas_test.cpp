/*
 * Shows, hides and destroys a panel whose component stops game time and raises its canvas when
 * enabled, then sets both back when disabled. The order it goes back to depends on when the first
 * frame ran, and the time scale it goes back to is a fixed setting, not the value found on
 * showing. The time scale belongs to the world, so all panels in it write to the same one.
 */
#include "menus/sort_order_canvas.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

using Zelqor::Menus::SortOrderCanvas;

namespace {

class SortOrderCanvasTest : public ::testing::Test {
  protected:
    Engine::World world;
    // BuildPanel() overwrites these three pointers, so a test with two panels has to keep the
    // first panel's pointers itself.
    Engine::UI::Canvas* canvas = nullptr;
    Engine::SceneObject* panel = nullptr;
    SortOrderCanvas* sorter = nullptr;

    // A pause panel on its own canvas at drawing order 1, at the component's defaults.
    void BuildPanel(bool shown) {
        world.Build([&] {
            Engine::SceneObject& root = UITest::MakeCanvas(world, "PausePanel", 1);
            canvas = root.GetComponent<Engine::UI::Canvas>();
            root.SetActive(shown);
            panel = &root;
            sorter = &root.AddComponent<SortOrderCanvas>();
            sorter->canvas = canvas;
        });
    }
    void Frame() { world.Step(1.0f / 60.0f); }
    float TimeScale() { return world.Time().timeScale; }
};

TEST_F(SortOrderCanvasTest, ShowingPausesAndRaisesHidingResumesAtNormalSpeed) {
    BuildPanel(false);
    Frame();
    for (float before : {1.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(before);
        world.Time().timeScale = before;

        panel->SetActive(true);
        EXPECT_EQ(TimeScale(), 0.0f);
        EXPECT_EQ(canvas->sortingOrder, 3);
        // Read after showing, so a difference could come from the next frame alone.
        const float time = world.Time().time;
        Frame();
        EXPECT_EQ(world.Time().time, time) << "game time stands while the panel is shown";

        panel->SetActive(false);
        EXPECT_EQ(TimeScale(), 1.0f) << "hiding resumes at normal speed, not at " << before;
    }
}

TEST_F(SortOrderCanvasTest, TheOrderRestoredIsTheOneSetBeforeTheFirstFrame) {
    // The first enabling comes before the first frame, so the first frame already sees the
    // raised order and hiding keeps the canvas there instead of going back to 1.
    BuildPanel(true);
    EXPECT_EQ(canvas->sortingOrder, 3);
    Frame();
    EXPECT_EQ(sorter->previousSortingOrder, 3);

    panel->SetActive(false);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(SortOrderCanvasTest, DestroyingAShownPanelResumesTimeAndTheLastPanelDecides) {
    BuildPanel(true);
    Frame();
    SortOrderCanvas* first = sorter;
    Engine::SceneObject* firstPanel = panel;
    // 0.5 differs from the default of 1, so the checks below can tell which panel's disabling set
    // the scale.
    first->disableTimeScale = 0.5f;

    // The second panel pauses as well. Open panels are not counted, so destroying either one lets
    // time run again.
    BuildPanel(true);
    EXPECT_EQ(TimeScale(), 0.0f);
    world.DestroyImmediate(*firstPanel);
    EXPECT_EQ(TimeScale(), 0.5f) << "the last one to run decides, even with a panel still shown";

    world.DestroyImmediate(*panel);
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
