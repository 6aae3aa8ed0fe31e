// Start-up against a bare SDL program built beside the game (bare_sdl_window), each started 25
// times in turn; medians of wall time from exec, and their ratios:
//   - start to the first picture a player sees, headless: the boot card, which the game draws
//     from its second frame on (the first is only the clear colour). Timed to the moment the
//     frame has been read back, when `--screenshot 2:...` creates its file; the PNG encoding
//     and the exit after it are not timed (goal: at most 1.3 x the bare program's one frame);
//   - start to exit of the same runs, the exit included;
//   - with a display (DISPLAY set; run it under xvfb-run -a): start to the first present of a
//     window, frame 1 read back just before it is shown (goal: at most 1.2 x); and the whole
//     process's CPU time while a window shows the menu for 600 frames (10 s at 60 Hz), as a
//     share of one core (the software rasteriser's threads included); and the same share over
//     10 s of the menu once it has settled (from 5 s after the start, the scene long landed).
//
//   build/release/bench/startup/startup_bench [another skyvolley build to time instead]
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  double pictureMs = -1.0;  // exec to the marker file's creation
  double exitMs = -1.0;     // exec to exit
};

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Starts argv with its output discarded (the log is not what is measured).
pid_t Start(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::fflush(stdout);  // or the child's freopen writes what this process has buffered
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(args[0], args.data());
    _exit(127);
  }
  return child;
}

// Runs argv once; the picture is timed by the creation of `marker` (watched with inotify, so
// the child is not slowed by polling).
Timing RunOnce(const std::vector<std::string>& argv, const std::filesystem::path& marker) {
  std::filesystem::remove(marker);
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, marker.parent_path().c_str(), IN_CREATE) < 0) {
    std::perror("inotify");
    std::exit(2);
  }
  Timing t;
  const auto start = Clock::now();
  const pid_t child = Start(argv);
  alignas(inotify_event) char buffer[4096];
  while (t.pictureMs < 0.0) {
    const ssize_t n = read(watch, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && marker.filename() == event->name) t.pictureMs = MsSince(start);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  t.exitMs = MsSince(start);
  close(watch);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || t.pictureMs < 0.0) {
    std::fprintf(stderr, "%s exited with %d\n", argv[0].c_str(), WEXITSTATUS(status));
    std::exit(2);
  }
  return t;
}

// The CPU time (user and system, all threads) of one run of argv, and its wall time, in seconds.
std::pair<double, double> CpuAndWall(const std::vector<std::string>& argv) {
  const auto start = Clock::now();
  const pid_t child = Start(argv);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double wall = MsSince(start) / 1000.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s exited with %d\n", argv[0].c_str(), WEXITSTATUS(status));
    std::exit(2);
  }
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), wall};
}

// The CPU time (user and system, all threads) a running process has used so far, in seconds.
double CpuSoFar(pid_t pid) {
  std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (file == nullptr) return -1.0;
  char line[1024] = {};
  const std::size_t n = std::fread(line, 1, sizeof line - 1, file);
  std::fclose(file);
  line[n] = '\0';
  // Fields 14 and 15 (utime, stime) count from the state, which follows the name's ')'.
  const char* at = std::strrchr(line, ')');
  unsigned long long utime = 0, stime = 0;
  if (at == nullptr || std::sscanf(at + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu",
                                   &utime, &stime) != 2) {
    return -1.0;
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The share of one core argv uses over 10 s from 5 s after its start (it must run longer).
double SettledCpuShare(const std::vector<std::string>& argv) {
  const pid_t child = Start(argv);
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const double before = CpuSoFar(child);
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(10));
  const double after = CpuSoFar(child);
  const double wall = MsSince(start) / 1000.0;
  int status = 0;
  waitpid(child, &status, 0);
  if (before < 0.0 || after < 0.0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: no CPU time read, or exited with %d\n", argv[0].c_str(),
                 WEXITSTATUS(status));
    std::exit(2);
  }
  return (after - before) / wall;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Pair {
  std::vector<std::string> bare;
  std::vector<std::string> game;
};

// Medians of `runs` interleaved runs of each: {bare, game}.
std::pair<Timing, Timing> Compare(const Pair& p, const std::filesystem::path& marker, int runs) {
  // One of each first, so the store exists and the files are in the page cache.
  RunOnce(p.bare, marker);
  RunOnce(p.game, marker);
  std::vector<double> barePicture, bareExit, gamePicture, gameExit;
  for (int i = 0; i < runs; ++i) {
    const Timing b = RunOnce(p.bare, marker);
    const Timing g = RunOnce(p.game, marker);
    barePicture.push_back(b.pictureMs);
    bareExit.push_back(b.exitMs);
    gamePicture.push_back(g.pictureMs);
    gameExit.push_back(g.exitMs);
  }
  return {{Median(barePicture), Median(bareExit)}, {Median(gamePicture), Median(gameExit)}};
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string game = argc > 1 ? argv[1] : SKYVOLLEY_GAME;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skyvolley-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path marker = dir / "picture.png";
  const std::string data = (dir / "data").string();
  const std::vector<std::string> common{game, "--data-dir", data, "--content", SKYVOLLEY_CONTENT};

  Pair headless{{SKYVOLLEY_BARE_SDL, marker.string()}, common};
  for (const char* a : {"--headless", "--frames", "2", "--screenshot"}) headless.game.push_back(a);
  headless.game.push_back("2:" + marker.string());
  const auto [bare, first] = Compare(headless, marker, 25);
  std::printf("headless, 25 runs each, medians from exec:\n");
  std::printf("  bare SDL program, one frame read back:    %7.2f ms, exit at %7.2f ms\n",
              bare.pictureMs, bare.exitMs);
  std::printf(
      "  skyvolley, first picture (frame 2, the boot card, read back; encoding not timed):\n"
      "                                            %7.2f ms  (%.2f x, goal at most 1.3 x)\n",
      first.pictureMs, first.pictureMs / bare.pictureMs);
  std::printf("  skyvolley, start to exit (PNG encoded):   %7.2f ms  (%.2f x the bare exit)\n",
              first.exitMs, first.exitMs / bare.exitMs);

  if (std::getenv("DISPLAY") != nullptr) {
    Pair window{{SKYVOLLEY_BARE_SDL, "--window", marker.string()}, common};
    for (const char* a : {"--frames", "1", "--screenshot"}) window.game.push_back(a);
    window.game.push_back("1:" + marker.string());
    const auto [bareWindow, firstWindow] = Compare(window, marker, 15);
    std::printf("window on DISPLAY %s, 15 runs each, medians from exec:\n", std::getenv("DISPLAY"));
    std::printf("  bare SDL program, first frame shown:      %7.2f ms\n", bareWindow.pictureMs);
    std::printf(
        "  skyvolley, first present (frame 1, read back just before it is shown):\n"
        "                                            %7.2f ms  (%.2f x, goal at most 1.2 x)\n",
        firstWindow.pictureMs, firstWindow.pictureMs / bareWindow.pictureMs);
    std::vector<std::string> menu = common;
    for (const char* a : {"--frames", "600"}) menu.push_back(a);
    const auto [cpu, wall] = CpuAndWall(menu);
    std::printf(
        "  skyvolley, 600 window frames of the menu: %.2f s CPU in %.2f s, %.0f %% of a core\n",
        cpu, wall, 100.0 * cpu / wall);
    std::vector<std::string> settled = common;
    for (const char* a : {"--frames", "1200"}) settled.push_back(a);
    std::printf("  skyvolley, the menu settled (10 s from 5 s in): %.0f %% of a core\n",
                100.0 * SettledCpuShare(settled));
  } else {
    std::printf("no DISPLAY: the window's first present is not timed (run under xvfb-run -a)\n");
  }
  std::filesystem::remove_all(dir);
  return 0;
}
