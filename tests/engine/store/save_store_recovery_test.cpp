// A store file read and found damaged is moved aside and an empty store takes its place; one
// that cannot be opened, a link or a read-only file is left exactly as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "tests/engine/platform/temp_dir.h"

namespace st {
namespace {

namespace fs = std::filesystem;

// Opening for both reading and writing keeps an existing file's content, so the bytes replace only
// the range starting at at. That mode fails when the file is missing, and the second open, for
// writing alone, then creates it.
void WriteBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Companion files ending in -wal or -shm are skipped, so one recovery counts as one entry even if
// SQLite's side files were moved too. The directory order is unspecified; callers use only the
// count or a sole entry.
std::vector<fs::path> SetAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(std::string(SaveStore::kFileName) + ".corrupt-") &&
            !name.ends_with("-wal") && !name.ends_with("-shm")) {
            out.push_back(e.path());
        }
    }
    return out;
}

// A store with enough rows to span several pages, closed so that everything is in the file.
void MakeFullStore(const fs::path& file) {
    // The 300 values alone take 30,000 bytes, well past the 12,388 bytes at which TruncatedFile
    // cuts, so that case really shortens the file.
    auto store = SaveStore::Open(file);
    auto tx = store->Begin();
    for (int i = 0; i < 300; ++i)
        store->SaveString("key" + std::to_string(i), std::string(100, 'v'));
    // A failure here returns from this helper only, not from the test that called it.
    ASSERT_TRUE(tx.Commit());
}

// spoil receives a path in a fresh directory where nothing exists yet, and must leave a damaged or
// foreign file there.
struct BadFileCase {
    const char* name;
    std::function<void(const fs::path&)> spoil;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class StoreRecovery : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(StoreRecovery, MovesTheFileAsideAndStartsEmpty) {
    test::TempDir dir;
    const fs::path file = dir / SaveStore::kFileName;
    GetParam().spoil(file);
    const bool was_file = fs::is_regular_file(file);
    // Taken before Open, because afterwards the path holds the new, empty store.
    const std::string before = was_file ? ReadBytes(file) : std::string();

    // Capture starts after spoil, so errors logged while the bad file was being built are not
    // counted.
    LogCapture log;
    auto store = SaveStore::Open(file);
    ASSERT_TRUE(store->persistent());
    // The full stores and the foreign database both hold key1, so finding it would mean old
    // content had been carried over.
    EXPECT_FALSE(store->HasKey("key1"));
    ASSERT_TRUE(store->SaveInt("Level", 2));
    // A second store on the same path reads the value back, which shows that the replacement is a
    // real file and not memory.
    EXPECT_EQ(SaveStore::Open(file)->LoadInt("Level"), 2);

    const std::vector<std::string> errors = log.Errors();
    // The count also covers the second Open above: had the new file been judged damaged again,
    // there would be two errors.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("moved it to"), std::string::npos) << errors[0];
    const std::vector<fs::path> aside = SetAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
    if (was_file) {
        EXPECT_TRUE(ReadBytes(aside[0]) == before);  // kept as it was, for inspection
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, StoreRecovery,
    ::testing::Values(
        BadFileCase{"NotADatabase",
                    [](const fs::path& f) { WriteBytes(f, std::string(5000, 'z')); }},
        BadFileCase{"DamagedPages",
                    [](const fs::path& f) {
                        // The first 4096 bytes, with SQLite's file header, stay intact. Only bytes
                        // 4096 to 8191 are overwritten, so the file still looks like a database
                        // from its start.
                        MakeFullStore(f);
                        WriteBytes(f, std::string(4096, '\xa5'), 4096);
                    }},
        BadFileCase{"TruncatedFile",
                    [](const fs::path& f) {
                        MakeFullStore(f);
                        // 4096 * 3 + 100 = 12,388 bytes: the header survives, but the file ends
                        // 100 bytes into a 4096-byte block.
                        fs::resize_file(f, 4096 * 3 + 100);
                    }},
        BadFileCase{"ForeignDatabase",
                    [](const fs::path& f) {
                        // An SQLite file whose kv table has another shape.
                        sqlite3* db = nullptr;
                        ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
                        // This file is a well-formed database, so a check of its pages alone finds
                        // nothing wrong; only the definition of kv differs.
                        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (k TEXT, v INTEGER);"
                                               "INSERT INTO kv VALUES ('key1', 1);",
                                               nullptr, nullptr, nullptr),
                                  SQLITE_OK);
                        sqlite3_close(db);
                    }}),
    [](const ::testing::TestParamInfo<BadFileCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here and needs each name to be
        // unique, hence names without spaces.
        return std::string(param.param.name);
    });

// Whatever stands at the save path and was not read is never moved, renamed or changed.
TEST(StoreLeftAlone, WhatCannotBeOpenedStaysAndTheRunSavesInMemory) {
    test::TempDir dir;
    const fs::path file = dir / SaveStore::kFileName;
    const fs::path elsewhere = dir / "elsewhere.sqlite3";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* says;
    };
    // The lambdas capture file and elsewhere by reference, so they see the paths of this test's
    // single directory, which the cases share.
    const Case cases[] = {
        {"a directory", [&] { fs::create_directory(file); }, "not a regular file"},
        {"a fifo", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
        {"a symbolic link to a store",
         [&] {
             // The temporary store closes at the end of the statement. Group read then serves as a
             // marker: opening a store directly makes its file 0600, so the bit would be lost if
             // the link were followed.
             SaveStore::Open(elsewhere)->SaveInt("Level", 4);
             fs::permissions(elsewhere, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             fs::create_symlink(elsewhere, file);
         },
         "symbolic link"},
        {"a dangling symbolic link", [&] { fs::create_symlink(dir / "nowhere", file); }, "symbolic link"},
    };
    for (const Case& c : cases) {
        // Removing a symbolic link leaves its target in place, so elsewhere needs its own removal.
        // It then exists only in the case that creates it.
        fs::remove_all(file);
        fs::remove(elsewhere);
        c.make();
        // symlink_status looks at the link itself; status would follow it and report the dangling
        // one as not found.
        const fs::file_status before = fs::symlink_status(file);
        LogCapture log;
        auto store = SaveStore::Open(file);
        EXPECT_FALSE(store->persistent()) << c.name;
        EXPECT_TRUE(store->SaveInt("Level", 9)) << c.name;
        EXPECT_EQ(store->LoadInt("Level"), 9) << c.name;
        const std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        // Recovery logs "moved it to", so the absence of "moved" tells the two outcomes apart.
        EXPECT_EQ(errors[0].find("moved"), std::string::npos) << errors[0];
        EXPECT_TRUE(SetAside(dir.path()).empty()) << c.name;
        EXPECT_EQ(fs::symlink_status(file).type(), before.type()) << c.name;
        if (fs::exists(elsewhere)) {
            // The link's target keeps its mode and its saves.
            EXPECT_EQ(fs::status(elsewhere).permissions() & fs::perms::group_read, fs::perms::group_read);
            // This must come after the mode check, since opening the store here clears the
            // group-read bit. Reading 4 and not 9 shows that the in-memory save did not reach the
            // target.
            EXPECT_EQ(SaveStore::Open(elsewhere)->LoadInt("Level"), 4);
        }
    }
}

// A read-only save (the player protected it) is read, not replaced: its saves are seen, new
// ones last for the run, and the file stays as it was. Without owner write permission the file
// counts as read-only even for root, who could write it anyway.
TEST(StoreLeftAlone, AReadOnlyFileIsLoadedReadOnly) {
    for (const fs::perms mode : {fs::perms::owner_read, fs::perms::none}) {
        test::TempDir dir;
        const fs::path file = dir / SaveStore::kFileName;
        {
            // The inner scope closes the store before the permissions change, so both values are
            // written by then.
            auto store = SaveStore::Open(file);
            store->SaveInt("Level", 5);
            store->SaveString("Language", "jp");
        }
        fs::permissions(file, mode);
        const std::string bytes = ReadBytes(file);
        LogCapture log;
        auto store = SaveStore::Open(file);
        EXPECT_FALSE(store->persistent());
        const bool readable = ::access(file.c_str(), R_OK) == 0;  // mode 000 only for root
        if (readable) {
            EXPECT_EQ(store->LoadInt("Level"), 5);
            EXPECT_EQ(store->LoadString("Language"), "jp");
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find("read-only"), std::string::npos) << log.Errors()[0];
        }
        // The save succeeds although the store is not persistent, and the next load sees 6 in
        // place of the 5 in the file.
        EXPECT_TRUE(store->SaveInt("Level", 6));
        EXPECT_EQ(store->LoadInt("Level"), 6);
        // Closing first means that anything done to the file on close is seen by the checks below.
        store.reset();
        EXPECT_TRUE(SetAside(dir.path()).empty());
        EXPECT_EQ(fs::status(file).permissions(), mode);
        fs::permissions(file, fs::perms::owner_read);
        EXPECT_TRUE(ReadBytes(file) == bytes);
    }
}

TEST(StoreRecoveryAgain, SecondRecoveryInOneSecondGetsItsOwnName) {
    test::TempDir dir;
    const fs::path file = dir / SaveStore::kFileName;
    for (int i = 0; i < 2; ++i) {
        // In the second pass the path holds the empty store made by the first. Writing 5000 bytes
        // over its start destroys the header, so it is recovered again.
        WriteBytes(file, std::string(5000, char('a' + i)));
        SaveStore::Open(file);
    }
    // Two entries show that the second recovery did not overwrite the file set aside by the first.
    EXPECT_EQ(SetAside(dir.path()).size(), 2u);
}

TEST(StoreRecoveryAgain, AnUnusableDirectoryFallsBackToMemoryWithOneError) {
    test::TempDir dir;
    WriteBytes(dir / "file", "x");
    LogCapture log;
    // The path runs through a regular file, so the directory cannot be created even by root, whom
    // a permission bit would not stop.
    auto store = SaveStore::OpenInDirectory(dir / "file" / "sub");
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(log.Errors().size(), 1u);
    ASSERT_TRUE(store->SaveInt("Level", 3));
    EXPECT_EQ(store->LoadInt("Level"), 3);
}

}  // namespace
}  // namespace st
