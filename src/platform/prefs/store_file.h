// The SQLite file behind a preference store: judging it, loading its entries, committing
// changes. Every statement binds its values.
//
// A file is judged before anything is written to it: through a read-only connection that never
// checkpoints, so that a file found damaged can be kept aside exactly as it was found, with its
// journal files. Only then is it opened for writing.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class StoreOnDisk;

using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

class StoreFile {
  public:
    enum class Status {
        Ready,        // opened (or created) and loaded
        ReadOnly,     // loaded, but SQLite cannot write it; the file is left as it was
        Damaged,      // not a database, not a preference store, or failing its checks
        Newer,        // written by a newer format version
        Unavailable,  // could not be opened or read for a reason that says nothing about its data
    };
    struct Opened {
        Status status = Status::Unavailable;
        std::unique_ptr<StoreFile> file;  // only when Ready
        PrefEntries entries;              // when Ready or ReadOnly
        // Entries that hold no valid value of their type: each reads as its default, and the
        // next write of its key replaces it.
        std::vector<std::string> unreadableKeys;
        std::string detail;  // what was wrong, for the log
        int version = 0;     // the file's format version, when Newer
        int sqliteCode = 0;  // SQLite's result code of what failed
    };
    // A change to commit; a null value deletes the key.
    struct Change {
        std::string_view key;
        const PrefValue* value;
    };

    // How long a commit waits for another process's lock: long enough for another instance of
    // the game to finish its commit, short enough not to hold a frame for long.
    static constexpr std::chrono::milliseconds kBusyWait{2000};

    static Opened Open(const std::filesystem::path& path);

    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;
    ~StoreFile();

    // All in one transaction: every entry goes first when clearFirst, then the changes. Waits up
    // to busyWait for a lock held by another process. On failure nothing is written and error
    // says why.
    bool Commit(bool clearFirst, const std::vector<Change>& changes,
                std::chrono::milliseconds busyWait, std::string& error);

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    explicit StoreFile(sqlite3* db) : db_(db) {}
    static Opened Create(const std::filesystem::path& path);
    static Opened Judge(const std::filesystem::path& path, const StoreOnDisk& found);
    static Opened JudgeAt(const std::string& place, int flags);
    static Opened OpenForWriting(const std::filesystem::path& path, Opened judged);
    // Fills in what failed and answers the status it means.
    Status Failed(int rc, Opened& opened) const;
    Status CheckFormat(Opened& opened);
    Status Load(Opened& opened);
    Status UseWriteAheadLog(std::string& detail);
    Status CreateSchema(std::string& detail);
    Status CompileStatements(std::string& detail);
    int Run(std::string_view sql);
    int QueryInt(std::string_view sql, int& value);
    int Compile(std::string_view sql, Statement& statement);
    bool WriteChange(const Change& change);

    sqlite3* db_;
    Statement upsert_;
    Statement delete_;
};

}  // namespace Engine
