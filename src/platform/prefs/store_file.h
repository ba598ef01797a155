// The SQLite file behind a preference store: opening and checking it, loading its entries,
// committing changes, and moving a damaged file aside. Every statement binds its values.
#pragma once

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

using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

class StoreFile {
  public:
    enum class Status {
        Ready,        // opened (or created) and loaded
        Damaged,      // not a database, not a preference store, or failing its checks
        Newer,        // written by a newer format version
        Unavailable,  // could not be opened or read for a reason that says nothing about its data
    };
    struct Opened {
        Status status = Status::Unavailable;
        std::unique_ptr<StoreFile> file;  // only when Ready
        PrefEntries entries;
        std::string detail;  // what was wrong, for the log
        int version = 0;     // the file's format version, when Newer
    };
    // A change to commit; a null value deletes the key.
    struct Change {
        std::string_view key;
        const PrefValue* value;
    };

    static Opened Open(const std::filesystem::path& path);

    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;
    ~StoreFile();

    // All in one transaction: every entry goes first when clearFirst, then the changes. On
    // failure nothing is written and error says why.
    bool Commit(bool clearFirst, const std::vector<Change>& changes, std::string& error);

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    explicit StoreFile(sqlite3* db) : db_(db) {}
    Status Prepare(std::string& detail, int& version);
    Status Load(PrefEntries& entries, std::string& detail);
    int Run(std::string_view sql);
    int QueryInt(std::string_view sql, int& value);
    int Compile(std::string_view sql, Statement& statement);
    bool WriteChange(const Change& change);

    sqlite3* db_;
    Statement upsert_;
    Statement delete_;
};

// Renames the file, and the journal files SQLite keeps next to it, to the file's name plus
// ".damaged-" and a local time stamp (plus a counter if that name is taken). Returns the new
// path of the main file, or an empty path with the reason in error.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error);

}  // namespace Engine
