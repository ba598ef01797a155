// One preference store: entries in memory, optionally backed by a SQLite file that Save commits
// to. Engine::Prefs is how gameplay code reaches the store in use.
//
// Opening a file never fails and never throws; what went wrong is logged in one line:
//   - a file that is damaged or not a preference store is moved aside next to itself, under its
//     name plus ".damaged-" and a time stamp, and the store starts empty on a fresh file;
//   - a file written by a newer format version is left untouched and the store runs in memory
//     only, since saving would destroy what the newer game wrote;
//   - a file that SQLite can read but not write (read-only, or of a format it cannot write) is
//     read, left as it was, and the store runs in memory only from what it held;
//   - a file that cannot be opened at all (missing folder, locked, no permission) is left
//     untouched and the store runs in memory only.
// An entry that holds no valid value of its type reads as its default, with a warning naming
// it, and is replaced by the next write of its key.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class StoreFile;

using PrefValue = std::variant<int, float, std::string>;

class PreferenceStore {
  public:
    // The format version this build writes; files with a higher one are never written.
    static constexpr int kFormatVersion = 1;

    // A store that lives in memory only.
    static std::shared_ptr<PreferenceStore> InMemory();
    // A store backed by the file at path, created when missing; every stored entry is loaded.
    static std::shared_ptr<PreferenceStore> OpenFile(const std::filesystem::path& path);

    PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    // Does not save: changes since the last Save are dropped, as after a crash.
    ~PreferenceStore();

    // How long the last save before the game closes waits for another process's lock: longer
    // than an ordinary save, since nothing comes after it.
    static constexpr std::chrono::milliseconds kLastSaveBusyWait{5000};

    // A key that holds another type than asked for reads as the default. A float that is not a
    // finite number is refused with an error line naming the key, and the entry stays as it was.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    size_t Count() const { return entries_.size(); }
    // Every entry as stored, for code that copies the whole store (a save backup).
    const std::map<std::string, PrefValue, std::less<>>& Entries() const { return entries_; }

    // Commits every change since the last Save in one transaction. Returns false when nothing
    // could be written (logged once per failed attempt, except in memory-only stores); the
    // changes then stay pending for the next Save.
    bool Save();
    // The save as the game closes: waits longer for a lock, and a failure says that the changes
    // are lost.
    bool SaveBeforeExit();
    // Whether Save reaches a file.
    bool SavesToDisk() const { return file_ != nullptr; }
    bool HasUnsavedChanges() const { return cleared_ || !changed_.empty(); }
    // The file asked for; empty for a memory store.
    const std::filesystem::path& Path() const { return path_; }

  private:
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    bool Commit(std::chrono::milliseconds busyWait, std::string& error);
    void Put(std::string_view key, PrefValue value);
    void MarkChanged(std::string_view key);

    std::map<std::string, PrefValue, std::less<>> entries_;
    // Keys set or deleted since the last Save; after a DeleteAll, only those set since.
    std::set<std::string, std::less<>> changed_;
    bool cleared_ = false;
    std::filesystem::path path_;
    std::unique_ptr<StoreFile> file_;
};

}  // namespace Engine
