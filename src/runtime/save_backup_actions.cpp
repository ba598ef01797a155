/*
 * Copies the preference store to a backup file in the player's data folder and reads it back. Both
 * directions get the path from one helper, so an import looks exactly where an export writes. Each
 * outcome comes back as a sentence for the player, and a failed copy is logged too.
 */
#include "runtime/save_backup_actions.h"

#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/save_backup.h"
#include "runtime/player_folder.h"

namespace Engine::Runtime {
namespace {

// An empty result means no folder, with the reason in error. It is returned bare because appending
// the file name would give a relative path that no longer tests as empty.
std::filesystem::path BackupFile(std::string& error) {
    const std::filesystem::path folder = PlayerDataFolder(error);
    return folder.empty() ? folder : folder / kSaveBackupFileName;
}

}  // namespace

std::string ExportSaveToPlayerFolder() {
    std::string error;
    const std::filesystem::path file = BackupFile(error);
    if (file.empty())
        return "No data folder for a backup: " + error;
    if (!ExportSave(Prefs::Store(), file, error)) {
        Log::Error(error);
        return error;
    }
    Log::Info("Progress exported to " + file.string());
    return "Progress saved to " + file.string();
}

std::string ImportSaveFromPlayerFolder(World& world) {
    std::string error;
    const std::filesystem::path file = BackupFile(error);
    if (file.empty())
        return "No data folder for a backup: " + error;
    // The usual case on a first try, not a fault of the file.
    if (std::error_code missing; !std::filesystem::exists(file, missing))
        return "No backup yet: Export save writes one to " + file.parent_path().string();
    std::filesystem::path aside;
    if (!ImportSave(Prefs::Store(), file, error, &aside)) {
        Log::Error(error);
        return error;
    }
    Log::Info("Progress imported from " + file.string() + "; the earlier one is kept in " +
              aside.string());
    // With no scene registered there is no index 0 to load.
    if (world.Scenes().Count() > 0)
        world.Scenes().LoadScene(0);
    return "Progress read from " + file.string();
}

}  // namespace Engine::Runtime
