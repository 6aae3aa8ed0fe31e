// Whole headless runs through the app's own wiring and frame loop, with the renderer on SDL's
// offscreen driver, as `skyvolley --headless` runs:
//   - the peak resident size of `skyvolley --headless --frames 600`, a process of its own
//     started from exec (goal: at most 100 MiB);
//   - the resident size after 600 and after 6,000 menu frames (goal: within 5 % of each other:
//     frames nobody reads back are not drawn, so nothing piles up);
//   - how many times faster than real time a seeded autoplay run goes, by the wall clock and by
//     the process's CPU time (goal: at least 50 x on one core; run it under `taskset -c 0`).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/frame_loop.h"
#include "app/game_host.h"
#include "bench/support/scratch_dir.h"
#include "engine/core/log.h"
#include "engine/platform/display.h"

namespace {

// VmRSS or VmHWM of this process, in KiB.
long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The game started as a player would, 600 frames headless; its peak resident size from the
// kernel's account of the child.
void GamePeak(const std::filesystem::path& dataDir) {
  const std::string data = dataDir.string();
  const char* args[] = {SKYVOLLEY_GAME, "--headless", "--frames", "600",
                        "--data-dir",   data.c_str(), nullptr};
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(args[0], const_cast<char* const*>(args));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "skyvolley --headless --frames 600 failed\n");
    std::exit(2);
  }
  std::printf(
      "skyvolley --headless --frames 600, peak resident: %ld KiB (%.1f MiB, goal at most "
      "100 MiB)\n",
      usage.ru_maxrss, static_cast<double>(usage.ru_maxrss) / 1024.0);
}

skyvolley::Options Headless(std::uint64_t frames) {
  skyvolley::Options options;
  options.headless = true;
  options.frames = frames;
  return options;
}

void MenuResidentSize(const std::filesystem::path& dataDir, eng::Display& display) {
  skyvolley::GameHost host({.contentRoot = SKYVOLLEY_SOURCE_CONTENT_DIR,
                            .dataDir = dataDir,
                            .renderer = display.Renderer()});
  if (!host.LoadBootScene()) std::exit(2);
  skyvolley::RunFrames(Headless(600), nullptr, display, host);
  const long after600 = StatusKb("VmRSS");
  skyvolley::RunFrames(Headless(6000), nullptr, display, host);
  const long after6000 = StatusKb("VmRSS");
  std::printf("resident after   600 frames: %8ld KiB\n", after600);
  std::printf("resident after 6,000 frames: %8ld KiB (%+.1f %%, goal within 5 %%)\n", after6000,
              100.0 * static_cast<double>(after6000 - after600) / static_cast<double>(after600));
}

void AutoplaySpeed(const std::filesystem::path& dataDir, eng::Display& display) {
  skyvolley::GameHost host({.contentRoot = SKYVOLLEY_SOURCE_CONTENT_DIR,
                            .dataDir = dataDir,
                            .seed = 5,
                            .autoplay = true,
                            .renderer = display.Renderer()});
  if (!host.LoadBootScene()) std::exit(2);
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  // Ten minutes of play at most; the bot ends its run well before.
  skyvolley::RunFrames(Headless(std::uint64_t{60} * 60 * 10), nullptr, display, host);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = CpuSeconds() - cpuStart;
  const auto frames = host.Engine().GetTime().frameCount;
  const double gameSeconds = static_cast<double>(frames) / 60.0;
  std::printf(
      "autoplay run, seed 5: %llu frames (%.1f s of play, score %d) in %.3f s wall, %.3f s CPU\n",
      static_cast<unsigned long long>(frames), gameSeconds, host.Report().score, wall, cpu);
  std::printf(
      "speed: %.0f x real time by the wall clock, %.0f x by CPU time (goal at least 50 x)\n",
      gameSeconds / wall, gameSeconds / cpu);
  std::printf("peak resident: %ld KiB\n", StatusKb("VmHWM"));
}

}  // namespace

int main() {
  eng::log::SetLevel(spdlog::level::warn);
  const skyvolley::bench::ScratchDir scratch;
  if (scratch.Path().empty()) return 2;
  const std::filesystem::path& dataDir = scratch.Path();
  GamePeak(dataDir / "game");
  {
    eng::Display display;
    if (const eng::Result<> opened = display.Open({.headless = true}); !opened) {
      std::fprintf(stderr, "%s\n", opened.Error().Message().c_str());
      return 2;
    }
    MenuResidentSize(dataDir / "menu", display);
    AutoplaySpeed(dataDir / "autoplay", display);
  }
  return 0;
}
