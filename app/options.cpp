#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>

#include "app/version.h"

namespace skyvolley {
namespace {

// "120:shots/menu.png" → frame 120, file shots/menu.png.
std::optional<ScreenshotRequest> ParseScreenshot(const std::string& text, std::string& error) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    error = "--screenshot: expected FRAME:FILE.png, got \"" + text + "\"";
    return std::nullopt;
  }
  ScreenshotRequest request;
  const char* begin = text.data();
  const char* end = text.data() + colon;
  auto [ptr, ec] = std::from_chars(begin, end, request.frame);
  if (ec != std::errc() || ptr != end) {
    error = "--screenshot: \"" + text.substr(0, colon) + "\" is not a frame number";
    return std::nullopt;
  }
  request.file = text.substr(colon + 1);
  if (request.file.extension() != ".png") {
    error = "--screenshot: the file must end in .png, got \"" + request.file.string() + "\"";
    return std::nullopt;
  }
  return request;
}

// "2.0:5" → shooting speed 2.0, power 5: the levels the upgrade shop sells, nothing beyond.
std::optional<UpgradeLevels> ParseUpgradeLevels(const std::string& text, std::string& error) {
  error =
      "--upgrade-levels: expected SPEED:POWER (a speed of at least 1, a whole power of at "
      "least 1), got \"" +
      text + "\"";
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  UpgradeLevels levels;
  const char* end = text.data() + colon;
  auto [speedEnd, speedError] = std::from_chars(text.data(), end, levels.speed);
  if (speedError != std::errc() || speedEnd != end || !std::isfinite(levels.speed) ||
      levels.speed < 1.0f) {
    return std::nullopt;
  }
  const char* powerBegin = end + 1;
  const char* powerEnd = text.data() + text.size();
  auto [last, powerError] = std::from_chars(powerBegin, powerEnd, levels.power);
  if (powerBegin == powerEnd || powerError != std::errc() || last != powerEnd || levels.power < 1) {
    return std::nullopt;
  }
  error.clear();
  return levels;
}

// Printed after the options by --help.
constexpr const char* kHelpFooter = R"(Keys:
  drag sideways, Left/Right, A/D, gamepad stick   steer the cannon (it fires by itself)
  Escape, gamepad B                               quit, from the menu
  F11                                             fullscreen on or off
  F12                                             screenshot into <data dir>/screenshots/

Data directory (preferences and screenshots) unless --data-dir says otherwise:
  $XDG_DATA_HOME/skyvolley, else ~/.local/share/skyvolley

Examples:
  skyvolley --headless --autoplay --seed 5
      a bot plays one seeded run without a window and prints its summary
  skyvolley --headless --bot skilled --seed 5 --max-seconds 300
      a bot that steers as well as it can plays until it loses, or for 5 minutes
  skyvolley --data-dir trial-data --screenshot 300:menu.png
      plays with a fresh preference store and saves what frame 300 shows
)";

}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  CLI::App app{"Skyvolley: steer the climbing cannon, break the numbered blocks.", "skyvolley"};
  Options o;
  std::string dataDir, script, events, content;
  std::vector<std::string> screenshots;
  std::uint64_t seed = 0, frames = 0;
  std::string bot, upgradeLevels;
  double maxSeconds = 0.0;

  app.footer(kHelpFooter);
  app.set_version_flag("--version", std::string("skyvolley ") + kVersion);
  app.add_flag("--headless", o.headless, "Run with no window and no sound device, 1/60 s frames");
  auto* dataOpt =
      app.add_option("--data-dir", dataDir, "Where the preference store and screenshots live");
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source");
  auto* framesOpt = app.add_option("--frames", frames, "Stop after this many frames");
  auto* scriptOpt =
      app.add_option("--script", script, "Input script: a JSON array of taps and drags")
          ->check(CLI::ExistingFile);
  auto* eventsOpt = app.add_option("--events", events, "Write game events as JSON lines here");
  auto* contentOpt =
      app.add_option("--content", content, "Content root to load")->check(CLI::ExistingDirectory);
  app.add_option("--screenshot", screenshots, "Save what frame FRAME shows: FRAME:FILE.png")
      ->type_name("FRAME:FILE.png");
  auto* autoplayOpt =
      app.add_flag("--autoplay", o.autoplay, "A bot plays one run, then the program exits");
  std::string botNames;
  for (const auto& [name, strategy] : Tovani::kBotStrategies) {
    botNames += (botNames.empty() ? "" : ", ") + std::string(name);
  }
  auto* botOpt = app.add_option("--bot", bot,
                                "A bot plays one run with STRATEGY (" + botNames +
                                    ") until it loses, then the program exits")
                     ->type_name("STRATEGY")
                     ->check([](const std::string& name) {
                       return Tovani::ParseBotStrategy(name) ? std::string()
                                                             : "no bot strategy \"" + name + "\"";
                     })
                     ->excludes(autoplayOpt);
  auto* maxSecondsOpt = app.add_option("--max-seconds", maxSeconds,
                                       "Stop a run still going after this many seconds of play");
  auto* levelsOpt =
      app.add_option("--upgrade-levels", upgradeLevels,
                     "Store these shooting speed and power levels before the game starts")
          ->type_name("SPEED:POWER");
  app.add_flag("--check-content", o.checkContent,
               "Load every scene and template, report every error, exit 0 or 2");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return {std::nullopt, app.exit(e)};
  } catch (const CLI::CallForVersion& e) {
    return {std::nullopt, app.exit(e)};
  } catch (const CLI::ParseError& e) {
    std::cerr << "skyvolley: " << e.what() << "\nRun 'skyvolley --help' for the options.\n";
    return {std::nullopt, 2};
  }

  if (*dataOpt) o.dataDir = dataDir;
  if (*seedOpt) o.seed = seed;
  if (*framesOpt) o.frames = frames;
  if (*scriptOpt) o.script = script;
  if (*eventsOpt) o.events = events;
  if (*contentOpt) o.content = content;
  if (*botOpt) o.bot = Tovani::ParseBotStrategy(bot);
  if (*maxSecondsOpt) {
    if (!(maxSeconds > 0.0) || !std::isfinite(maxSeconds)) {
      std::cerr << "skyvolley: --max-seconds must be a positive number of seconds, got "
                << maxSeconds << "\n";
      return {std::nullopt, 2};
    }
    o.maxSeconds = maxSeconds;
  }
  if (*levelsOpt) {
    std::string error;
    o.upgradeLevels = ParseUpgradeLevels(upgradeLevels, error);
    if (!o.upgradeLevels) {
      std::cerr << "skyvolley: " << error << "\n";
      return {std::nullopt, 2};
    }
  }
  for (const std::string& text : screenshots) {
    std::string error;
    auto request = ParseScreenshot(text, error);
    if (!request) {
      std::cerr << "skyvolley: " << error << "\n";
      return {std::nullopt, 2};
    }
    o.screenshots.push_back(*request);
  }
  if (o.frames && *o.frames == 0) {
    std::cerr << "skyvolley: --frames must be at least 1 (frames are counted from 1)\n";
    return {std::nullopt, 2};
  }
  for (const ScreenshotRequest& shot : o.screenshots) {
    if (shot.frame == 0 || (o.frames && shot.frame > *o.frames)) {
      std::cerr << "skyvolley: --screenshot " << shot.frame
                << ": no such frame in this run (frames 1 to "
                << (o.frames ? std::to_string(*o.frames) : std::string("the end")) << ")\n";
      return {std::nullopt, 2};
    }
  }
  if (o.headless && !o.frames && !o.autoplay && !o.bot && !o.checkContent) {
    std::cerr << "skyvolley: --headless needs --frames N, --autoplay or --bot, so that the run "
                 "ends\n";
    return {std::nullopt, 2};
  }
  if (o.headless && o.bot && !o.frames && !o.maxSeconds) {
    std::cerr << "skyvolley: --headless --bot needs --max-seconds S or --frames N: a bot that "
                 "does not lose would play for ever\n";
    return {std::nullopt, 2};
  }
  return {o, 0};
}

}  // namespace skyvolley
