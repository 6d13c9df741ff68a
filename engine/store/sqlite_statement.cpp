/*
 * Wraps SQLite's C calls: a Statement owns one compiled query, and a StatementUse borrows it for a
 * single round of bind, step and read, resetting it at the end so that it can run again.
 */
#include "engine/store/sqlite_statement.h"

#include <sqlite3.h>

namespace st::sqlite {

Statement::~Statement() { sqlite3_finalize(stmt_); }

int Statement::Prepare(sqlite3* db, const char* sql) {
    // The old statement goes first; if compiling fails, stmt_ stays null, which callers can test.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

// The reset ends the read or write the statement holds open; it keeps the bindings, hence the
// separate clear.
StatementUse::~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int StatementUse::BindText(int index, std::string_view text) {
    return sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

int StatementUse::BindInt(int index, std::int64_t value) {
    return sqlite3_bind_int64(stmt_, index, value);
}

int StatementUse::Step() { return sqlite3_step(stmt_); }

int StatementUse::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t StatementUse::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string StatementUse::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // Asked after the text, so it is the size of the UTF-8 form; zero bytes inside are kept.
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, std::size_t(size)) : std::string();
}

int Execute(sqlite3* db, const char* sql, std::string* message) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK && message) *message = error ? error : sqlite3_errstr(rc);
    // Freed only after its text was copied into message; freeing null does nothing.
    sqlite3_free(error);
    return rc;
}

std::string LastError(sqlite3* db) {
    std::string text = db ? sqlite3_errmsg(db) : "out of memory";
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

}  // namespace st::sqlite
