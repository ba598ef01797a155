/*
 * Checks PrefsUtil, which keeps typed values as encrypted text under encrypted keys, on top of the
 * plain Prefs layer. Each test runs on a store installed by the fixture, writes through one of the
 * two layers and reads back through the same or the other one, so that both the values and their
 * stored form are covered. The last test moves to a file, reopens it and reads its rows with the
 * sqlite3 command.
 */
#include "save/prefs_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "save/string_cipher_util.h"
#include "tests/platform/prefs/temp_dir.h"

namespace {

using Engine::Prefs;
using Zelqor::GameMode;
using Zelqor::Save::PrefsUtil;

// Entries are looked up by the encrypted key, so the same text must encrypt to the same cipher
// text each time.
std::string Cipher(std::string_view text) {
    return *Zelqor::Save::StringCipherUtil::Instance().Encrypt(text);
}

std::string Plain(std::string_view cipherText) {
    return *Zelqor::Save::StringCipherUtil::Instance().Decrypt(cipherText);
}

// The plain text stored under the full key text, read past the preference layer.
std::string StoredText(std::string_view keyText) {
    // The fallback is encrypted too, so a missing entry decrypts to "absent" like any other value
    // and shows up as a plain mismatch.
    return Plain(Prefs::GetString(Cipher(keyText), Cipher("absent")));
}

// Gives each test an empty in-memory store, so no entry leaks from one test into the next. Use
// hands back the store it replaces, which is kept here and put back afterwards.
class PrefsUtilTest : public ::testing::Test {
  protected:
    void SetUp() override { previous_ = Prefs::Use(Engine::PreferenceStore::InMemory()); }
    void TearDown() override { Prefs::Use(previous_); }

  private:
    std::shared_ptr<Engine::PreferenceStore> previous_;
};

TEST_F(PrefsUtilTest, ReadsTheDefaultsBeforeAnythingIsStored) {
    Engine::LogCapture log;
    EXPECT_EQ(PrefsUtil::Coins(), -1);
    EXPECT_EQ(PrefsUtil::ActiveLevel(), -1);
    EXPECT_EQ(PrefsUtil::GameMode(), GameMode::Levels);
    EXPECT_EQ(PrefsUtil::GetTruckFuelLeft("bus1"), 100.0f);
    EXPECT_EQ(PrefsUtil::GetLevelStars(3), 0);
    EXPECT_EQ(PrefsUtil::GetInt("Game_1_0_Other", 42), 42);
    EXPECT_EQ(PrefsUtil::GetFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(PrefsUtil::GetString("s", "default"), "default");
    EXPECT_EQ(Prefs::Store().Count(), 0u) << "reads store nothing";
    EXPECT_TRUE(log.Lines().empty()) << "no operation logs";
}

// The typed setters raise negative values to 0, which keeps a stored value distinct from the -1
// that is read when there is none.
TEST_F(PrefsUtilTest, CoinsAndActiveLevelNeverStoreBelowZero) {
    PrefsUtil::SetCoins(-5);
    EXPECT_EQ(PrefsUtil::Coins(), 0);
    EXPECT_EQ(StoredText("Game_1_0_Coins"), "0");
    PrefsUtil::SetCoins(1400);
    EXPECT_EQ(PrefsUtil::Coins(), 1400);
    PrefsUtil::SetActiveLevel(-1);
    EXPECT_EQ(PrefsUtil::ActiveLevel(), 0);
    PrefsUtil::SetActiveLevel(4);
    EXPECT_EQ(PrefsUtil::ActiveLevel(), 4);
    // The generic operations keep negative values.
    PrefsUtil::SetInt("Game_1_0_Coins", -7);
    EXPECT_EQ(PrefsUtil::Coins(), -7);
}

// Numbers are stored in their short text form, 100.0f as "100" and the game mode as its number,
// and a level or truck id is appended to the key's name: stars of level 3 go under
// "Game_1_0_Stars3".
TEST_F(PrefsUtilTest, StoresCipherTextOfTheFullKeyAndOfTheValueText) {
    PrefsUtil::SetLevelStars(3, 2);
    PrefsUtil::SetTruckFuelLeft("7", 37.5f);
    PrefsUtil::SetGameMode(GameMode::Infinite);
    PrefsUtil::SetFloat("round", 100.0f);
    PrefsUtil::SetInt("negative", -1);
    PrefsUtil::SetString("text", "Zürich");

    EXPECT_EQ(StoredText("Game_1_0_Stars3"), "2");
    EXPECT_EQ(StoredText("Game_1_0_TruckFuelLeft7"), "37.5");
    EXPECT_EQ(StoredText("Game_1_0_GameMode"), "1");
    EXPECT_EQ(StoredText("round"), "100");
    EXPECT_EQ(StoredText("negative"), "-1");
    EXPECT_EQ(StoredText("text"), "Zürich");
    EXPECT_EQ(Prefs::Store().Count(), 6u);

    EXPECT_EQ(PrefsUtil::GetLevelStars(3), 2);
    EXPECT_EQ(PrefsUtil::GetTruckFuelLeft("7"), 37.5f);
    EXPECT_EQ(PrefsUtil::GameMode(), GameMode::Infinite);
    EXPECT_EQ(PrefsUtil::GetString("text", ""), "Zürich");
}

TEST_F(PrefsUtilTest, SameKeyTwiceLeavesOneEntry) {
    PrefsUtil::SetInt("Game_1_0_Coins", 1);
    PrefsUtil::SetInt("Game_1_0_Coins", 2);
    // A second entry here would mean that the key had encrypted differently the second time.
    EXPECT_EQ(Prefs::Store().Count(), 1u);
    EXPECT_EQ(PrefsUtil::Coins(), 2);
}

TEST_F(PrefsUtilTest, TextThatIsNoNumberReadsAsTheDefault) {
    PrefsUtil::SetString("n", "many");
    EXPECT_EQ(PrefsUtil::GetInt("n", 9), 9);
    EXPECT_EQ(PrefsUtil::GetFloat("n", 1.5f), 1.5f);
    // Too large for a 32-bit int, whose maximum is 2147483647: it reads as the default, neither
    // wrapped nor cut to the maximum.
    PrefsUtil::SetString("n", "99999999999");
    EXPECT_EQ(PrefsUtil::GetInt("n", 9), 9);
    PrefsUtil::SetString("n", " 12 ");
    EXPECT_EQ(PrefsUtil::GetInt("n", 9), 12);
    // Surrounding spaces are accepted, but a fraction is not truncated for an int: "12.5" gives
    // the default 9, though it is a valid float.
    PrefsUtil::SetString("n", "12.5");
    EXPECT_EQ(PrefsUtil::GetInt("n", 9), 9);
    EXPECT_EQ(PrefsUtil::GetFloat("n", 0), 12.5f);
}

TEST_F(PrefsUtilTest, PlainAndEncryptedEntriesOfTheSameKeyTextAreApart) {
    Prefs::SetInt("Coins", 5);
    PrefsUtil::SetInt("Coins", 7);
    EXPECT_EQ(Prefs::GetInt("Coins"), 5);
    EXPECT_EQ(PrefsUtil::GetInt("Coins", 0), 7);
    EXPECT_EQ(Prefs::Store().Count(), 2u);
}

TEST_F(PrefsUtilTest, UnreadableStoredValueReadsAsTheDefaultWithOneWarning) {
    // "00-11" has the form of cipher text, pairs of hex digits joined by dashes, but does not
    // decrypt; "0A-" breaks off after its dash.
    const std::string values[] = {"not cipher text", "00-11", "0A-", ""};
    for (const auto& value : values) {
        SCOPED_TRACE(value);
        // Written through Prefs, so only the key is encrypted and the value lands in the store as
        // it stands.
        Prefs::SetString(Cipher("Game_1_0_Coins"), value);
        // A new capture for each value, so the single line counted below belongs to this read
        // alone.
        Engine::LogCapture log;
        EXPECT_EQ(PrefsUtil::Coins(), -1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("\"Game_1_0_Coins\""), std::string::npos)
            << log.Lines()[0].text;
    }
    // An entry of another type under the key reads as absent: the default, quietly.
    Prefs::SetInt(Cipher("Game_1_0_Coins"), 3);
    Engine::LogCapture log;
    EXPECT_EQ(PrefsUtil::Coins(), -1);
    EXPECT_TRUE(log.Lines().empty());
}

// Returns all that the sqlite3 command prints, or nothing if it can't be started. The SQL is
// passed in double quotes, so its own text literals use single ones. A nonzero exit fails the
// test, but the output is still returned.
std::string RunSqlite(const std::filesystem::path& file, const std::string& sql) {
    const std::string command = "sqlite3 -readonly '" + file.string() + "' \"" + sql + "\"";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

TEST_F(PrefsUtilTest, SurvivesARestartAndTheFileReadsWithTheSqliteCommand) {
    ZelqorTest::TempDir dir;
    const auto path = dir / "prefs.db";
    Prefs::Use(Engine::PreferenceStore::OpenFile(path));
    PrefsUtil::SetCoins(1400);
    PrefsUtil::SetActiveLevel(2);
    PrefsUtil::SetLevelStars(2, 3);
    PrefsUtil::SetTruckFuelLeft("bus", 12.25f);
    Prefs::SetInt("TruckID", 1);
    // Must come before the reopening below: the second store is opened while the first is still in
    // use, so it finds only what has reached the file.
    Prefs::Save();

    // The store is opened anew, as on the game's next start.
    Prefs::Use(Engine::PreferenceStore::OpenFile(path));
    EXPECT_EQ(PrefsUtil::Coins(), 1400);
    EXPECT_EQ(PrefsUtil::ActiveLevel(), 2);
    EXPECT_EQ(PrefsUtil::GetLevelStars(2), 3);
    EXPECT_EQ(PrefsUtil::GetTruckFuelLeft("bus"), 12.25f);
    EXPECT_EQ(Prefs::GetInt("TruckID"), 1);

    // Matches "0A-FF" but neither "0A-" nor an empty field.
    const std::regex hexPairs("[0-9A-F]{2}(-[0-9A-F]{2})*");
    std::istringstream rows(
        RunSqlite(path, "SELECT key, type, value FROM entries WHERE key <> 'TruckID'"));
    int count = 0;
    for (std::string row; std::getline(rows, row); ++count) {
        // The command separates columns with '|', which hex pairs can't contain. In
        // "0A-1B|text|2C" the bars are at 5 and 10, so the type is the 10 - 5 - 1 = 4 characters
        // from 6.
        const auto first = row.find('|');
        const auto second = row.find('|', first + 1);
        ASSERT_NE(second, std::string::npos) << row;
        EXPECT_TRUE(std::regex_match(row.substr(0, first), hexPairs)) << row;
        EXPECT_EQ(row.substr(first + 1, second - first - 1), "text");
        EXPECT_TRUE(std::regex_match(row.substr(second + 1), hexPairs)) << row;
    }
    // Coins, active level, stars and fuel; the plain TruckID entry is left out by the query.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(RunSqlite(path, "SELECT type, value FROM entries WHERE key = 'TruckID'"), "int|1\n");
    // Takes the file's store out of use while the directory still exists: dir ends with this body,
    // before TearDown runs.
    Prefs::Use(nullptr);
}

}  // namespace
