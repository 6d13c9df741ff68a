#pragma once
// Small RAII wrappers over SQLite: a prepared statement, and one use of it whose bindings are
// cleared and whose cursor is reset when the use ends. Values only ever go in as bound
// parameters.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace st::sqlite {

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLite result code; the statement stays empty on failure.
    int Prepare(sqlite3* db, const char* sql);
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

class StatementUse {
public:
    explicit StatementUse(Statement& statement) : stmt_(statement.get()) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    int BindText(int index, std::string_view text);
    int BindInt(int index, std::int64_t value);
    int Step();  // SQLITE_ROW, SQLITE_DONE or an error code

    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3_stmt* stmt_;
};

// Runs SQL without parameters (pragmas, transaction control). SQLite result code; on failure
// *message gets SQLite's text.
int Execute(sqlite3* db, const char* sql, std::string* message = nullptr);

// SQLite's message for the connection's last error, on one line.
std::string LastError(sqlite3* db);

}  // namespace st::sqlite
