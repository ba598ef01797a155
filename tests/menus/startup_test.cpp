/*
 * Fills a file-backed preference store, then adds the component once with its defaults and once
 * with wiping switched on. A second store opened on the same file shows whether the wipe was saved
 * as well.
 */
#include "menus/startup.h"

#include <gtest/gtest.h>

#include "tests/menus/menu_fixture.h"
#include "tests/platform/prefs/temp_dir.h"

using Zelqor::Menus::Startup;

namespace {

using StartupTest = MenuTest::MenuFixture;

TEST_F(StartupTest, WipesEveryEntryAndSavesOnlyWhenAskedTo) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    Engine::Prefs::Use(Engine::PreferenceStore::OpenFile(path));
    Engine::Prefs::SetInt("Coins", 5);
    Engine::Prefs::SetString("encrypted-looking", "0A-FF");
    Engine::Prefs::Save();

    world.CreateObject("Keeps").AddComponent<Startup>();
    EXPECT_EQ(Engine::Prefs::Store().Count(), 2u);

    // Setting the flag inside Build() has it in place before the component acts on it.
    world.Build(
        [&] { world.CreateObject("Wipes").AddComponent<Startup>().clearPreferences = true; });
    EXPECT_EQ(Engine::Prefs::Store().Count(), 0u);
    EXPECT_FALSE(Engine::Prefs::Store().HasUnsavedChanges());
    EXPECT_EQ(Engine::PreferenceStore::OpenFile(path)->Count(), 0u) << "the wipe is on disk";
    // Lets go of the file-backed store while dir still exists; TearDown() then puts back the store
    // used before the test.
    Engine::Prefs::Use(nullptr);
}

}  // namespace
