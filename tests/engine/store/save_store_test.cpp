// Values, types, keys, durability and transactions of the save store.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "tests/engine/platform/temp_dir.h"

namespace st {
namespace {

// GoogleTest builds a new fixture for each test, so tests share no files, while every OpenStore
// within one test opens the same directory. Stores local to a test body are destroyed before dir_.
class StoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SaveStore> OpenStore() { return SaveStore::OpenInDirectory(dir_.path()); }
    test::TempDir dir_;
};

// The mask drops the file type and keeps the nine permission bits. If stat fails, the failure is
// recorded and the zeroed struct gives 0.
mode_t ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// Runs body in a child process that ends with _exit, skipping every destructor, as a crash
// would; returns the child's exit status.
template <typename Body>
int InCrashingChild(Body body) {
    // The child is a copy of the process, so a failed expectation would be recorded only in its
    // own memory. Bodies therefore report trouble through an exit status such as 2.
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal has no exit status and gives -1, which fails the callers' check
    // for 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StoreTest, MissingKeysGiveTheDefaults) {
    auto store = OpenStore();
    ASSERT_TRUE(store->persistent());
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->Kind("Level"), StoredKind::Missing);
    EXPECT_EQ(store->LoadInt("Level", 1), 1);
    EXPECT_EQ(store->LoadInt("HP", 100), 100);
    // With no default passed, a missing integer loads as 0 and a missing string as empty.
    EXPECT_EQ(store->LoadInt("Money"), 0);
    EXPECT_EQ(store->LoadString("NameEN"), "");
    EXPECT_EQ(store->LoadString("NameJP", "none"), "none");
}

TEST_F(StoreTest, IntegersRoundTrip) {
    const std::int32_t values[] = {0, 1, -1, 4200, std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};
    auto store = OpenStore();
    for (std::int32_t v : values) {
        ASSERT_TRUE(store->SaveInt("Money", v));
        EXPECT_TRUE(store->HasKey("Money"));
        // The default 7 is not among the saved values, so a lost save cannot pass as a round trip.
        // One key is reused, so each pass after the first also tests overwriting.
        EXPECT_EQ(store->LoadInt("Money", 7), v);
    }
}

TEST_F(StoreTest, StringsRoundTrip) {
    // The string with an embedded zero byte needs its length, 3, because construction from a plain
    // literal would stop after "a". The empty string must come back as itself and not as
    // "default", so stored empty differs from missing.
    const std::string values[] = {"", "Taro", "山田 太郎", std::string("a\0b", 3),
                                  std::string(10000, 'x'), "'; DROP TABLE kv; --"};
    auto store = OpenStore();
    for (const std::string& v : values) {
        ASSERT_TRUE(store->SaveString("NameJP", v));
        EXPECT_EQ(store->LoadString("NameJP", "default"), v);
    }
    EXPECT_EQ(store->LoadString("NameJP"), values[5]);  // the table survived the last one
}

TEST_F(StoreTest, KeysAreCaseSensitive) {
    auto store = OpenStore();
    ASSERT_TRUE(store->SaveInt("Money", 1));
    ASSERT_TRUE(store->SaveInt("money", 2));
    EXPECT_EQ(store->LoadInt("Money"), 1);
    EXPECT_EQ(store->LoadInt("money"), 2);
    // A third spelling matches neither stored key.
    EXPECT_FALSE(store->HasKey("MONEY"));
}

TEST_F(StoreTest, AKeyHoldingTheOtherTypeGivesTheDefaultWithAWarning) {
    auto store = OpenStore();
    ASSERT_TRUE(store->SaveString("HP", "full"));
    ASSERT_TRUE(store->SaveInt("NameEN", 3));
    {
        LogCapture log;
        // Both defaults differ from anything stored, so the results can come only from the
        // fallback and not from a conversion.
        EXPECT_EQ(store->LoadInt("HP", 100), 100);
        EXPECT_EQ(store->LoadString("NameEN", "x"), "x");
        EXPECT_EQ(log.Count("'HP' holds no integer"), 1u);
        EXPECT_EQ(log.Count("'NameEN' holds no string"), 1u);
    }
    EXPECT_TRUE(store->HasKey("HP"));
    EXPECT_EQ(store->Kind("HP"), StoredKind::String);
    EXPECT_EQ(store->LoadString("HP"), "full");  // the stored value is untouched

    // Saving the other type replaces the value and its type.
    ASSERT_TRUE(store->SaveInt("HP", 5));
    EXPECT_EQ(store->Kind("HP"), StoredKind::Integer);
    EXPECT_EQ(store->LoadInt("HP", 100), 5);
    // The mismatch now runs the other way: the key holds an integer, so loading a string gives the
    // default.
    EXPECT_EQ(store->LoadString("HP", "none"), "none");
}

TEST_F(StoreTest, ValuesSurviveReopening) {
    {
        // The scope destroys the first store, so the values below are read by a new one from the
        // file.
        auto store = OpenStore();
        ASSERT_TRUE(store->SaveInt("Level", 12));
        ASSERT_TRUE(store->SaveString("NameEN", "Hanako"));
    }
    auto store = OpenStore();
    EXPECT_EQ(store->LoadInt("Level", 1), 12);
    EXPECT_EQ(store->LoadString("NameEN"), "Hanako");
}

TEST_F(StoreTest, ASaveIsKeptWhenTheProcessDiesRightAfterIt) {
    const int status = InCrashingChild([&] {
        auto store = OpenStore();
        // Status 2 separates a save that was refused from one that reported success and was then
        // lost.
        if (!store->SaveInt("Exp", 321)) ::_exit(2);
        ::_exit(0);  // no close, no checkpoint
    });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(OpenStore()->LoadInt("Exp"), 321);
}

TEST_F(StoreTest, FilesArePrivate) {
    // Neither level exists yet, so opening must create both, and each is checked for mode 0700.
    const std::filesystem::path nested = dir_ / "a" / "b";
    auto store = SaveStore::OpenInDirectory(nested);
    ASSERT_TRUE(store->persistent());
    ASSERT_TRUE(store->SaveInt("Level", 2));
    EXPECT_EQ(ModeOf(dir_ / "a"), 0700u);
    EXPECT_EQ(ModeOf(nested), 0700u);
    EXPECT_EQ(ModeOf(nested / SaveStore::kFileName), 0600u);
    // Checked while the store is still open, because SQLite normally deletes the -wal file when
    // the last connection closes.
    EXPECT_EQ(ModeOf(nested / (std::string(SaveStore::kFileName) + "-wal")), 0600u);
}

TEST_F(StoreTest, AnExistingReadableFileIsMadePrivate) {
    const std::filesystem::path file = dir_ / SaveStore::kFileName;
    { SaveStore::Open(file)->SaveInt("Level", 3); }
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    auto store = SaveStore::Open(file);
    // No save has happened since the chmod, so Open itself must have tightened the mode.
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(store->LoadInt("Level"), 3);
}

// --- transactions ---

TEST_F(StoreTest, ACommittedTransactionLandsWhole) {
    auto store = OpenStore();
    {
        SaveStore::Transaction tx = store->Begin();
        ASSERT_TRUE(tx.active());
        ASSERT_TRUE(store->SaveInt("Level", 5));
        ASSERT_TRUE(store->SaveString("NameEN", "Ken"));
        EXPECT_TRUE(tx.Commit());
        // Once committed, the transaction is inactive, and leaving the scope must not undo its
        // saves; the second store below checks that.
        EXPECT_FALSE(tx.active());
    }
    auto again = OpenStore();
    EXPECT_EQ(again->LoadInt("Level"), 5);
    EXPECT_EQ(again->LoadString("NameEN"), "Ken");
}

TEST_F(StoreTest, ATransactionEndedWithoutCommitLeavesNothing) {
    auto store = OpenStore();
    ASSERT_TRUE(store->SaveInt("Money", 10));
    {
        // Leaving this scope without Commit rolls back both saves: the overwritten Money returns
        // to 10 and the new key Level disappears.
        SaveStore::Transaction tx = store->Begin();
        ASSERT_TRUE(store->SaveInt("Money", 999));
        ASSERT_TRUE(store->SaveInt("Level", 9));
    }
    EXPECT_EQ(store->LoadInt("Money"), 10);
    EXPECT_FALSE(store->HasKey("Level"));
}

TEST_F(StoreTest, AnExceptionHalfwayThroughATransactionLeavesNothing) {
    auto store = OpenStore();
    ASSERT_TRUE(store->SaveInt("Money", 10));
    auto save_game = [&] {
        SaveStore::Transaction tx = store->Begin();
        store->SaveInt("Money", 999);
        // Unwinding destroys tx before the exception reaches the caller, and that is what triggers
        // the rollback.
        throw std::runtime_error("player controller missing");
    };
    EXPECT_THROW(save_game(), std::runtime_error);
    EXPECT_EQ(store->LoadInt("Money"), 10);
    // The store is usable again afterwards.
    ASSERT_TRUE(store->SaveInt("Money", 11));
    // A separate store sees 11, so the save reached the file and was not caught in a transaction
    // left open.
    EXPECT_EQ(OpenStore()->LoadInt("Money"), 11);
}

// The value 10 is committed and its store closed before the fork, since an open SQLite connection
// must not be carried into a child process.
TEST_F(StoreTest, AProcessDyingHalfwayThroughATransactionLeavesNothing) {
    { OpenStore()->SaveInt("Money", 10); }
    const int status = InCrashingChild([&] {
        auto store = OpenStore();
        SaveStore::Transaction tx = store->Begin();
        if (!store->SaveInt("Money", 999) || !store->SaveInt("Level", 9)) ::_exit(2);
        ::_exit(0);  // dies before Commit
    });
    ASSERT_EQ(status, 0);
    auto store = OpenStore();
    EXPECT_EQ(store->LoadInt("Money"), 10);
    EXPECT_FALSE(store->HasKey("Level"));
}

TEST_F(StoreTest, ASecondTransactionWhileOneIsOpenIsRefused) {
    auto store = OpenStore();
    SaveStore::Transaction outer = store->Begin();
    LogCapture log;
    SaveStore::Transaction inner = store->Begin();
    EXPECT_FALSE(inner.active());
    // Commit on the refused transaction fails and must not end the outer one.
    EXPECT_FALSE(inner.Commit());
    // Begin and Commit on the refused transaction together log a single error.
    EXPECT_EQ(log.Errors().size(), 1u);
    // This save still belongs to outer and becomes visible to other stores once outer commits.
    ASSERT_TRUE(store->SaveInt("Level", 4));
    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(OpenStore()->LoadInt("Level"), 4);
}

}  // namespace
}  // namespace st
