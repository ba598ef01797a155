/*
 * Checks the text a Timer writes to its label as the world is stepped by hand. The label and the
 * timer share one object on a canvas, and the time shown is game time since the timer's first
 * frame.
 */
#include "routes/timer.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

namespace {

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.Build([&] {
            Engine::SceneObject& root = UITest::MakeCanvas(world, "HUD");
            Engine::SceneObject& label = Engine::UI::CreateUIObject(world, "Clock", &root);
            text = &label.AddComponent<Engine::UI::Text>();
            label.AddComponent<Zelqor::Routes::Timer>().timerLabel = text;
        });
    }
    // Quarter-second frames keep the clock exact.
    void Run(float seconds) { world.StepFrames(static_cast<int>(seconds * 4), 0.25f); }

    Engine::World world;
    Engine::UI::Text* text = nullptr;
};

TEST_F(TimerTest, ShowsMinutesSecondsAndHundredthsSinceItsFirstFrame) {
    // The game clock has run before the timer's first frame; it counts from there.
    world.Time().time = 12.5f;
    // This first frame brings the clock to 12.75 s, and the label must still read zero.
    world.Step(0.25f);
    EXPECT_EQ(text->text, "00 : 00 : 00");

    struct Mark {
        float at;
        const char* label;
    };
    float elapsed = 0;
    // Marks are total elapsed times. 6000 s is 100 minutes, so the minutes grow to three digits
    // instead of rolling over into hours.
    for (Mark m : {Mark{0.75f, "00 : 00 : 75"}, Mark{59.75f, "00 : 59 : 75"},
                   Mark{61.25f, "01 : 01 : 25"}, Mark{6000.0f, "100 : 00 : 00"}}) {
        Run(m.at - elapsed);
        elapsed = m.at;
        EXPECT_EQ(text->text, m.label) << m.at << " s";
    }
}

TEST_F(TimerTest, StandsStillWhileGameTimeIsStopped) {
    world.Step(0.25f);
    Run(1.5f);
    ASSERT_EQ(text->text, "00 : 01 : 50");
    world.Time().timeScale = 0;
    // 120 frames still run, but at time scale 0 they add no game time.
    Run(30);
    EXPECT_EQ(text->text, "00 : 01 : 50");
}

}  // namespace
