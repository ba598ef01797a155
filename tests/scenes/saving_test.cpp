// Every scene commits the preference store when the game goes to the background: a phone may
// end a paused game without another word.
#include <gtest/gtest.h>

#include "platform/prefs/prefs.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/scene_options.h"
#include "tests/platform/prefs/scoped_file_prefs.h"
#include "tests/scenes/game_world_fixture.h"

namespace {

TEST(Saving, EverySceneCommitsOnPause) {
    for (const char* scene : {Zelqor::Scenes::kTitleScene, Zelqor::Scenes::kGarageScene,
                              Zelqor::Scenes::kDayScene, Zelqor::Scenes::kShopScene}) {
        SCOPED_TRACE(scene);
        ScenesTest::GameWorld game;
        ScopedFilePrefs store;
        game.Open(scene);
        game.Step(3);
        Engine::Prefs::SetInt("Marker", 1);
        game.world.SendApplicationPause(true);
        EXPECT_TRUE(ScopedFilePrefs::Committed());
        game.world.SendApplicationPause(false);
    }
}

}  // namespace
