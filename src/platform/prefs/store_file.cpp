#include "platform/prefs/store_file.h"

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

// "ZQBP" marks a file as this game's preference store, apart from any other SQLite database.
constexpr int kApplicationId = 0x5A514250;
// Long enough for another instance of the game to finish its commit.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kSchema =
    "CREATE TABLE entries("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// Only these mean the bytes are bad; anything else (busy, I/O, permissions) says nothing about
// the data, and such a file must be left alone.
bool MeansDamaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

StoreFile::Status StatusOf(int rc) {
    return MeansDamaged(rc) ? StoreFile::Status::Damaged : StoreFile::Status::Unavailable;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

}  // namespace

void StoreFile::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StoreFile::~StoreFile() {
    upsert_.reset();
    delete_.reset();
    sqlite3_close(db_);
}

StoreFile::Opened StoreFile::Open(const std::filesystem::path& path) {
    Opened result;
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle must be closed even when opening failed.
    std::unique_ptr<StoreFile> file(new StoreFile(db));
    if (rc != SQLITE_OK) {
        result.status = StatusOf(rc);
        result.detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    result.status = file->Prepare(result.detail, result.version);
    if (result.status == Status::Ready)
        result.status = file->Load(result.entries, result.detail);
    if (result.status == Status::Ready)
        result.file = std::move(file);
    return result;
}

StoreFile::Status StoreFile::Prepare(std::string& detail, int& version) {
    auto fail = [&](int rc) {
        detail = sqlite3_errmsg(db_);
        return StatusOf(rc);
    };
    int applicationId = 0;
    int tables = 0;
    if (int rc = QueryInt("PRAGMA application_id", applicationId); rc != SQLITE_OK)
        return fail(rc);
    if (int rc = QueryInt("PRAGMA user_version", version); rc != SQLITE_OK)
        return fail(rc);
    if (int rc = QueryInt("SELECT count(*) FROM sqlite_schema", tables); rc != SQLITE_OK) {
        return fail(rc);
    }

    const bool blank = applicationId == 0 && version == 0 && tables == 0;
    if (!blank) {
        if (applicationId != kApplicationId) {
            detail = "not a preference store";
            return Status::Damaged;
        }
        if (version > PreferenceStore::kFormatVersion)
            return Status::Newer;
        if (version < 1) {
            detail = "no format version";
            return Status::Damaged;
        }
        Statement statement;
        if (int rc = Compile("PRAGMA quick_check", statement); rc != SQLITE_OK)
            return fail(rc);
        const int rc = sqlite3_step(statement.get());
        if (rc != SQLITE_ROW)
            return fail(rc);
        const auto* text = sqlite3_column_text(statement.get(), 0);
        const std::string check = text ? reinterpret_cast<const char*>(text) : "";
        if (check != "ok") {
            detail = "integrity check: " + check;
            return Status::Damaged;
        }
    }

    // WAL keeps the last commit intact when the process dies mid-write; FULL makes each commit
    // reach the disk before Save returns.
    if (int rc = Run("PRAGMA journal_mode = WAL"); rc != SQLITE_OK)
        return fail(rc);
    if (int rc = Run("PRAGMA synchronous = FULL"); rc != SQLITE_OK)
        return fail(rc);

    if (blank) {
        const std::string create =
            std::string("BEGIN IMMEDIATE; ") + kSchema +
            "; PRAGMA application_id = " + std::to_string(kApplicationId) +
            "; PRAGMA user_version = " + std::to_string(PreferenceStore::kFormatVersion) +
            "; COMMIT";
        if (int rc = Run(create); rc != SQLITE_OK) {
            detail = sqlite3_errmsg(db_);
            Run("ROLLBACK");
            return StatusOf(rc);
        }
    }

    if (int rc = Compile("INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                         "value = excluded.value",
                         upsert_);
        rc != SQLITE_OK) {
        return fail(rc);
    }
    if (int rc = Compile("DELETE FROM entries WHERE key = ?1", delete_); rc != SQLITE_OK) {
        return fail(rc);
    }
    return Status::Ready;
}

StoreFile::Status StoreFile::Load(PrefEntries& entries, std::string& detail) {
    Statement statement;
    if (int rc = Compile("SELECT key, type, value FROM entries", statement); rc != SQLITE_OK) {
        detail = sqlite3_errmsg(db_);
        return StatusOf(rc);
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        auto text = [&](int column) {
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                               static_cast<size_t>(sqlite3_column_bytes(row, column)));
        };
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT ||
            sqlite3_column_type(row, 1) != SQLITE_TEXT) {
            detail = "an entry without a text key or type";
            return Status::Damaged;
        }
        const std::string key = text(0);
        const std::string type = text(1);
        const int valueType = sqlite3_column_type(row, 2);
        const sqlite3_int64 integer = sqlite3_column_int64(row, 2);
        if (type == "int" && valueType == SQLITE_INTEGER &&
            integer >= std::numeric_limits<int>::min() &&
            integer <= std::numeric_limits<int>::max()) {
            entries[key] = static_cast<int>(integer);
        } else if (type == "float" && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            entries[key] = static_cast<float>(sqlite3_column_double(row, 2));
        } else if (type == "text" && valueType == SQLITE_TEXT) {
            entries[key] = text(2);
        } else {
            detail = "the entry \"" + key + "\" holds no valid " + type + " value";
            return Status::Damaged;
        }
    }
    if (rc != SQLITE_DONE) {
        detail = sqlite3_errmsg(db_);
        return StatusOf(rc);
    }
    return Status::Ready;
}

bool StoreFile::Commit(bool clearFirst, const std::vector<Change>& changes, std::string& error) {
    bool ok = Run("BEGIN IMMEDIATE") == SQLITE_OK;
    if (ok && clearFirst)
        ok = Run("DELETE FROM entries") == SQLITE_OK;
    for (size_t i = 0; ok && i < changes.size(); ++i)
        ok = WriteChange(changes[i]);
    if (ok)
        ok = Run("COMMIT") == SQLITE_OK;
    if (!ok) {
        error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_))
            Run("ROLLBACK");
    }
    return ok;
}

bool StoreFile::WriteChange(const Change& change) {
    sqlite3_stmt* statement = change.value ? upsert_.get() : delete_.get();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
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
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

int StoreFile::Run(std::string_view sql) {
    return sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

int StoreFile::QueryInt(std::string_view sql, int& value) {
    Statement statement;
    if (int rc = Compile(sql, statement); rc != SQLITE_OK)
        return rc;
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    value = sqlite3_column_int(statement.get(), 0);
    return SQLITE_OK;
}

int StoreFile::Compile(std::string_view sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    statement.reset(raw);
    return rc;
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
    const std::string stamp = ".damaged-" + TimeStamp();
    std::filesystem::path aside = WithSuffix(path, stamp);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec) ||
                    std::filesystem::exists(WithSuffix(aside, "-wal"), ec);
         ++n) {
        aside = WithSuffix(path, stamp + "-" + std::to_string(n));
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // The journals belong to the damaged file; left behind they would be replayed into the
    // fresh one.
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const auto from = WithSuffix(path, journal);
        if (!std::filesystem::exists(from, ec))
            continue;
        std::filesystem::rename(from, WithSuffix(aside, journal), ec);
        if (ec) {
            error = "could not move " + from.string() + ": " + ec.message();
            return {};
        }
    }
    return aside;
}

}  // namespace Engine
