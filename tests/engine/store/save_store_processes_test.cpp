// Two programs on one store file: writers wait for each other and nothing is lost or damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/store/save_store.h"
#include "tests/engine/platform/temp_dir.h"

namespace st {
namespace {

int WaitFor(pid_t pid) {
    // The start value does not read as a normal exit, so a failed waitpid gives -1, as does a
    // child ended by a signal.
    int status = -1;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string IntegrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied before sqlite3_finalize.
            answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    // SQLite may hand back a handle even when opening fails, so it is closed either way.
    sqlite3_close(db);
    return answer;
}

TEST(StoreProcesses, AWriterWaitsForAnotherProgramsTransaction) {
    test::TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Forks before either side opens the store, because an SQLite connection must not be carried
    // across a fork.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        auto store = SaveStore::OpenInDirectory(dir.path());
        auto tx = store->Begin();
        const bool saved = store->SaveInt("FromChild", 1);
        const char byte = saved ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        // Holds the write lock for a while; the parent's save must wait, not fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::_exit(saved && tx.Commit() ? 0 : 2);
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child has saved inside its open transaction. If the child dies first, no
    // write end is left open, so the read returns 0 instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(byte, 'y');

    auto store = SaveStore::OpenInDirectory(dir.path());
    EXPECT_TRUE(store->SaveInt("FromParent", 2));
    ASSERT_EQ(WaitFor(child), 0);
    EXPECT_EQ(store->LoadInt("FromChild"), 1);
    EXPECT_EQ(store->LoadInt("FromParent"), 2);
}

TEST(StoreProcesses, TwoProgramsSavingAtOnceLoseNothing) {
    test::TempDir dir;
    constexpr int kSaves = 40;
    auto save_all = [&](const std::string& prefix) {
        auto store = SaveStore::OpenInDirectory(dir.path());
        bool ok = true;
        for (int i = 0; i < kSaves; ++i) {
            // The save stands to the left of &&, so it still runs after an earlier failure.
            ok = store->SaveInt(prefix + std::to_string(i), i) && ok;
            // For i = 0, 4 and so on to 36, ten times in all, two saves share one transaction,
            // which mixes grouped writes with single ones.
            if (i % 4 == 0) {
                auto tx = store->Begin();
                ok = store->SaveString(prefix + "name", prefix + std::to_string(i)) && ok;
                ok = store->SaveInt("Shared", i) && ok;
                ok = tx.Commit() && ok;
            }
        }
        return ok;
    };
    const pid_t child = ::fork();
    // _exit keeps the child from returning into gtest, where it would go on to run tests a second
    // time.
    if (child == 0) ::_exit(save_all("child") ? 0 : 2);
    EXPECT_TRUE(save_all("parent"));
    ASSERT_EQ(WaitFor(child), 0);

    auto store = SaveStore::OpenInDirectory(dir.path());
    for (int i = 0; i < kSaves; ++i) {
        // The fallback -1 is not among the saved values, so a lost key cannot pass for a stored 0.
        EXPECT_EQ(store->LoadInt("child" + std::to_string(i), -1), i);
        EXPECT_EQ(store->LoadInt("parent" + std::to_string(i), -1), i);
    }
    EXPECT_TRUE(store->HasKey("Shared"));
    // Closes this connection before the file is checked through another one.
    store.reset();
    EXPECT_EQ(IntegrityOf(dir / SaveStore::kFileName), "ok");
}

}  // namespace
}  // namespace st
