// A program killed while it saves leaves one whole save behind: a child process saves the
// player's progress in a loop with SaveGame and is killed (SIGKILL) at a random moment; then
// the store must open and hold the nine values of one save, the last one or the one before,
// never a mix of two.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/current_settings.h"
#include "engine/store/save_store.h"
#include "game/director/saved_progress.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

// The nine values of save number g, each different and tied to g.
SavedProgress Generation(int g) {
    return {g, g + 1, g + 2, g + 3, g + 4, g + 5, g + 6, "EN" + std::to_string(g), "日本" + std::to_string(g)};
}

[[noreturn]] void SaveForever(int ready_fd, int first_generation) {
    SchoolScene school;
    school.AddDirectorPanels(school.AddDirector());
    school.Tick();
    const char ready = 1;
    if (::write(ready_fd, &ready, 1) != 1) ::_exit(3);
    for (int g = first_generation;; ++g) {
        const SavedProgress p = Generation(g);
        PlayerMoveController& pl = *school.player;
        pl.iLevel = p.level;
        pl.iFelldownEnemyCount = p.felldownEnemy;
        pl.iExp = p.exp;
        pl.iHp = p.hp;
        pl.iMoney = p.money;
        pl.iAttackPower = p.attackPower;
        pl.iDefensePower = p.defensePower;
        pl.strNameEN = p.nameEN;
        pl.strNameJP = p.nameJP;
        school.director->SaveGame();
    }
}

TEST(SaveCrashSafety, AKilledSaveLeavesTheOldOrTheNewNineNeverAMix) {
    // A killed process loses nothing the kernel already holds, so the store may sit in memory
    // (tmpfs), where a save takes microseconds and kills land inside the transactions.
    std::filesystem::path dir = UseFreshTestStore();
    if (std::filesystem::is_directory("/dev/shm")) {
        dir = "/dev/shm/schooltown-save-crash-" + std::to_string(::getpid());
        platform::SetDataDirFlag(dir.string());
    }
    struct RemoveAtEnd {
        std::filesystem::path dir;
        ~RemoveAtEnd() {
            std::error_code ignored;
            if (dir.string().starts_with("/dev/shm/")) std::filesystem::remove_all(dir, ignored);
        }
    } remove_at_end{dir};
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> wait_us(0, 3000);
    // Each kill costs a fork of this (sanitised) test program, about 30 ms.
    constexpr int kKills = 160;
    int advanced = 0;  // kills after which the store held a newer save than before
    int last = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(fds[1], (kill + 1) * 1000000);
        }
        ::close(fds[1]);
        char ready = 0;
        const bool started = ::read(fds[0], &ready, 1) == 1;
        ::close(fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(wait_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the child did not start";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;

        const auto store = SaveStore::Open(dir / SaveStore::kFileName);
        ASSERT_TRUE(store->persistent());
        if (!HasSavedProgress(*store)) {
            ASSERT_EQ(last, 0) << "kill " << kill << ": a save that was there is gone";
            continue;
        }
        const SavedProgress p = ReadProgress(*store);
        ASSERT_EQ(p, Generation(p.level)) << "kill " << kill << ": the store holds a mix of two saves";
        ASSERT_GE(p.level, last) << "kill " << kill << ": an older save came back";
        if (p.level > last) ++advanced;
        last = p.level;
    }
    // Most children got far enough to save; otherwise the kills never met a save in progress.
    EXPECT_GT(advanced, kKills / 2);
}

}  // namespace
}  // namespace st::game::test
