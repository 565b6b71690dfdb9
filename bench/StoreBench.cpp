// The settings store: one durable write (its own synced transaction) and one read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cubeclaw-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string(".");
}

// A store in a fresh temporary folder, removed afterwards. Where the temporary folder
// lives decides the write figure: on tmpfs a sync costs nothing.
struct TempStore {
    std::filesystem::path dir = MakeTempDir();
    pf::KeyValueStore store{(dir / "settings.db").string()};

    TempStore() {
        pf::Log::SetEcho(false);
        for (int i = 0; i < 100; ++i) store.SetInt(std::to_string(i) + "_saveCount", i);
    }
    ~TempStore() {
        store.Close();
        std::error_code ec;
        if (dir != ".") std::filesystem::remove_all(dir, ec);
        pf::Log::Clear();
    }
};

void BM_StoreSetInt(benchmark::State& state) {
    TempStore t;
    int32_t i = 0;
    for (auto _ : state) {
        if (!t.store.SetInt("_RecentSaveDataIndex", ++i)) state.SkipWithError("write failed");
    }
    state.counters["on_disk"] = t.store.IsOnDisk() ? 1 : 0;
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_StoreGetInt(benchmark::State& state) {
    TempStore t;
    const std::string keys[] = {"3_saveCount", "42_saveCount", "99_saveCount", "missing_saveCount"};
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(t.store.GetInt(keys[n++ & 3], -1));
}
BENCHMARK(BM_StoreGetInt)->Unit(benchmark::kMicrosecond);

} // namespace
