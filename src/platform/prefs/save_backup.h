// A backup of the player's whole progress without an account: every entry of the preference
// store, the encrypted ones exactly as stored, in one portable text file the player keeps
// wherever they like.
//
// The file reads:
//   Zelqor Bus save
//   format 1
//   entries N
//   int <key hex> <decimal>        one line per entry, keys in the store's order
//   float <key hex> <IEEE-754 bits as 8 hex digits>
//   text <key hex> <value hex>
//   sha256 <64 hex digits over every byte before this line>
// Keys and texts are hex so that any byte survives, and floats are their bits so that a value
// comes back exactly as it went out.
//
// Importing replaces the store only from a file that is whole and readable: a foreign file, a
// newer format, a truncated or damaged one is refused with one line and nothing is touched.
// Before the store file is replaced, a copy of it is kept next to it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/preference_store.h"

namespace Engine {

using SaveEntries = std::map<std::string, PrefValue, std::less<>>;

inline constexpr int kSaveBackupFormat = 1;
// The name of the backup the windowed game writes to, and reads from, the player's data folder.
inline constexpr const char* kSaveBackupFileName = "zelqor-bus-save.txt";

std::string WriteSaveBackup(const SaveEntries& entries);
// The body (every line before the checksum) with its checksum line appended.
std::string SealSaveBackupBody(std::string body);
// The entries of a backup's text; none with error set to a line for the player.
std::optional<SaveEntries> ReadSaveBackup(std::string_view text, std::string& error);

// Writes the store's entries (as last saved or changed in memory) to file. False with error set
// when the file cannot be written whole.
bool ExportSave(const PreferenceStore& store, const std::filesystem::path& file,
                std::string& error);

// Replaces every entry of the store with the backup's and saves it in one transaction. A store
// backed by a file is first copied aside as "<store>.before-import-<time>"; keptAside names the
// copy. False with error set, and the store untouched, when the backup is refused or cannot be
// saved.
bool ImportSave(PreferenceStore& store, const std::filesystem::path& file, std::string& error,
                std::filesystem::path* keptAside = nullptr);

}  // namespace Engine
