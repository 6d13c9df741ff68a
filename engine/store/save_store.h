#pragma once
// The typed key-value save store, one SQLite file.
//
// - Keys are case-sensitive byte strings; integers are 32-bit signed.
// - A key holds one value of one type; saving the other type replaces it. Loading a key as the
//   type it does not hold gives the caller's default and writes one warning (HasKey is still
//   true; Kind tells which type is there).
// - Durability: WAL journal with synchronous=FULL, so a save outside a transaction, or a
//   transaction's Commit, is on disk when the call returns (power loss included).
// - Several processes may use one file: writers wait up to kBusyTimeoutMs for each other and
//   transactions take the write lock when they begin, so a save never interleaves with another.
// - Opening never fails: a file read and found damaged is moved aside with a timestamp suffix and
//   an empty store is created (one error line). A file that cannot be opened, a symbolic link or
//   anything but a regular file is left alone and the store lives in memory for this run (one
//   error line; persistent() is false). A read-only file (no owner write permission) is loaded
//   read-only into memory: its saves are seen, changes last for this run (one error line).
// - Main thread only; not thread-safe.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/sqlite_statement.h"

struct sqlite3;

namespace st {

// Other: a value of a type this store never writes (a file edited by hand).
enum class StoredKind : std::uint8_t { Missing, Integer, String, Other };

class SaveStore {
public:
    static constexpr const char* kFileName = "save.sqlite3";
    static constexpr int kBusyTimeoutMs = 5000;

    static std::unique_ptr<SaveStore> Open(const std::filesystem::path& file);
    // Creates the directory (mode 0700) when missing and opens kFileName inside it.
    static std::unique_ptr<SaveStore> OpenInDirectory(const std::filesystem::path& dir);
    // A store kept in memory only (no usable directory); reason goes to the log when set.
    static std::unique_ptr<SaveStore> OpenInMemory(const std::filesystem::path& file,
                                                   const std::string& reason);

    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    bool HasKey(std::string_view key) const;
    StoredKind Kind(std::string_view key) const;
    std::int32_t LoadInt(std::string_view key, std::int32_t fallback = 0) const;
    std::string LoadString(std::string_view key, std::string_view fallback = {}) const;
    // False (after one error line) when the value could not be written.
    bool SaveInt(std::string_view key, std::int32_t value);
    bool SaveString(std::string_view key, std::string_view value);

    // Writes made while a Transaction lives land together at Commit, or not at all: destroying
    // it uncommitted (an early return, an exception, a crashed process) rolls them back, and
    // a failed write inside it makes Commit roll back and return false. One at a time: a
    // Begin while another is open is refused (one error line) and gives an inactive
    // transaction; a transaction must end before its store.
    class Transaction {
    public:
        Transaction(Transaction&& other) noexcept;
        Transaction& operator=(Transaction&&) = delete;
        Transaction(const Transaction&) = delete;
        ~Transaction();

        // True when every write since Begin is now on disk.
        bool Commit();
        // False for a refused Begin and after Commit.
        bool active() const { return store_ != nullptr; }

    private:
        friend class SaveStore;
        explicit Transaction(SaveStore* store) : store_(store) {}
        SaveStore* store_;
    };
    [[nodiscard]] Transaction Begin();

    const std::filesystem::path& path() const { return path_; }
    bool persistent() const { return persistent_; }

private:
    enum class TxState : std::uint8_t { None, Open, Failed };
    enum class OpenFault : std::uint8_t { None, BadFile, Busy, ReadOnly, Other };
    struct Row;

    SaveStore(sqlite3* db, std::filesystem::path path, bool persistent);
    static std::unique_ptr<SaveStore> OpenReadOnly(const std::filesystem::path& file);
    static std::unique_ptr<SaveStore> TryOpen(const std::filesystem::path& file, OpenFault* fault,
                                              std::string* reason);
    int PrepareStatements();
    Row Read(std::string_view key) const;
    template <typename Bind>
    bool Write(std::string_view key, Bind bind);
    bool FinishTransaction(bool commit);

    sqlite3* db_;
    std::filesystem::path path_;
    bool persistent_;
    TxState tx_ = TxState::None;
    mutable sqlite::Statement select_;
    sqlite::Statement upsert_;
};

}  // namespace st
