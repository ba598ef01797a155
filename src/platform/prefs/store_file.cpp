/*
 * Opens the SQLite file of a preference store and commits changes to it. Open looks at the disk
 * first: a blank place leads to Create, anything else to Judge, which loads the entries over a
 * read-only connection, and then to OpenForWriting, which makes a second connection. An Opened
 * result gathers status, entries and detail on the way and carries a StoreFile only once both
 * write statements are compiled. Commit reuses those statements, so it depends on that setup
 * having succeeded.
 */
#include "platform/prefs/store_file.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>

#include "platform/prefs/store_on_disk.h"

namespace Engine {
namespace {

// "ZQBP" marks a file as this game's preference store, apart from any other SQLite database.
constexpr int kApplicationId = 0x5A514250;

constexpr const char* kSchema =
    "CREATE TABLE entries("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// Only these mean the bytes are bad; anything else (busy, I/O, permissions) says nothing about
// the data, and such a file must be left alone.
bool MeansDamaged(int rc) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX, 779 or 3 * 256 +
    // 11, masks to 11, SQLITE_CORRUPT. Unmasked, it would count as Unavailable.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

StoreFile::Status StatusOf(int rc) {
    return MeansDamaged(rc) ? StoreFile::Status::Damaged : StoreFile::Status::Unavailable;
}

// The option is phrased as a negative, so checkpoint true passes 0. With 1, closing the last
// connection leaves the log beside the file instead of folding it into the main file.
void SetCheckpointOnClose(sqlite3* db, bool checkpoint) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
}

// The range check is what makes the later cast to int lossless: 2147483647 passes and 2147483648
// is refused. A type name other than the three is invalid whatever the value.
bool ValidValue(std::string_view type, int valueType, sqlite3_int64 integer) {
    if (type == "int") {
        return valueType == SQLITE_INTEGER && integer >= std::numeric_limits<int>::min() &&
               integer <= std::numeric_limits<int>::max();
    }
    // The value column has no declared type and keeps a whole number such as 3 as an integer, so
    // that storage counts as a float too.
    if (type == "float")
        return valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER;
    return type == "text" && valueType == SQLITE_TEXT;
}

}  // namespace

void StoreFile::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StoreFile::~StoreFile() {
    // sqlite3_close refuses while prepared statements remain, and the members would be destroyed
    // only after this body, so both statements go first.
    upsert_.reset();
    delete_.reset();
    sqlite3_close(db_);
}

StoreFile::Opened StoreFile::Open(const std::filesystem::path& path) {
    // Must come before any SQLite call, because SQLite may make journals of its own and the
    // snapshot is what tells them from those already there.
    const StoreOnDisk found = StoreOnDisk::Look(path);
    Opened result;
    if (found.Blank()) {
        result = Create(path);
    } else {
        result = Judge(path, found);
        if (result.status == Status::Ready)
            result = OpenForWriting(path, std::move(result));
    }
    // Without Ready there is no file in the result, so the connections of this attempt are closed
    // by now and the journals they made can go.
    if (result.status != Status::Ready)
        found.RemoveJournalsMadeSince();
    return result;
}

StoreFile::Opened StoreFile::Create(const std::filesystem::path& path) {
    Opened result;
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle must be closed even when opening failed.
    std::unique_ptr<StoreFile> file(new StoreFile(db));
    if (rc != SQLITE_OK) {
        result.status = StatusOf(rc);
        // The handle is null when SQLite could not allocate one; the text then has to come from
        // the code alone.
        result.detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(kBusyWait.count()));
    // The log first: a process killed while the schema is written then leaves at most an empty
    // database, never a half-written one.
    result.status = file->UseWriteAheadLog(result.detail);
    if (result.status == Status::Ready)
        result.status = file->CreateSchema(result.detail);
    // Compiling checks the SQL against the schema, so the entries table must exist by now.
    if (result.status == Status::Ready)
        result.status = file->CompileStatements(result.detail);
    if (result.status == Status::Ready)
        result.file = std::move(file);
    return result;
}

StoreFile::Opened StoreFile::Judge(const std::filesystem::path& path, const StoreOnDisk& found) {
    Opened result = JudgeAt(path.string(), SQLITE_OPEN_READONLY);
    // In a folder it cannot write, SQLite cannot make the journals it reads a logged file with;
    // with no log there, the main file holds every commit and can be read as it is.
    const int primary = result.sqliteCode & 0xff;
    // With a log present the first result stands: an immutable read ignores the log and would miss
    // the commits that are only there.
    if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) && !found.LogFound())
        result = JudgeAt(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    return result;
}

StoreFile::Opened StoreFile::JudgeAt(const std::string& place, int flags) {
    Opened result;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(place.c_str(), &db, flags, nullptr);
    // This connection lasts only for the call. Its destructor closes it on every return, after
    // entries and messages have been copied into result.
    StoreFile file(db);
    if (rc != SQLITE_OK) {
        result.status = file.Failed(rc, result);
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(kBusyWait.count()));
    SetCheckpointOnClose(db, false);
    // Load names a table and columns that only a store of a known format can be expected to have,
    // so the format is checked first.
    result.status = file.CheckFormat(result);
    if (result.status == Status::Ready)
        result.status = file.Load(result);
    return result;
}

StoreFile::Opened StoreFile::OpenForWriting(const std::filesystem::path& path, Opened judged) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<StoreFile> file(new StoreFile(db));
    // Hands back the entries Judge loaded, without a file, so they can still be read. It moves
    // judged out, so the caller must return at once.
    auto readOnly = [&](const std::string& sqliteSays) {
        judged.status = Status::ReadOnly;
        judged.detail = WhyNotWritable(path, sqliteSays);
        return std::move(judged);
    };
    if (rc != SQLITE_OK)
        return readOnly(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(kBusyWait.count()));
    // Until it is known to be writable, closing must leave the file as it is.
    SetCheckpointOnClose(db, false);
    // SQLite finds out only on reading that a file is read-only or of a format it cannot write.
    int tables = 0;
    if (file->QueryInt("SELECT count(*) FROM sqlite_schema", tables) != SQLITE_OK)
        return readOnly(sqlite3_errmsg(db));
    if (sqlite3_db_readonly(db, "main") == 1)
        return readOnly("SQLite opened it for reading only");
    SetCheckpointOnClose(db, true);
    std::string detail;
    if (file->UseWriteAheadLog(detail) != Status::Ready ||
        file->CompileStatements(detail) != Status::Ready) {
        return readOnly(detail);
    }
    // Status and entries are still those from Judge; only the writable connection is added.
    judged.file = std::move(file);
    return judged;
}

StoreFile::Status StoreFile::Failed(int rc, Opened& opened) const {
    opened.sqliteCode = rc;
    opened.detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return StatusOf(rc);
}

// Identity and version come before the integrity check, so a foreign database is refused without a
// scan and a newer format is reported as Newer, not judged by this build's checks. Versions from 1
// up to kFormatVersion go on to the check.
StoreFile::Status StoreFile::CheckFormat(Opened& opened) {
    auto fail = [&](int rc) { return Failed(rc, opened); };
    std::string& detail = opened.detail;
    int applicationId = 0;
    if (int rc = QueryInt("PRAGMA application_id", applicationId); rc != SQLITE_OK)
        return fail(rc);
    if (int rc = QueryInt("PRAGMA user_version", opened.version); rc != SQLITE_OK)
        return fail(rc);
    if (applicationId != kApplicationId) {
        detail = "not a preference store";
        return Status::Damaged;
    }
    if (opened.version > PreferenceStore::kFormatVersion)
        return Status::Newer;
    // A file whose user_version was never set reads as 0 and ends here.
    if (opened.version < 1) {
        detail = "no format version";
        return Status::Damaged;
    }
    Statement statement;
    if (int rc = Compile("PRAGMA quick_check", statement); rc != SQLITE_OK)
        return fail(rc);
    // A sound file gives the single row "ok"; otherwise the rows describe problems, and the first
    // is enough to judge by and to log.
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW)
        return fail(rc);
    const auto* text = sqlite3_column_text(statement.get(), 0);
    const std::string check = text ? reinterpret_cast<const char*>(text) : "";
    if (check != "ok") {
        detail = "integrity check: " + check;
        return Status::Damaged;
    }
    return Status::Ready;
}

StoreFile::Status StoreFile::Load(Opened& opened) {
    Statement statement;
    if (int rc = Compile("SELECT key, type, value FROM entries", statement); rc != SQLITE_OK)
        return Failed(rc, opened);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        auto text = [&](int column) {
            // The text is fetched before its byte count, since fetching may convert the value. The
            // count keeps zero bytes inside a text that a plain C string would cut short.
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
            return bytes
                       ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(row, column)))
                       : std::string();
        };
        const std::string key = text(0);
        const std::string type = text(1);
        // The storage type is asked for before the value is read as a number, because a conversion
        // can make it meaningless.
        const int valueType = sqlite3_column_type(row, 2);
        const sqlite3_int64 integer = sqlite3_column_int64(row, 2);
        // One bad entry costs only itself: the rest of the player's progress is whole.
        if (!ValidValue(type, valueType, integer)) {
            opened.unreadableKeys.push_back(key);
        } else if (type == "int") {
            opened.entries[key] = static_cast<int>(integer);
        } else if (type == "float") {
            // A finite float widens to double without loss, so what WriteChange stored narrows
            // back to the same value.
            opened.entries[key] = static_cast<float>(sqlite3_column_double(row, 2));
        } else {
            opened.entries[key] = text(2);
        }
    }
    // Any end but SQLITE_DONE means rows may be missing, so a partial read is not passed off as
    // Ready.
    if (rc != SQLITE_DONE)
        return Failed(rc, opened);
    return Status::Ready;
}

StoreFile::Status StoreFile::UseWriteAheadLog(std::string& detail) {
    // WAL keeps the last commit intact when the process dies mid-write; FULL makes each commit
    // reach the disk before Save returns.
    for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"}) {
        if (int rc = Run(pragma); rc != SQLITE_OK) {
            detail = sqlite3_errmsg(db_);
            return StatusOf(rc);
        }
    }
    return Status::Ready;
}

StoreFile::Status StoreFile::CreateSchema(std::string& detail) {
    const std::string create =
        std::string("BEGIN IMMEDIATE; ") + kSchema +
        "; PRAGMA application_id = " + std::to_string(kApplicationId) +
        "; PRAGMA user_version = " + std::to_string(PreferenceStore::kFormatVersion) + "; COMMIT";
    if (int rc = Run(create); rc != SQLITE_OK) {
        // Copied before the ROLLBACK, which would replace the message. sqlite3_exec stops at the
        // first failure and can leave the transaction open.
        detail = sqlite3_errmsg(db_);
        Run("ROLLBACK");
        return StatusOf(rc);
    }
    return Status::Ready;
}

StoreFile::Status StoreFile::CompileStatements(std::string& detail) {
    // The upsert replaces the type along with the value, so a key may turn from int to text.
    // Deleting a key that is not there succeeds and changes nothing.
    for (auto [sql, statement] :
         {std::pair{"INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                    "value = excluded.value",
                    &upsert_},
          std::pair{"DELETE FROM entries WHERE key = ?1", &delete_}}) {
        if (int rc = Compile(sql, *statement); rc != SQLITE_OK) {
            detail = sqlite3_errmsg(db_);
            return StatusOf(rc);
        }
    }
    return Status::Ready;
}

bool StoreFile::Commit(bool clearFirst, const std::vector<Change>& changes,
                       std::chrono::milliseconds busyWait, std::string& error) {
    sqlite3_busy_timeout(db_, static_cast<int>(busyWait.count()));
    // IMMEDIATE takes the write lock up front, so the wait for another process happens here,
    // before any entry is touched. Each later step runs only while ok holds.
    bool ok = Run("BEGIN IMMEDIATE") == SQLITE_OK;
    if (ok && clearFirst)
        ok = Run("DELETE FROM entries") == SQLITE_OK;
    for (size_t i = 0; ok && i < changes.size(); ++i)
        ok = WriteChange(changes[i]);
    if (ok)
        ok = Run("COMMIT") == SQLITE_OK;
    if (!ok) {
        error = sqlite3_errmsg(db_);
        // Autocommit is off only inside a transaction. A failed BEGIN opened none, and after some
        // errors SQLite has already rolled back by itself; a ROLLBACK would then only fail.
        if (!sqlite3_get_autocommit(db_))
            Run("ROLLBACK");
    }
    return ok;
}

bool StoreFile::WriteChange(const Change& change) {
    sqlite3_stmt* statement = change.value ? upsert_.get() : delete_.get();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // SQLITE_STATIC lends the bytes without a copy, so the key and the value behind the change
    // must stay alive and unchanged until the step below is done.
    sqlite3_bind_text64(statement, 1, change.key.data(), change.key.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
    if (change.value) {
        if (const int* integer = std::get_if<int>(change.value)) {
            sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(statement, 3, *integer);
        } else if (const float* real = std::get_if<float>(change.value)) {
            sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(statement, 3, *real);
        } else {
            const auto& text = std::get<std::string>(*change.value);
            sqlite3_bind_text(statement, 2, "text", -1, SQLITE_STATIC);
            sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    const int rc = sqlite3_step(statement);
    // Ends the statement before Commit goes on; the outcome is the code kept from the step.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

// The copy supplies the terminating zero that sqlite3_exec needs and a view does not promise.
// Several statements may be given, separated by semicolons, as CreateSchema does.
int StoreFile::Run(std::string_view sql) {
    return sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

int StoreFile::QueryInt(std::string_view sql, int& value) {
    Statement statement;
    if (int rc = Compile(sql, statement); rc != SQLITE_OK)
        return rc;
    const int rc = sqlite3_step(statement.get());
    // A query without rows ends in SQLITE_DONE, which names no error, so SQLITE_ERROR is returned
    // instead. On failure value keeps what it held.
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    value = sqlite3_column_int(statement.get(), 0);
    return SQLITE_OK;
}

int StoreFile::Compile(std::string_view sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed, so the view needs no terminator. On failure raw is null and the
    // statement ends up empty.
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    statement.reset(raw);
    return rc;
}

}  // namespace Engine
