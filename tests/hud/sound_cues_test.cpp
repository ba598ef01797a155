// The cues of play heard as a player hears them: the stop's countdown, the level's end, and the
// bus itself driven through the real physics into a wall and braked to a stop.
#include "hud/sound_cues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_controller.h"
#include "tests/hud/hud_fixture.h"
#include "tests/platform/vehicle/vehicle_fixture.h"

namespace {

using Zelqor::GameState;
using Zelqor::Game::GameController;
using Zelqor::Hud::SoundCues;

// Lists the clips in the order they were requested, leaving out every request that is not a
// one-off play.
std::vector<std::string> Played(const Engine::AudioSource& source) {
    std::vector<std::string> names;
    for (const auto& request : source.RecentRequests()) {
        if (request.kind == Engine::AudioRequestKind::PlayOnce)
            names.push_back(request.clip->name);
    }
    return names;
}

// Call it inside world.Build, as both fixtures do, so the audio source is assigned before the cues
// first run.
SoundCues& AddCues(Engine::World& world) {
    Engine::SceneObject& holder = world.CreateObject("Sound cues");
    auto& cues = holder.AddComponent<SoundCues>();
    cues.audioSource = &holder.AddComponent<Engine::AudioSource>();
    return cues;
}

class SoundCuesInPlay : public ::testing::Test {
  protected:
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    HudTest::Hud hud;
    GameController* controller = nullptr;
    SoundCues* cues = nullptr;

    void SetUp() override {
        world.Build([&] {
            hud = HudTest::BuildHud(world);
            controller = &world.CreateObject("Game").AddComponent<GameController>();
            cues = &AddCues(world);
        });
        world.Step(0.02f);
    }
    void TearDown() override { Engine::Vehicle::PlayerVehicle::Set(nullptr); }

    // The leading :: is needed: inside the class the plain name finds this member, which hides the
    // free function.
    std::vector<std::string> Played() const { return ::Played(*cues->audioSource); }
    void Frame() { world.Step(0.02f); }
};

TEST_F(SoundCuesInPlay, TheDoorsOpenOnTheCountdownEachStepTicksAndTheDoorsCloseOnBoard) {
    // BuildHud leaves the timer active, so it is hidden for a frame first; otherwise showing it
    // would be no change.
    hud.controller->ShowTimer(false);
    Frame();
    // Requests made so far are skipped, so only the countdown's own cues are compared.
    const size_t before = Played().size();
    // The opening figure does not tick: showing the timer at "3" gives door_chime alone, then "2"
    // and "1" give one countdown each.
    hud.controller->SetCountDownText("3");
    hud.controller->ShowTimer(true);
    Frame();
    hud.controller->SetCountDownText("2");
    Frame();
    Frame();  // the same figure again ticks nothing
    hud.controller->SetCountDownText("1");
    Frame();
    hud.controller->SetCountDownText("0");
    // The last figure, the start of play and the hidden timer all fall within one frame, which
    // must give a single boarding cue and no tick for "0".
    controller->SetState(GameState::Started);
    hud.controller->ShowTimer(false);
    Frame();
    const auto played = Played();
    EXPECT_EQ(std::vector<std::string>(played.begin() + before, played.end()),
              (std::vector<std::string>{"door_chime", "countdown", "countdown", "boarding"}));
}

TEST_F(SoundCuesInPlay, AFinishedLevelHasItsFanfareAndAFailedOneItsTwoNotes) {
    struct Case {
        GameState end;
        const char* clip;
    };
    for (const Case& c :
         {Case{GameState::Finished, "fanfare"}, Case{GameState::Failed, "time_up"}}) {
        SCOPED_TRACE(c.clip);
        controller->SetState(GameState::Started);
        Frame();
        // Counted after the Started frame, so a cue from starting again is not taken for the
        // ending's. The two frames that follow check that the ending plays just once.
        const size_t before = Played().size();
        controller->SetState(c.end);
        Frame();
        Frame();
        ASSERT_EQ(Played().size(), before + 1);
        EXPECT_EQ(Played().back(), c.clip);
    }
}

class SoundCuesDriving : public ::testing::Test {
  protected:
    VehicleTest::DrivingRange range;
    SoundCues* cues = nullptr;

    void SetUp() override {
        range.world.Build([&] { cues = &AddCues(range.world); });
        range.bus->TurnEngineOnImmediate();
    }
    void TearDown() override { Engine::Vehicle::PlayerVehicle::Set(nullptr); }

    int Count(const std::string& clip) const {
        int n = 0;
        // Adds 1 for each exact match. The total runs from the start of the test, so later checks
        // include earlier cues.
        for (const auto& name : Played(*cues->audioSource))
            n += name == clip;
        return n;
    }
};

TEST_F(SoundCuesDriving, RunningIntoAWallKnocksOnceAndAGentleDriveNever) {
    range.world.Build([&] {
        auto& wall = range.world.CreateObject("Wall");
        wall.transform.SetPosition({0, 1.5f, 40});
        wall.AddComponent<Engine::BoxCollider>().size = {20, 3, 1};
    });
    // The first stretch ends at 25, short of the wall at 40, and shows that driving alone makes no
    // crash cue.
    range.StepUntil(
        [&] {
            range.HoldSpeed(15.0f);
            return range.Position().z > 25.0f;
        },
        30.0f);
    EXPECT_EQ(Count("crash"), 0);
    // The condition is never met, so the bus is pushed on for the whole limit. Staying pressed
    // against the wall must not add a second knock.
    range.StepUntil(
        [&] {
            range.HoldSpeed(20.0f);
            return false;
        },
        3.0f);
    EXPECT_EQ(Count("crash"), 1);
}

TEST_F(SoundCuesDriving, BrakingToAStopLetsTheAirBrakeOffOnceStopped) {
    range.bus->input.throttle = 1.0f;
    ASSERT_GT(range.StepUntil([&] { return range.Speed() >= 30.0f; }, 30.0f), 0.0f);
    range.bus->input.throttle = 0.0f;
    range.bus->input.brake = 1.0f;
    // Ten steps of braking from 30 leave the bus still rolling, and the hiss must wait for the
    // stop.
    range.Step(10);
    EXPECT_EQ(Count("brake_hiss"), 0);
    ASSERT_GT(range.StepUntil([&] { return range.Speed() < 0.5f; }, 10.0f), 0.0f);
    // The count is read after the pedal is released, so stopping and releasing together may give
    // only one hiss.
    range.bus->input.brake = 0.0f;
    range.Step(10);
    EXPECT_EQ(Count("brake_hiss"), 1);
}

}  // namespace
