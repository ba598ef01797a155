/*
 * Keeps every preference in an in-memory map and pushes only the differences to an optional
 * backing file. Reads look in the map alone. Writes go through Put, which updates the map and
 * notes the key in changed_, while DeleteAll sets cleared_ instead. Save and SaveBeforeExit both
 * end in Commit, which hands the pending keys to file_ and forgets them once that succeeds. A null
 * file_ means memory only, whether by choice or because opening the file went wrong.
 */
#include "platform/prefs/preference_store.h"

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/store_file.h"
#include "platform/prefs/store_on_disk.h"

namespace Engine {
namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() = default;

std::shared_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::make_shared<PreferenceStore>();
}

// The path is kept even when no file ends up attached, so a store with a path but a null file_ is
// one that was meant for disk and cannot save. ImportSave relies on that difference.
std::shared_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::filesystem::path& path) {
    auto store = std::make_shared<PreferenceStore>();
    store->path_ = path;
    StoreFile::Opened opened = StoreFile::Open(path);
    for (const std::string& key : opened.unreadableKeys) {
        Log::Warning("The entry \"" + key + "\" in preference store " + Quoted(path) +
                     " holds no valid value of its type; it reads as its default until the "
                     "game writes it again");
    }
    switch (opened.status) {
        case StoreFile::Status::Ready:
            store->entries_ = std::move(opened.entries);
            store->file_ = std::move(opened.file);
            break;
        // Takes the entries but leaves file_ null, so the player's progress is readable while Save
        // returns false without trying to write.
        case StoreFile::Status::ReadOnly:
            store->entries_ = std::move(opened.entries);
            Log::Error("Preference store " + Quoted(path) + " can be read but not written (" +
                       opened.detail +
                       "); it is left as it is, and progress will not be saved "
                       "in this run");
            break;
        case StoreFile::Status::Damaged: {
            std::string error;
            // An empty result means the move failed and the damaged file is still at path. The
            // case ends there, because opening that path again would only meet the same file.
            const auto aside = MoveAside(path, error);
            if (aside.empty()) {
                Log::Error("Preference store " + Quoted(path) + " is damaged (" + opened.detail +
                           ") and could not be moved aside (" + error +
                           "); it is left as it is and preferences will not be saved");
                break;
            }
            // The second open runs only after the old file has left the path, so it creates a new
            // one. The damaged file stays under its new name whether or not this open succeeds.
            StoreFile::Opened fresh = StoreFile::Open(path);
            if (fresh.status != StoreFile::Status::Ready) {
                Log::Error("Preference store " + Quoted(path) + " is damaged (" + opened.detail +
                           "); moved it to " + Quoted(aside) +
                           ", but a new store could not be created (" + fresh.detail +
                           "); preferences will not be saved");
                break;
            }
            store->file_ = std::move(fresh.file);
            Log::Error("Preference store " + Quoted(path) + " is damaged (" + opened.detail +
                       "); moved it to " + Quoted(aside) + " and started with empty preferences");
            break;
        }
        case StoreFile::Status::Newer:
            Log::Error("Preference store " + Quoted(path) + " was written by a newer version of " +
                       "the game (format " + std::to_string(opened.version) + ", this one knows " +
                       std::to_string(kFormatVersion) +
                       "); it is left untouched and preferences will not be saved");
            break;
        case StoreFile::Status::Unavailable:
            Log::Error("Could not open preference store " + Quoted(path) + " (" + opened.detail +
                       "); it is left untouched and preferences will not be saved");
            break;
    }
    return store;
}

// The stored type must match exactly, with no conversion between numbers. After SetInt("Vsync",
// 1), GetFloat("Vsync", 0.5f) gives 0.5, not 1.
template <class T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end())
        return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Get<int>(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite keeps NaN as NULL, which the store refuses: one such value would fail every later
    // save.
    if (!std::isfinite(value)) {
        Log::Error("The preference \"" + std::string(key) + "\" is not set to " +
                   (std::isnan(value) ? "NaN" : "an infinite number") +
                   ": only finite numbers are stored");
        return;
    }
    Put(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return entries_.contains(key);
}

// Deleting an absent key leaves nothing to save. Otherwise the key stays in changed_ without an
// entry, which is how Commit recognises a deletion.
void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    entries_.erase(it);
    MarkChanged(key);
}

void PreferenceStore::DeleteAll() {
    entries_.clear();
    // Earlier pending keys no longer have entries and the clearing covers them, so only keys
    // touched from here on need listing.
    changed_.clear();
    cleared_ = true;
}

// Replaces the whole variant, so a write may also change an entry's type. The key is marked even
// when the new value equals the old one.
void PreferenceStore::Put(std::string_view key, PrefValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    MarkChanged(key);
}

// A key is listed once however often it is written. Three SetFloat calls on "SoundVolume" between
// saves become one change, carrying the value the map holds at the commit.
void PreferenceStore::MarkChanged(std::string_view key) {
    if (!changed_.contains(key))
        changed_.emplace(key);
}

bool PreferenceStore::Save() {
    if (!file_)
        return false;
    std::string error;
    if (!Commit(StoreFile::kBusyWait, error)) {
        Log::Error("Could not save preferences to " + Quoted(path_) + " (" + error +
                   "); the changes are kept and saved with the next save");
        return false;
    }
    return true;
}

bool PreferenceStore::SaveBeforeExit() {
    if (!file_)
        return false;
    std::string error;
    if (!Commit(kLastSaveBusyWait, error)) {
        Log::Error("Could not save preferences to " + Quoted(path_) + " as the game closes (" +
                   error + "); the changes since the last save are lost");
        return false;
    }
    return true;
}

// With nothing pending this succeeds without touching the file. After DeleteAll and
// SetInt("Coins", 5), the file receives cleared_ as true and a single change, Coins with 5.
bool PreferenceStore::Commit(std::chrono::milliseconds busyWait, std::string& error) {
    if (!HasUnsavedChanges())
        return true;
    std::vector<StoreFile::Change> changes;
    changes.reserve(changed_.size());
    for (const std::string& key : changed_) {
        auto it = entries_.find(key);
        // A null value stands for a deletion. The other pointers lead into entries_, so the map
        // must not change before the file's Commit returns.
        changes.push_back({key, it == entries_.end() ? nullptr : &it->second});
    }
    if (!file_->Commit(cleared_, changes, busyWait, error))
        return false;
    // The marks are dropped only after the file accepted the changes. Dropping them earlier would
    // make a failed save lose those changes for the next attempt.
    changed_.clear();
    cleared_ = false;
    return true;
}

}  // namespace Engine
