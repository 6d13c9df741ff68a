/*
 * Keeps typed values in a one-table SQLite database and reaches them through two prepared
 * statements. Opening tries the file first, sets a damaged one aside, and otherwise falls back to
 * a database in memory. Loads share Read, and saves share Write. The state in tx_ ties saves to
 * the open transaction: one failed save blocks the later ones and turns Commit into a rollback.
 */
#include "engine/store/save_store.h"

#include <chrono>
#include <thread>

#include <limits>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/web_address.h"
#include "engine/store/store_file.h"

namespace st {
namespace {

// value has no declared type, so SQLite keeps an integer or a text as it was bound and Read can
// tell them apart: the text "42" stays text. IF NOT EXISTS lets this run at each open.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kHasTable =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'kv'";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
    "excluded.value";

std::string Key(std::string_view key) { return platform::QuoteForLog(key, 80); }

std::string Quote(const std::filesystem::path& p) { return platform::QuoteForLog(p.string()); }

// Extended result codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsBadFileCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs a pragma that answers with one text row and returns that row (empty on failure).
int PragmaText(sqlite3* db, const char* sql, std::string* answer) {
    sqlite::Statement statement;
    int rc = statement.Prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    // Declared after statement, so the reset runs before the statement is finalised.
    sqlite::StatementUse use(statement);
    rc = use.Step();
    if (rc == SQLITE_ROW) {
        *answer = use.ColumnText(0);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

struct SaveStore::Row {
    bool ok = true;  // false when the read itself failed
    // Stays Missing when the read fails, so loads give the fallback and HasKey is false.
    StoredKind kind = StoredKind::Missing;
    std::int64_t integer = 0;
    std::string text;
};

SaveStore::SaveStore(sqlite3* db, std::filesystem::path path, bool persistent)
    : db_(db), path_(std::move(path)), persistent_(persistent) {}

SaveStore::~SaveStore() {
    // close_v2 waits for the statement members, finalised after this body, before closing.
    sqlite3_close_v2(db_);
}

std::unique_ptr<SaveStore> SaveStore::OpenInDirectory(const std::filesystem::path& dir) {
    return Open(dir / kFileName);
}

std::unique_ptr<SaveStore> SaveStore::Open(const std::filesystem::path& given) {
    std::error_code ec;
    // A bare file name has an empty parent_path; made absolute, it has a directory to create, and
    // later changes of the working directory do not matter.
    const std::filesystem::path file = std::filesystem::absolute(given, ec).lexically_normal();
    if (ec) return OpenInMemory(given, "cannot make the path absolute: " + ec.message());
    std::string dir_error;
    if (!platform::EnsurePrivateDirectory(file.parent_path(), &dir_error)) {
        return OpenInMemory(file, dir_error);
    }

    OpenFault fault = OpenFault::None;
    std::string reason;
    // Only a file that was read and found damaged is moved aside: anything else stays where
    // it is, untouched, and this run keeps its saves in memory.
    const store_file::FileState state = store_file::Inspect(file);
    if (state == store_file::FileState::Link) {
        return OpenInMemory(file, "it is a symbolic link; saves are never written through one");
    } else if (state == store_file::FileState::NotRegular) {
        return OpenInMemory(file, "it is not a regular file");
    } else if (state == store_file::FileState::ReadOnly) {
        return OpenReadOnly(file);
    } else {
        // Busy attempts are repeated after 5 ms pauses for up to 5000 ms; the deadline is tested
        // after an attempt, so at least one is made. An attempt started just before it may still
        // wait in SQLite's own busy timeout, so the total can be longer.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        for (;;) {
            if (auto store = TryOpen(file, &fault, &reason)) return store;
            if (fault != OpenFault::Busy || std::chrono::steady_clock::now() >= give_up) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (fault == OpenFault::ReadOnly) return OpenReadOnly(file);
    if (fault != OpenFault::BadFile) return OpenInMemory(file, reason);

    std::string move_error;
    const std::filesystem::path aside = store_file::MoveAside(file, &move_error);
    if (aside.empty()) {
        return OpenInMemory(file, reason + "; moving it aside failed: " + move_error);
    }
    std::string second_reason;
    auto store = TryOpen(file, &fault, &second_reason);
    if (!store) {
        return OpenInMemory(file, reason + "; moved it to " + Quote(aside) +
                                      " but a new store failed too: " + second_reason);
    }
    Log::Error("save store: " + Quote(file) + " could not be read (" + reason + "); moved it to " +
               Quote(aside) + " and started an empty store");
    return store;
}

// Makes one attempt. On null, fault tells Open whether to retry, load read-only, move the file
// aside or leave it alone, and reason goes into the log line.
std::unique_ptr<SaveStore> SaveStore::TryOpen(const std::filesystem::path& file, OpenFault* fault,
                                              std::string* reason) {
    store_file::MakePrivate(file);
    // The SQLite code outranks the kind passed in: SQLITE_BUSY_SNAPSHOT, 517, masks to 5,
    // SQLITE_BUSY, and becomes Busy whatever kind says.
    auto fail = [&](int code, OpenFault kind, std::string why) -> std::unique_ptr<SaveStore> {
        const int primary = code & 0xff;
        // Another program setting the file up (journal mode, schema) can make these fail at
        // once, without the busy handler: the caller tries again.
        *fault = IsBadFileCode(code) ? OpenFault::BadFile
                 : (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) ? OpenFault::Busy
                                                                       : kind;
        *reason = std::move(why);
        return nullptr;
    };

    sqlite3* db = nullptr;
    // NOFOLLOW refuses a symbolic link here too, in case one appeared after Inspect ran. NOMUTEX
    // drops SQLite's connection lock, so only one thread at a time may use the store.
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    // From here the store owns the connection and closes it on every return.
    std::unique_ptr<SaveStore> store(new SaveStore(db, file, true));
    if (rc != SQLITE_OK) {
        // A file that cannot be opened was not read: it is not known to be damaged.
        return fail(rc, OpenFault::Other, sqlite::LastError(db));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite can open a write-protected file read-only when asked for READWRITE and still report
    // success, so it has to be asked.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return fail(SQLITE_READONLY, OpenFault::ReadOnly, "the file is read-only");
    }

    // Everything is checked before anything is written, so a file set aside stays as it was.
    std::string answer;
    // Opening does not yet read the contents, so a file that is no database first shows here as
    // SQLITE_NOTADB, which fail turns into BadFile. Damage can also come with a successful code,
    // as a row of text other than "ok".
    if ((rc = PragmaText(db, "PRAGMA quick_check(1)", &answer)) != SQLITE_OK) {
        return fail(rc, OpenFault::Other, sqlite::LastError(db));
    }
    if (answer != "ok") return fail(SQLITE_CORRUPT, OpenFault::BadFile, "damaged: " + answer);
    std::string has_table;
    if ((rc = PragmaText(db, kHasTable, &has_table)) != SQLITE_OK) {
        return fail(rc, OpenFault::Other, sqlite::LastError(db));
    }
    // Preparing both statements tests the table's shape without writing: a kv without a value
    // column, or without a unique key for ON CONFLICT, gives SQLITE_ERROR.
    if (has_table == "1" && (rc = store->PrepareStatements()) != SQLITE_OK) {
        // The table exists with another shape: the file is not one of ours.
        return fail(rc, (rc & 0xff) == SQLITE_ERROR ? OpenFault::BadFile : OpenFault::Other,
                    "unexpected contents: " + sqlite::LastError(db));
    }

    if ((rc = PragmaText(db, "PRAGMA journal_mode = WAL", &answer)) != SQLITE_OK) {
        return fail(rc, OpenFault::Other, sqlite::LastError(db));
    }
    if (answer != "wal") Log::Warning("save store: the file system refused WAL; using " + answer);
    std::string message;
    // synchronous belongs to the connection, not the file, so it is set at each open.
    if ((rc = sqlite::Execute(db, "PRAGMA synchronous = FULL", &message)) != SQLITE_OK ||
        (rc = sqlite::Execute(db, kSchema, &message)) != SQLITE_OK) {
        return fail(rc, OpenFault::Other, message);
    }
    // In a new file the table exists only from here on, and a statement cannot be prepared against
    // a missing table.
    if (has_table != "1" && (rc = store->PrepareStatements()) != SQLITE_OK) {
        return fail(rc, OpenFault::Other, sqlite::LastError(db));
    }
    return store;
}

std::unique_ptr<SaveStore> SaveStore::OpenReadOnly(const std::filesystem::path& file) {
    sqlite3* source = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    std::string answer;
    std::string why;
    if (rc != SQLITE_OK) {
        why = sqlite::LastError(source);
    } else if ((rc = PragmaText(source, "PRAGMA quick_check(1)", &answer)) != SQLITE_OK) {
        why = sqlite::LastError(source);
    } else if (answer != "ok") {
        why = "damaged: " + answer;
    }
    if (!why.empty()) {
        sqlite3_close_v2(source);
        return OpenInMemory(file, "it is read-only and cannot be loaded: " + why);
    }
    // The saves are copied into memory: the game reads them and may change them for this run.
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<SaveStore> store(new SaveStore(db, file, false));
    sqlite3_backup* copy = sqlite3_backup_init(db, "main", source, "main");
    // A step of -1 copies all remaining pages in one call and ends with SQLITE_DONE. A failed init
    // returns null and leaves its error on the destination, db.
    rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(db);
    // The backup must be finished before db is used below, as SQLite reserves the destination
    // until then.
    if (copy) sqlite3_backup_finish(copy);
    sqlite3_close_v2(source);
    std::string message;
    // The source may hold no kv table, so the schema runs before the statements are prepared.
    if ((rc != SQLITE_DONE && rc != SQLITE_OK) || sqlite::Execute(db, kSchema, &message) != SQLITE_OK ||
        store->PrepareStatements() != SQLITE_OK) {
        return OpenInMemory(file, "it is read-only and its saves could not be copied: " +
                                      (message.empty() ? sqlite::LastError(db) : message));
    }
    Log::Error("save store: " + Quote(file) +
               " is read-only; its saves are loaded and this run keeps changes in memory only");
    return store;
}

std::unique_ptr<SaveStore> SaveStore::OpenInMemory(const std::filesystem::path& file,
                                                   const std::string& reason) {
    Log::Error("save store: cannot use " + Quote(file) + " (" + reason +
               "); this run keeps its saves in memory only");
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<SaveStore> store(new SaveStore(db, file, false));
    // An in-memory database only fails to set up when memory is exhausted; then every later
    // call reports its own error.
    sqlite::Execute(db, kSchema);
    store->PrepareStatements();
    return store;
}

// The kv table must exist first. If select_ fails, upsert_ is not tried; Read and Write test their
// statement before use.
int SaveStore::PrepareStatements() {
    int rc = select_.Prepare(db_, kSelect);
    if (rc == SQLITE_OK) rc = upsert_.Prepare(db_, kUpsert);
    return rc;
}

SaveStore::Row SaveStore::Read(std::string_view key) const {
    Row row;
    if (!select_.get()) {
        row.ok = false;
        Log::Error("save store: cannot read " + Key(key) + ": the store is not set up");
        return row;
    }
    sqlite::StatementUse use(select_);
    use.BindText(1, key);
    const int rc = use.Step();
    if (rc == SQLITE_DONE) return row;
    if (rc != SQLITE_ROW) {
        row.ok = false;
        Log::Error("save store: cannot read " + Key(key) + ": " + sqlite::LastError(db_));
        return row;
    }
    // The type is asked before the value is read, since a column conversion can change what SQLite
    // reports for it.
    switch (use.ColumnType(0)) {
        case SQLITE_INTEGER:
            row.kind = StoredKind::Integer;
            row.integer = use.ColumnInt(0);
            break;
        case SQLITE_TEXT:
            row.kind = StoredKind::String;
            row.text = use.ColumnText(0);
            break;
        default:
            row.kind = StoredKind::Other;
            break;
    }
    return row;
}

bool SaveStore::HasKey(std::string_view key) const { return Read(key).kind != StoredKind::Missing; }

StoredKind SaveStore::Kind(std::string_view key) const { return Read(key).kind; }

std::int32_t SaveStore::LoadInt(std::string_view key, std::int32_t fallback) const {
    const Row row = Read(key);
    if (row.kind == StoredKind::Missing) return fallback;
    if (row.kind != StoredKind::Integer) {
        Log::Warning("save store: " + Key(key) + " holds no integer; using the default");
        return fallback;
    }
    // SQLite integers have 64 bits: 2147483648 gives the fallback instead of wrapping to
    // -2147483648.
    if (row.integer < std::numeric_limits<std::int32_t>::min() ||
        row.integer > std::numeric_limits<std::int32_t>::max()) {
        Log::Warning("save store: " + Key(key) +
                     " holds an integer outside 32 bits; using the default");
        return fallback;
    }
    return std::int32_t(row.integer);
}

std::string SaveStore::LoadString(std::string_view key, std::string_view fallback) const {
    Row row = Read(key);
    if (row.kind == StoredKind::Missing) return std::string(fallback);
    if (row.kind != StoredKind::String) {
        Log::Warning("save store: " + Key(key) + " holds no string; using the default");
        return std::string(fallback);
    }
    return std::move(row.text);
}

// Shared path of both saves: bind fills parameter 2 with an integer or a text. It runs before
// Write returns, so a view captured by the caller is still valid.
template <typename Bind>
bool SaveStore::Write(std::string_view key, Bind bind) {
    // Refused without touching the database: some errors make SQLite end the transaction by
    // itself, and a further write would then commit on its own.
    if (tx_ == TxState::Failed) {
        Log::Error("save store: not saving " + Key(key) + ": its transaction already failed");
        return false;
    }
    if (!upsert_.get()) {
        Log::Error("save store: cannot save " + Key(key) + ": the store is not set up");
        return false;
    }
    sqlite::StatementUse use(upsert_);
    use.BindText(1, key);
    bind(use);
    if (use.Step() != SQLITE_DONE) {
        Log::Error("save store: cannot save " + Key(key) + ": " + sqlite::LastError(db_));
        // Outside a transaction tx_ stays None, so one failed save does not block the next.
        if (tx_ == TxState::Open) tx_ = TxState::Failed;
        return false;
    }
    return true;
}

bool SaveStore::SaveInt(std::string_view key, std::int32_t value) {
    return Write(key, [value](sqlite::StatementUse& use) { use.BindInt(2, value); });
}

bool SaveStore::SaveString(std::string_view key, std::string_view value) {
    return Write(key, [value](sqlite::StatementUse& use) { use.BindText(2, value); });
}

SaveStore::Transaction SaveStore::Begin() {
    if (tx_ != TxState::None) {
        Log::Error("save store: a transaction is already open; refusing a second one");
        return Transaction(nullptr);
    }
    std::string message;
    // IMMEDIATE takes the write lock now, so a transaction never has to upgrade (and never
    // meets another writer's commit halfway).
    if (sqlite::Execute(db_, "BEGIN IMMEDIATE", &message) != SQLITE_OK) {
        Log::Error("save store: cannot begin a transaction: " + message);
        // Still handed out as active, so that writes are refused and Commit returns false; with
        // None they would each commit separately.
        tx_ = TxState::Failed;
    } else {
        tx_ = TxState::Open;
    }
    return Transaction(this);
}

bool SaveStore::FinishTransaction(bool commit) {
    // Read before the reset: tx_ returns to None on every path, so the next Begin is accepted.
    const bool failed = tx_ == TxState::Failed;
    tx_ = TxState::None;
    if (commit && !failed) {
        std::string message;
        // A COMMIT that fails, for example with SQLITE_BUSY, can leave the transaction open, so
        // control goes on to the rollback.
        if (sqlite::Execute(db_, "COMMIT", &message) == SQLITE_OK) return true;
        Log::Error("save store: cannot commit a transaction: " + message);
    }
    // Some errors end the transaction inside SQLite already.
    if (!sqlite3_get_autocommit(db_)) sqlite::Execute(db_, "ROLLBACK");
    return false;
}

// The source is emptied, or its destructor would roll back the transaction the new object holds.
SaveStore::Transaction::Transaction(Transaction&& other) noexcept : store_(other.store_) {
    other.store_ = nullptr;
}

SaveStore::Transaction::~Transaction() {
    if (store_) store_->FinishTransaction(false);
}

bool SaveStore::Transaction::Commit() {
    if (!store_) return false;
    SaveStore* store = store_;
    // Cleared first, so the destructor does not finish the transaction again, whatever the result;
    // a second Commit returns false.
    store_ = nullptr;
    return store->FinishTransaction(true);
}

}  // namespace st
