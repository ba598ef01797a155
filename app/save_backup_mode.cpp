/*
 * Copies the player's progress between the preference store and a backup file. RunSaveBackup first
 * asks ProgressStorePath which store file to use, opens it, and then either exports or imports. A
 * failure it detects on the way ends as one line on stderr and kBadDataExitCode.
 */
#include "save_backup_mode.h"

#include <cstdio>
#include <filesystem>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/save_backup.h"
#ifdef ZELQOR_HAS_RUNTIME
#include "runtime/player_folder.h"
#endif

namespace Zelqor::App {

std::string ProgressStorePath(const std::string& prefsPath, std::string& error) {
    if (!prefsPath.empty())
        return prefsPath;
#ifdef ZELQOR_HAS_RUNTIME
    const std::filesystem::path folder = Engine::Runtime::PlayerDataFolder(error);
    if (!folder.empty())
        return (folder / Engine::Runtime::kPreferencesFileName).string();
    // The right side is built before the assignment, so the reason PlayerDataFolder left in error
    // ends up inside the longer message.
    error = "There is no data folder for saved games (" + error + "); name the store with --prefs";
#else
    error = "This build has no data folder for saved games; name the store with --prefs";
#endif
    return {};
}

int RunSaveBackup(const GameOptions& options, const std::string& prefsPath) {
    std::string error;
    const std::string storePath = ProgressStorePath(prefsPath, error);
    if (storePath.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kBadDataExitCode;
    }
    const auto store = Engine::PreferenceStore::OpenFile(storePath);
    // Export is tested first, so it would win if both paths were set; main refuses that
    // combination beforehand.
    if (!options.exportSave.empty()) {
        if (!Engine::ExportSave(*store, options.exportSave, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kBadDataExitCode;
        }
        std::printf("Exported %zu entries to %s\n", store->Count(), options.exportSave.c_str());
        return 0;
    }
    // Receives from ImportSave the place where the replaced progress was kept, for the message
    // below.
    std::filesystem::path aside;
    if (!Engine::ImportSave(*store, options.importSave, error, &aside)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kBadDataExitCode;
    }
    std::printf("Imported %zu entries from %s; the earlier progress is kept in %s\n",
                store->Count(), options.importSave.c_str(), aside.string().c_str());
    return 0;
}

}  // namespace Zelqor::App
