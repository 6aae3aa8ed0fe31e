// The cost of one committed preference write and of one read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

fs::path EmptyScratchDir() {
  const fs::path dir =
      fs::temp_directory_path() / ("skyvolley-prefs-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  return dir;
}

// A store in a scratch folder of its own, removed afterwards.
class ScratchStore {
 public:
  ScratchStore() : dir_(EmptyScratchDir()), prefs_(dir_) {}
  ~ScratchStore() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  eng::Prefs& prefs() { return prefs_; }

 private:
  fs::path dir_;
  eng::Prefs prefs_;
};

void BM_SetInt(benchmark::State& state) {
  ScratchStore store;
  int value = 0;
  for (auto _ : state) store.prefs().SetInt("best_score", ++value);
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
  ScratchStore store;
  store.prefs().SetInt("best_score", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs().GetInt("best_score"));
}
BENCHMARK(BM_GetInt);

}  // namespace
