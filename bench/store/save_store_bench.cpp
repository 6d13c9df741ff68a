// Cost of the save store's calls on a real file: a durable integer save (one WAL commit with
// fsync), an integer load, and the game's nine-value save in one transaction.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/save_store.h"

namespace {

// A store in a fresh directory under $TMPDIR (or /tmp), removed afterwards.
struct BenchStore {
    BenchStore() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base && *base ? base : "/tmp") + "/schooltown-bench-XXXXXX";
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
        store = st::SaveStore::OpenInDirectory(dir);
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<st::SaveStore> store;
};

void BM_SaveInt(benchmark::State& state) {
    BenchStore b;
    std::int32_t money = 0;
    for (auto _ : state) {
        if (!b.store->SaveInt("Money", ++money)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveInt)->Unit(benchmark::kMicrosecond);

void BM_LoadInt(benchmark::State& state) {
    BenchStore b;
    b.store->SaveInt("Money", 4200);
    for (auto _ : state) benchmark::DoNotOptimize(b.store->LoadInt("Money", 0));
}
BENCHMARK(BM_LoadInt)->Unit(benchmark::kMicrosecond);

void BM_SaveGameTransaction(benchmark::State& state) {
    BenchStore b;
    std::int32_t n = 0;
    for (auto _ : state) {
        auto tx = b.store->Begin();
        ++n;
        for (const char* key : {"Level", "FelldownEnemy", "Exp", "HP", "Money", "AttackPower",
                                "DefensePower"}) {
            b.store->SaveInt(key, n);
        }
        b.store->SaveString("NameEN", "Taro");
        b.store->SaveString("NameJP", "太郎");
        if (!tx.Commit()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_SaveGameTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace
