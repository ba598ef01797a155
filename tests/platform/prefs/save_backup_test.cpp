// A save backup must give back every entry exactly, and a file that is not whole must never reach
// the store.
#include "platform/prefs/save_backup.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "tests/platform/prefs/temp_dir.h"

namespace {

using Engine::PreferenceStore;
using Engine::SaveEntries;
namespace fs = std::filesystem;

// Floats compare by their bits: a NaN or a negative zero has to come back as it went out.
std::vector<std::string> Described(const SaveEntries& entries) {
    std::vector<std::string> lines;
    for (const auto& [key, value] : entries) {
        std::string line = key + "=";
        // The type word goes into the line, so an int and a float with the same digits stay
        // different. The float 1.5 becomes "float 1069547520", the number its bits spell.
        if (const int* i = std::get_if<int>(&value))
            line += "int " + std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value))
            line += "float " + std::to_string(std::bit_cast<std::uint32_t>(*f));
        else
            line += "text " + std::get<std::string>(value);
        lines.push_back(line);
    }
    return lines;
}

// Holds edge values that a store accepts. NaN and infinities are absent because SetFloat refuses
// them; a later test gives them to the file format directly.
void FillWithProgress(PreferenceStore& store) {
    store.SetInt("SoundVolume-as-int", -7);
    store.SetInt("Big", std::numeric_limits<int>::min());
    store.SetFloat("SteeringSensitivity", 1.5f);
    store.SetFloat("Negative zero", -0.0f);
    store.SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    // What the game's encrypted entries look like: cipher text under a cipher-text key.
    store.SetString("9F-0A-33-C1", "5E-77-AB-01-FF");
    store.SetString("Name with spaces\nand a line break", "é and ✓ and \t");
    store.SetString("Empty", "");
}

class SaveBackup : public ::testing::Test {
  protected:
    Engine::LogCapture log;
    // Declared before the two paths, whose initialisers use it. Each test gets a new fixture and
    // so a directory of its own.
    ZelqorTest::TempDir dir;
    fs::path storePath = dir / "prefs.db";
    fs::path backupPath = dir / "my save.txt";
};

TEST_F(SaveBackup, ExportWipeImportGivesBackEveryEntryByteForByte) {
    std::vector<std::string> before;
    {
        auto store = PreferenceStore::OpenFile(storePath);
        FillWithProgress(*store);
        ASSERT_TRUE(store->Save());
        before = Described(store->Entries());
        std::string error;
        ASSERT_TRUE(Engine::ExportSave(*store, backupPath, error)) << error;
        // The wipe is saved too. Were the old entries still in the file, the comparison after the
        // import would pass without the import doing anything.
        store->DeleteAll();
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = PreferenceStore::OpenFile(storePath);
        ASSERT_EQ(store->Count(), 0u);
        std::string error;
        fs::path aside;
        // No Save follows, yet the reopened file must hold the entries as well, so ImportSave has
        // to commit by itself. It also writes the replaced progress aside, here even for an empty
        // store.
        ASSERT_TRUE(Engine::ImportSave(*store, backupPath, error, &aside)) << error;
        EXPECT_EQ(Described(store->Entries()), before);
        EXPECT_TRUE(fs::exists(aside));
    }
    // And from the file, not only from memory.
    EXPECT_EQ(Described(PreferenceStore::OpenFile(storePath)->Entries()), before);
}

TEST_F(SaveBackup, AnyTextAndAnyFloatSurviveTheFileFormat) {
    SaveEntries entries;
    // All 256 byte values serve as both key and text, so zero bytes, line breaks and spaces have
    // to survive in either place.
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    entries.emplace(everyByte, everyByte);
    entries.emplace("short", std::string("\0\n\r", 3));
    entries.emplace("Not a number", std::numeric_limits<float>::quiet_NaN());
    entries.emplace("Infinite", -std::numeric_limits<float>::infinity());
    std::string error;
    const auto read = Engine::ReadSaveBackup(Engine::WriteSaveBackup(entries), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(Described(*read), Described(entries));
}

TEST_F(SaveBackup, TheProgressKeptAsideImportsBackToWhatWasThere) {
    SaveEntries other;
    other.emplace("Coins", 5);
    ZelqorTest::WriteFile(backupPath, Engine::WriteSaveBackup(other));
    auto store = PreferenceStore::OpenFile(storePath);
    FillWithProgress(*store);
    ASSERT_TRUE(store->Save());
    const auto before = Described(store->Entries());
    std::string error;
    fs::path aside;
    ASSERT_TRUE(Engine::ImportSave(*store, backupPath, error, &aside)) << error;
    EXPECT_EQ(store->GetInt("Coins"), 5);
    // The file kept aside is an ordinary backup and can be imported like one. FillWithProgress
    // stores no "Coins", so the equality below also shows that an import replaces the entries and
    // does not merge: the 5 must be gone.
    ASSERT_TRUE(Engine::ImportSave(*store, aside, error)) << error;
    EXPECT_EQ(Described(store->Entries()), before);
}

TEST_F(SaveBackup, EveryDamagedFormIsRefusedAndTheStoreIsUntouched) {
    {
        auto store = PreferenceStore::OpenFile(storePath);
        FillWithProgress(*store);
        ASSERT_TRUE(store->Save());
    }
    const auto before = Described(PreferenceStore::OpenFile(storePath)->Entries());
    SaveEntries small;
    small.emplace("Coins", 250);
    small.emplace("Name", "Zed");
    const std::string good = Engine::WriteSaveBackup(small);

    // Four forms are written by hand; the loops below add two for each byte of the good file, one
    // cut and one flip. A good file of n bytes thus gives 4 + 2n cases.
    std::vector<std::pair<std::string, std::string>> damaged = {
        {"empty file", ""},
        {"another program's file", "SQLite format 3\0\0\0"},
        {"a text file", "Dear diary,\ntoday I drove a bus.\n"},
        {"newer format",
         [&] {
             std::string text = good;
             text.replace(text.find("format 1"), 8, "format 9");
             return text;
         }()},
    };
    // Cut short at every length, and one byte changed at every place.
    for (size_t length = 0; length < good.size(); ++length)
        damaged.emplace_back("cut to " + std::to_string(length) + " bytes", good.substr(0, length));
    for (size_t at = 0; at < good.size(); ++at) {
        std::string text = good;
        // Flipping the lowest bit always gives a different byte, for example '0' becomes '1', so
        // no case equals the good file by chance.
        text[at] = static_cast<char>(text[at] ^ 0x01);
        damaged.emplace_back("byte " + std::to_string(at) + " changed", text);
    }
    for (const auto& [name, text] : damaged) {
        SCOPED_TRACE(name);
        ZelqorTest::WriteFile(backupPath, text);
        // Opened anew for each case, so that a change committed by an earlier one would show in
        // the comparison.
        auto store = PreferenceStore::OpenFile(storePath);
        std::string error;
        EXPECT_FALSE(Engine::ImportSave(*store, backupPath, error));
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        EXPECT_NE(error.find("nothing was changed"), std::string::npos) << error;
        EXPECT_EQ(Described(store->Entries()), before);
    }
    EXPECT_EQ(Described(PreferenceStore::OpenFile(storePath)->Entries()), before);
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().string().find("before-import"), std::string::npos)
            << "nothing is kept aside for a refused file";
}

TEST_F(SaveBackup, AWellSealedFileWithBadContentIsRefused) {
    SaveEntries small;
    small.emplace("Coins", 250);
    const std::string good = Engine::WriteSaveBackup(small);
    // Cuts the checksum line off, so that a changed body can be sealed again. Without a matching
    // checksum a refusal would say nothing about the checks on the content.
    const std::string body = good.substr(0, good.rfind("sha256 "));
    // Keys are written as hex, two digits a byte: 436f696e73 is "Coins" again, and 414 leaves half
    // a byte over. 99999999999 is above the int maximum 2147483647.
    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"too many entries announced",
         [&] {
             std::string b = body;
             // Announces two entries while one line follows. Both texts are nine characters, so
             // nothing else moves.
             b.replace(b.find("entries 1"), 9, "entries 2");
             return b;
         }()},
        {"unknown type", body + "colour 41 red\n"},
        {"odd hex", body + "text 414 41\n"},
        {"twice the same key", body + "int 436f696e73 3\n"},
        {"int out of range", body + "int 41 99999999999\n"},
        {"float without its bits", body + "float 41 1.5\n"},
    };
    for (const auto& [name, changed] : bodies) {
        SCOPED_TRACE(name);
        // Sealed with a correct checksum, as a tool that edits the file and updates it would;
        // the count announces the added line, so that only the line itself is wrong.
        std::string text = changed;
        if (name != "too many entries announced")
            text.replace(text.find("entries 1"), 9, "entries 2");
        const std::string sealed = Engine::SealSaveBackupBody(text);
        std::string error;
        EXPECT_FALSE(Engine::ReadSaveBackup(sealed, error));
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    }
}

TEST_F(SaveBackup, AStoreThatCannotBeWrittenIsNotReplaced) {
    SaveEntries small;
    small.emplace("Coins", 250);
    ZelqorTest::WriteFile(backupPath, Engine::WriteSaveBackup(small));
    // A store in a folder that does not exist runs in memory and is never written.
    auto store = PreferenceStore::OpenFile(dir / "missing folder" / "prefs.db");
    ASSERT_FALSE(store->SavesToDisk());
    std::string error;
    EXPECT_FALSE(Engine::ImportSave(*store, backupPath, error));
    // The refusal also spares memory: "Coins" must not appear in a store that could not keep it.
    EXPECT_EQ(store->Count(), 0u);
}

TEST_F(SaveBackup, ExportToAPlaceThatCannotBeWrittenSaysSo) {
    // The failure asserted here belongs to the target path, whose folder does not exist, and not
    // to the store being in memory.
    auto store = PreferenceStore::InMemory();
    store->SetInt("Coins", 1);
    std::string error;
    EXPECT_FALSE(Engine::ExportSave(*store, dir / "no such folder" / "save.txt", error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

}  // namespace
