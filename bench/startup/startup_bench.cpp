// Start to first present, headless: the game (`skyvolley --headless --frames 1 --screenshot
// 1:...`, which draws and reads back its first frame) against a bare SDL program built beside
// it, each started 25 times in turn; the median wall time from exec to exit of each and their
// ratio (goal: at most 1.2). `--frames 1` alone (the first frame not drawn) is shown too.
//
//   build/release/bench/startup/startup_bench [another skyvolley build to time instead]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double RunOnce(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // Quiet: the log is not what is measured.
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s exited with %d\n", argv[0].c_str(), WEXITSTATUS(status));
    return -1.0;
  }
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string game = argc > 1 ? argv[1] : SKYVOLLEY_GAME;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skyvolley-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string data = (dir / "data").string();
  const std::string shot = "1:" + (dir / "first.png").string();
  const std::vector<std::string> bare{SKYVOLLEY_BARE_SDL};
  const std::vector<std::string> drawn{
      game, "--headless",   "--frames", "1",         "--data-dir",
      data, "--screenshot", shot,       "--content", SKYVOLLEY_CONTENT};
  const std::vector<std::string> undrawn{game, "--headless", "--frames", "1", "--data-dir", data};
  // One of each first, so the store exists and the files are in the page cache.
  RunOnce(bare);
  RunOnce(drawn);
  std::vector<double> bareMs, drawnMs, undrawnMs;
  for (int i = 0; i < 25; ++i) {
    bareMs.push_back(RunOnce(bare));
    drawnMs.push_back(RunOnce(drawn));
    undrawnMs.push_back(RunOnce(undrawn));
  }
  std::filesystem::remove_all(dir);
  for (const auto* v : {&bareMs, &drawnMs, &undrawnMs}) {
    if (std::any_of(v->begin(), v->end(), [](double ms) { return ms < 0.0; })) return 2;
  }
  const double b = Median(bareMs);
  const double d = Median(drawnMs);
  const double u = Median(undrawnMs);
  std::printf("bare SDL window, one present:      %7.2f ms\n", b);
  std::printf("skyvolley, first frame drawn:      %7.2f ms  (%.2f x, goal at most 1.2 x)\n", d,
              d / b);
  std::printf("skyvolley, first frame not drawn:  %7.2f ms  (%.2f x)\n", u, u / b);
  return 0;
}
