// The town's hour: the looks of day, evening and night, the setting that picks them, and the
// cycle that moves through them with game time.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "scenes/kit/town/time_of_day.h"

namespace {

using namespace Zelqor::Scenes;

// Unweighted sum of the three channels, alpha left out: a colour of 0.1 in each gives 0.3, the
// limit the night sky's zenith has to stay under.
float Brightness(Engine::Color c) {
    return c.r + c.g + c.b;
}

TEST(Daylight, NoonIsBrightEveningLowAndWarmNightDarkWithTheLampsOn) {
    const Daylight noon = DaylightAt(HourOf(TimeOfDaySetting::Day));
    const Daylight evening = DaylightAt(HourOf(TimeOfDaySetting::Evening));
    const Daylight night = DaylightAt(HourOf(TimeOfDaySetting::Night));
    EXPECT_GT(noon.sunPitch, 40);
    EXPECT_LT(evening.sunPitch, 20);
    // More red than blue at the horizon is what counts as warm here.
    EXPECT_GT(evening.horizon.r, evening.horizon.b);
    EXPECT_GT(Brightness(noon.sunColor), Brightness(evening.sunColor));
    EXPECT_GT(Brightness(evening.ambient), Brightness(night.ambient));
    EXPECT_LT(Brightness(night.zenith), 0.3f);
    // Lamps: off by day, on in the evening and at night.
    EXPECT_LT(noon.darkness, 0.5f);
    EXPECT_GE(evening.darkness, 0.5f);
    EXPECT_GE(night.darkness, 0.5f);
    // Whole days wrap, and the blend between two looks lies between them.
    EXPECT_FLOAT_EQ(DaylightAt(13 + 24).sunPitch, noon.sunPitch);
    // Hours before midnight wrap as well: -11 + 24 = 13, the same hour that 13 + 24 comes back to.
    EXPECT_FLOAT_EQ(DaylightAt(-11).sunPitch, noon.sunPitch);
    const Daylight afternoon = DaylightAt(16);
    EXPECT_LT(afternoon.sunPitch, noon.sunPitch);
    EXPECT_GT(afternoon.sunPitch, evening.sunPitch);
}

class TimeOfDayScene : public ::testing::Test {
  protected:
    void SetUp() override {
        // The swap comes before the world is built, so each test starts with no setting stored and
        // its writes stay in memory. The store it replaces is kept for TearDown.
        previous = Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
        world.Build([&] {
            night = &world.CreateObject("Night lights");
            night->SetActive(false);
            time = &BuildDaylight(world, night);
        });
    }
    void TearDown() override { Engine::Prefs::Use(previous); }

    // Advances in whole 0.1 s steps, so a length that is no multiple of 0.1 runs slightly over;
    // Play(0.2f) is two steps.
    void Play(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f)
            world.Step(0.1f);
    }

    std::shared_ptr<Engine::PreferenceStore> previous;
    Engine::World world;
    Engine::SceneObject* night = nullptr;
    TimeOfDay* time = nullptr;
};

TEST_F(TimeOfDayScene, TheSettingPicksTheHourAndLightsTheTownAtNight) {
    // Nothing has been set yet, so this checks the default.
    Play(0.2f);
    EXPECT_FLOAT_EQ(time->Hour(), HourOf(TimeOfDaySetting::Day));
    EXPECT_FALSE(night->ActiveSelf());
    Engine::PlainKeys::kTimeOfDay.Set(static_cast<int>(TimeOfDaySetting::Night));
    Play(0.2f);
    EXPECT_TRUE(night->ActiveSelf());
    // Exact equality: two steps after the change the night look is fully in place, not still
    // blending from day.
    EXPECT_EQ(time->sky->zenithColor, DaylightAt(HourOf(TimeOfDaySetting::Night)).zenith);
    EXPECT_EQ(time->sun->ambientColor, DaylightAt(HourOf(TimeOfDaySetting::Night)).ambient);
    // A value no version wrote reads as day.
    Engine::PlainKeys::kTimeOfDay.Set(17);
    Play(0.2f);
    EXPECT_FALSE(night->ActiveSelf());
    EXPECT_FLOAT_EQ(time->Hour(), HourOf(TimeOfDaySetting::Day));
}

TEST_F(TimeOfDayScene, TheCycleGoesRoundTheDayWithGameTime) {
    Engine::PlainKeys::kTimeOfDay.Set(static_cast<int>(TimeOfDaySetting::Cycle));
    // A quarter of the cycle is six of the 24 hours, counted from the day setting's hour: 13
    // becomes 19, when the lamps are on.
    Play(kCycleSeconds / 4);
    EXPECT_NEAR(time->Hour(), HourOf(TimeOfDaySetting::Day) + 6, 0.1f);
    EXPECT_TRUE(night->ActiveSelf());
    Play(kCycleSeconds / 2);
    // Both plays add up to three quarters of the cycle, 18 hours: 13 + 18 = 31, which wraps to 7.
    // The tolerance absorbs the step overrun.
    EXPECT_NEAR(time->Hour(), HourOf(TimeOfDaySetting::Day) + 18 - 24, 0.1f);
    EXPECT_FALSE(night->ActiveSelf());
}

}  // namespace
