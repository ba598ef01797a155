/*
 * Checks the player's settings from the store to the screen, and the sounds that are made in code.
 * Settings are read from whichever store Prefs holds at the moment, so the fixture and the backup
 * test put in one of their own and give the old one back afterwards. The screen is driven through
 * a World: a key is tapped, and the next Step lets it take effect. Sounds are rendered into plain
 * vectors and judged by their peaks; the hum, the music and the road sounds keep their state
 * between Render calls, so rendering a stretch is also how time passes for them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/ui.h"
#include "runtime/audio/sound_synth.h"
#include "runtime/settings.h"
#include "runtime/settings_panel.h"
#include "tests/platform/prefs/scoped_file_prefs.h"
#include "tests/platform/prefs/temp_dir.h"

namespace Engine::Runtime {
namespace {

// Gives a test an empty store in memory. Prefs::Use hands back the store it replaces, which is
// held here until TearDown puts it in use again, so nothing a test writes reaches the next one.
class RuntimeSettings : public ::testing::Test {
  protected:
    void SetUp() override { previous_ = Prefs::Use(PreferenceStore::InMemory()); }
    void TearDown() override { Prefs::Use(previous_); }
    std::shared_ptr<PreferenceStore> previous_;
};

// Goes through three cases in one store: nothing stored gives the defaults, stored values come
// back as written, and values out of range are brought to the nearest limit.
TEST_F(RuntimeSettings, DefaultsStoredValuesAndOutOfRangeValues) {
    Settings s = Settings::Load();
    EXPECT_FLOAT_EQ(s.soundVolume, 1);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.5f);
    EXPECT_EQ(s.touchLayout, TouchLayout::Buttons);
    EXPECT_EQ(s.qualityLevel, 2);
    EXPECT_TRUE(s.vsync);

    s.soundVolume = 0.25f;
    s.musicVolume = 0.75f;
    s.touchLayout = TouchLayout::Wheel;
    s.speedUnit = SpeedUnit::MilesPerHour;
    s.frameCap = 30;
    s.Store();
    // The enum is stored as its number, so the order of TouchLayout is part of the saved format:
    // Wheel has to stay 1.
    EXPECT_EQ(Prefs::GetInt("TouchLayout"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SoundVolume"), 0.25f);
    const Settings again = Settings::Load();
    EXPECT_FLOAT_EQ(again.soundVolume, 0.25f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume"), 0.75f);
    EXPECT_FLOAT_EQ(again.musicVolume, 0.75f);
    EXPECT_EQ(again.touchLayout, TouchLayout::Wheel);
    EXPECT_EQ(again.speedUnit, SpeedUnit::MilesPerHour);
    EXPECT_EQ(again.frameCap, 30);

    // These go past Settings and straight into the store, as a damaged or foreign save might: 7
    // loads as 1, -3 as 0, a sensitivity of 0.01 as 0.5, a quality of 9 as 2 and a frame cap of
    // -20 as 0.
    Prefs::SetFloat("SoundVolume", 7);
    Prefs::SetFloat("MusicVolume", -3);
    Prefs::SetFloat("SteeringSensitivity", 0.01f);
    Prefs::SetInt("QualityLevel", 9);
    Prefs::SetInt("FrameCap", -20);
    Prefs::SetString("TouchControls", "always");  // wrong type: the default
    const Settings clamped = Settings::Load();
    EXPECT_FLOAT_EQ(clamped.soundVolume, 1);
    EXPECT_FLOAT_EQ(clamped.musicVolume, 0);
    EXPECT_FLOAT_EQ(clamped.steeringSensitivity, 0.5f);
    EXPECT_EQ(clamped.qualityLevel, 2);
    EXPECT_EQ(clamped.frameCap, 0);
    EXPECT_EQ(clamped.touchControls, TouchControlsMode::WhenTouched);
    // NaN compares false with both limits, so a plain clamp would let it through; it has to load
    // as the default 1.
    Prefs::SetFloat("SoundVolume", std::nanf(""));
    EXPECT_FLOAT_EQ(Settings::Load().soundVolume, 1);
}

TEST(RuntimeSounds, EffectsAreAudibleShortAndDistinct) {
    // The order matters: the comparisons of lengths further down use these positions, 0 for the
    // coin up to 4 for the beep.
    const char* names[] = {"coin", "click", "horn", "door_chime", "beep"};
    std::vector<size_t> lengths;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto effect = EffectNamed(name);
        // An unknown name gives no value, so this has to hold before effect is read.
        ASSERT_TRUE(effect.has_value());
        const std::vector<float> s = RenderEffect(*effect);
        ASSERT_FALSE(s.empty());
        EXPECT_LT(s.size(), static_cast<size_t>(2 * kSampleRate));
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        // It fades out instead of ending in a click.
        EXPECT_LT(std::fabs(s.back()), 0.05f);
        lengths.push_back(s.size());
    }
    EXPECT_FALSE(EffectNamed("engine_explosion").has_value());
    // From the click's tick to the chime's ring: click, beep, coin, horn, chime.
    EXPECT_LT(lengths[1], lengths[4]);
    EXPECT_LT(lengths[4], lengths[0]);
    EXPECT_LT(lengths[0], lengths[2]);
    EXPECT_LT(lengths[2], lengths[3]);
    const std::vector<uint8_t> wav = EncodeWav(RenderEffect(SoundEffect::Beep));
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // A 44-byte header, then two bytes for each sample.
    EXPECT_EQ(wav.size(), 44 + RenderEffect(SoundEffect::Beep).size() * 2);
}

TEST(RuntimeSounds, EngineHumRisesWithSpeedAndFallsSilentWhenOff) {
    EngineHum hum;
    // Returns the samples and moves the hum on by that much time; calls that drop the result are
    // there to let it settle.
    auto render = [&](float seconds) {
        std::vector<float> s(static_cast<size_t>(seconds * kSampleRate), 0.0f);
        hum.Render(s.data(), static_cast<int>(s.size()), 1.0f);
        return s;
    };
    hum.SetTarget(true, 0, 0);
    render(1.0f);
    const float idle = hum.Frequency();
    hum.SetTarget(true, 15, 1);
    render(2.0f);
    // Compared with the settled idle pitch, not with a fixed number of hertz, so the hum can be
    // retuned without touching the test.
    EXPECT_GT(hum.Frequency(), idle * 1.8f);
    float loud = 0;
    for (float v : render(0.2f))
        loud = std::max(loud, std::fabs(v));
    EXPECT_GT(loud, 0.05f);
    // The speed stays at 15, so the silence can come only from switching the hum off.
    hum.SetTarget(false, 15, 1);
    render(1.0f);
    float quiet = 0;
    for (float v : render(0.2f))
        quiet = std::max(quiet, std::fabs(v));
    EXPECT_LT(quiet, 0.001f);
}

}  // namespace
}  // namespace Engine::Runtime

namespace Engine::Runtime {
namespace {

TEST_F(RuntimeSettings, TheSettingsScreenStepsAndStoresEachChoice) {
    World world;
    world.App().SetResolution({1280, 720});
    SettingsPanel& panel = BuildSettingsPanel(world);
    world.Step(1 / 60.0f);
    EXPECT_FALSE(panel.IsOpen());
    world.Input().Tap(Key::F1);
    world.Step(1 / 60.0f);
    ASSERT_TRUE(panel.IsOpen());
    const std::vector<SettingRow> rows = SettingRows();
    // The next lines and the loop pair values[i] with rows[i], so both lists need the same length
    // and order.
    ASSERT_EQ(panel.values.size(), rows.size());
    EXPECT_EQ(panel.values[0]->text, "100%");
    // Clicking the volume's button steps it round: 100% wraps to silence.
    const Vec3 volume = panel.values[0]->Object().transform.Position();
    UI::EventSystem::Of(world).Click({volume.x, volume.y});
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PlainKeys::kSoundVolume.name, -1), 0);
    EXPECT_EQ(panel.values[0]->text, "0%");
    // Every row moves its setting and reads back differently.
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        // Loads the settings afresh before and after the step, so a row passes only if its choice
        // went through the store, not just onto the label.
        const std::string before = rows[i].show(Settings::Load());
        panel.Step(i);
        EXPECT_NE(rows[i].show(Settings::Load()), before);
    }
    world.Input().Tap(Key::F1);
    world.Step(1 / 60.0f);
    EXPECT_FALSE(panel.IsOpen());
}

TEST(RuntimeSettingsSaved, EveryChoiceOnTheSettingsScreenReachesTheDiskAtOnce) {
    ScopedFilePrefs store;
    World world;
    world.App().SetResolution({1280, 720});
    SettingsPanel& panel = BuildSettingsPanel(world);
    world.Step(1 / 60.0f);
    world.Input().Tap(Key::F1);
    world.Step(1 / 60.0f);
    ASSERT_TRUE(panel.IsOpen());
    for (size_t i = 0; i < SettingRows().size(); ++i) {
        SCOPED_TRACE(SettingRows()[i].name);
        // A new value in each round leaves a change of its own waiting in the store, which the
        // step has to bring to disk along with the row's choice.
        Prefs::SetInt("Marker", static_cast<int>(i));
        panel.Step(i);
        EXPECT_TRUE(ScopedFilePrefs::Committed());
    }
}

// The settings cover the drive: game time stands still while they are open and comes back as
// it was (running, or stopped by a panel under them) when they close; Esc closes them and
// reaches nothing underneath.
TEST_F(RuntimeSettings, GameTimeStandsStillUnderTheSettingsScreen) {
    World world;
    world.App().SetResolution({1280, 720});
    SettingsPanel& panel = BuildSettingsPanel(world);
    SceneObject& below = UI::CreateUIObject(world, "Game canvas", nullptr);
    below.AddComponent<UI::Canvas>();
    SceneObject& pause = UI::CreateUIObject(world, "Pause", &below, {80, 60}, {0, 0});
    pause.AddComponent<UI::Image>();
    int pauses = 0;
    pause.AddComponent<UI::Button>().onClick.AddListener([&] { ++pauses; });
    // The same key that closes the settings, so a tap that got through to the canvas below would
    // show up in pauses.
    pause.AddComponent<UI::KeyShortcut>().key = Key::Escape;
    world.Step(1 / 60.0f);

    for (const float scaleUnder : {1.0f, 0.0f}) {
        SCOPED_TRACE(scaleUnder);
        world.Time().timeScale = scaleUnder;
        panel.SetOpen(true);
        const float before = world.Time().time;
        // A panel under the settings closing sets the scale back to 1: time still stands.
        world.Time().timeScale = 1;
        world.StepFrames(60, 1 / 60.0f);
        EXPECT_FLOAT_EQ(world.Time().time, before);
        // Puts back the scale this round is about, so that closing is judged by it and not by the
        // 1 set above.
        world.Time().timeScale = scaleUnder;
        world.Input().Tap(Key::Escape);
        world.Step(1 / 60.0f);
        EXPECT_FALSE(panel.IsOpen());
        EXPECT_EQ(pauses, 0);
        world.StepFrames(60, 1 / 60.0f);
        // 60 frames of 1/60 s are one second: time moves on by 1 at scale 1 and by 0 at scale 0.
        // The margin of 0.05 is three frames, room for the frame in which the panel closes.
        EXPECT_NEAR(world.Time().time - before, scaleUnder, 0.05f);
    }
}

// The settings' backup buttons write to and read from the player's data folder, which SDL
// finds under XDG_DATA_HOME; the test points that at a folder of its own.
TEST(RuntimeSettingsBackup, ExportThenImportFromTheSettingsGivesTheProgressBack) {
    LogCapture log;
    ZelqorTest::TempDir dir;
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the text that getenv points to.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    auto previous = Prefs::Use(PreferenceStore::OpenFile(dir / "store.sqlite"));
    {
        // The block ends the world and its panel while the test's store is still in use. Its
        // checks are all EXPECTs, so a failed one still reaches the lines that restore the store
        // and the environment.
        World world;
        world.App().SetResolution({1280, 720});
        SettingsPanel& panel = BuildSettingsPanel(world);
        panel.SetOpen(true);
        panel.ImportSave();
        EXPECT_NE(panel.status->text.find("No backup yet: Export save writes one to"),
                  std::string::npos)
            << panel.status->text;
        Prefs::SetInt("Coins", 900);
        Prefs::SetString("9F-0A", "5E-77");
        panel.ExportSave();
        EXPECT_NE(panel.status->text.find("Progress saved to"), std::string::npos)
            << panel.status->text;
        // Wipes the progress and saves another amount, so the 900 coins below can only have come
        // from the backup.
        Prefs::DeleteAll();
        Prefs::SetInt("Coins", 1);
        Prefs::Save();
        panel.ImportSave();
        EXPECT_NE(panel.status->text.find("Progress read from"), std::string::npos)
            << panel.status->text;
        EXPECT_EQ(Prefs::GetInt("Coins"), 900);
        EXPECT_EQ(Prefs::GetString("9F-0A"), "5E-77");
        // The two entries that were exported and no others.
        EXPECT_EQ(Prefs::Store().Count(), 2u);
        EXPECT_FALSE(Prefs::Store().HasUnsavedChanges()) << "the import is saved at once";
    }
    Prefs::Use(previous);
    // A variable that was not set before is removed again instead of being left behind empty.
    if (oldHome)
        setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace Engine::Runtime

namespace Engine::Runtime {
namespace {

TEST(RuntimeSounds, TheCuesOfPlayAreAudibleAndEndQuietly) {
    for (const char* name :
         {"countdown", "boarding", "fanfare", "time_up", "crash", "brake_hiss", "indicator"}) {
        SCOPED_TRACE(name);
        auto effect = EffectNamed(name);
        ASSERT_TRUE(effect.has_value());
        const std::vector<float> s = RenderEffect(*effect);
        ASSERT_FALSE(s.empty());
        EXPECT_LT(s.size(), static_cast<size_t>(2 * kSampleRate));
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        float tail = 0;
        // Looks at the last twentieth of the sound, 1,000 samples out of 20,000, so a cue that
        // happens to cross zero on its last sample does not pass for one that has faded.
        for (size_t i = s.size() - s.size() / 20; i < s.size(); ++i)
            tail = std::max(tail, std::fabs(s[i]));
        EXPECT_LT(tail, 0.1f);
    }
}

TEST(RuntimeSounds, MenuMusicFadesInLoopsAndFadesOut) {
    MenuMusic music;
    // Also plays the music on by that many seconds; some calls below are made for that alone.
    auto loudest = [&](float seconds, float volume) {
        std::vector<float> s(static_cast<size_t>(seconds * kSampleRate), 0.0f);
        music.Render(s.data(), static_cast<int>(s.size()), volume);
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        return peak;
    };
    EXPECT_EQ(loudest(0.5f, 1), 0.0f);
    music.SetPlaying(true);
    loudest(2.0f, 1);
    EXPECT_FLOAT_EQ(music.Level(), 1.0f);
    // Longer than the loop: it keeps playing round.
    const float seconds = static_cast<float>(music.LoopFrames()) / kSampleRate;
    EXPECT_GT(seconds, 8.0f);
    // Two seconds have played already, so this carries the music past the end of its loop, and the
    // peak taken next belongs to a later round.
    loudest(seconds, 1);
    const float full = loudest(2.0f, 1);
    EXPECT_GT(full, 0.05f);
    EXPECT_LE(full, 1.0f);
    // The two peaks come from different passages, so a quarter of the volume is held to less than
    // half the peak, not to exactly a quarter.
    EXPECT_LT(loudest(2.0f, 0.25f), full * 0.5f);
    music.SetPlaying(false);
    loudest(2.0f, 1);
    // Exactly zero: after the fade nothing at all is added to the buffer.
    EXPECT_EQ(loudest(0.5f, 1), 0.0f);
}

}  // namespace
}  // namespace Engine::Runtime

namespace Engine::Runtime {
namespace {

// Plays the road sounds on by the given seconds and returns the loudest sample. Calls that ignore
// the result give the levels time to rise.
float Peak(RoadSounds& road, float volume, float seconds = 1.0f) {
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate), 0.0f);
    road.Render(out.data(), static_cast<int>(out.size()), volume);
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

// The tyres squeal only on a hard turn, the town murmurs quietly while a bus is about, and
// nothing is heard at no volume (muted, or paused).
TEST(RuntimeSounds, TheTyresSquealOnHardTurnsAndTheTownMurmursQuietly) {
    RoadSounds road;
    road.SetTarget(0.3f, false);
    EXPECT_EQ(Peak(road, 1), 0.0f) << "a normal turn in a silent street";
    road.SetTarget(1.0f, false);
    Peak(road, 1, 0.5f);
    EXPECT_GT(road.TyreLevel(), 0.9f);
    EXPECT_GT(Peak(road, 1), 0.02f);
    // The tyre level is still high here, so the silence comes from the volume alone.
    EXPECT_EQ(Peak(road, 0), 0.0f);

    RoadSounds town;
    town.SetTarget(0, true);
    // The town is given six seconds to come up, where the tyres above had half a second.
    Peak(town, 1, 6);
    EXPECT_GT(town.TownLevel(), 0.9f);
    const float murmur = Peak(town, 1);
    EXPECT_GT(murmur, 0.0f);
    EXPECT_LT(murmur, 0.15f) << "quiet under the engine and the cues";
}

}  // namespace
}  // namespace Engine::Runtime
