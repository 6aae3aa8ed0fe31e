#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/version.h"
#include "engine/core/result.h"

namespace skyvolley {
namespace {

// "120:shots/menu.png" → frame 120, file shots/menu.png.
eng::Result<ScreenshotRequest> ParseScreenshot(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    return eng::Error{"--screenshot", "expected FRAME:FILE.png, got \"" + text + "\""};
  }
  ScreenshotRequest request;
  const char* begin = text.data();
  const char* end = text.data() + colon;
  auto [ptr, ec] = std::from_chars(begin, end, request.frame);
  if (ec != std::errc() || ptr != end) {
    return eng::Error{"--screenshot", "\"" + text.substr(0, colon) + "\" is not a frame number"};
  }
  request.file = text.substr(colon + 1);
  if (request.file.extension() != ".png") {
    return eng::Error{"--screenshot",
                      "the file must end in .png, got \"" + request.file.string() + "\""};
  }
  return request;
}

// "2.0:5" → shooting speed 2.0, power 5: the levels the upgrade shop sells, nothing beyond.
eng::Result<UpgradeLevels> ParseUpgradeLevels(const std::string& text) {
  const eng::Error error{"--upgrade-levels",
                         "expected SPEED:POWER (a speed of at least 1, a whole power of at least "
                         "1), got \"" +
                             text + "\""};
  const auto colon = text.find(':');
  if (colon == std::string::npos) return error;
  UpgradeLevels levels;
  const char* end = text.data() + colon;
  auto [speedEnd, speedError] = std::from_chars(text.data(), end, levels.speed);
  if (speedError != std::errc() || speedEnd != end || !std::isfinite(levels.speed) ||
      levels.speed < 1.0f) {
    return error;
  }
  const char* powerBegin = end + 1;
  const char* powerEnd = text.data() + text.size();
  auto [last, powerError] = std::from_chars(powerBegin, powerEnd, levels.power);
  if (powerBegin == powerEnd || powerError != std::errc() || last != powerEnd || levels.power < 1) {
    return error;
  }
  return levels;
}

// Printed after the options by --help.
constexpr const char* kHelpFooter = R"(Keys:
  drag sideways, Left/Right, A/D, gamepad stick   steer the cannon (it fires by itself)
  arrows, Tab, Shift+Tab, gamepad d-pad or stick  move the focus ring over the open panel
  Enter, Space, gamepad A                         the focused button, else Play, Replay, an
                                                  open panel's default button
  Escape, gamepad B                               close a panel, pause a run, Replay after game
                                                  over, quit from the menu
  P, gamepad Start                                pause or resume a run
  F11                                             fullscreen on or off
  F12                                             screenshot into <data dir>/screenshots/

Data directory (preferences, screenshots and the log skyvolley.log) unless --data-dir says
otherwise:
  $XDG_DATA_HOME/skyvolley, else ~/.local/share/skyvolley

Examples:
  skyvolley --headless --autoplay --seed 5
      a bot plays one seeded run without a window and prints its summary
  skyvolley --headless --bot skilled --seed 5 --max-seconds 300
      a bot that steers as well as it can plays until it loses, or for 5 minutes
  skyvolley --data-dir trial-data --screenshot 300:menu.png
      plays with a fresh preference store and saves what frame 300 shows
)";

// "1366x768" → 1366 by 768; each side 1 to 16384 pixels.
eng::Result<WindowSize> ParseWindowSize(const std::string& text) {
  const eng::Error error{"--window",
                         "expected WIDTHxHEIGHT in pixels (1 to 16384 each), got \"" + text + "\""};
  const auto x = text.find('x');
  if (x == std::string::npos) return error;
  WindowSize size;
  const char* end = text.data() + text.size();
  auto [wEnd, wErr] = std::from_chars(text.data(), text.data() + x, size.width);
  auto [hEnd, hErr] = std::from_chars(text.data() + x + 1, end, size.height);
  if (wErr != std::errc() || wEnd != text.data() + x || hErr != std::errc() || hEnd != end) {
    return error;
  }
  constexpr int kLargest = 16384;
  if (size.width < 1 || size.height < 1 || size.width > kLargest || size.height > kLargest) {
    return error;
  }
  return size;
}

// A plain decimal count from `least` to the largest 64-bit value. Read by hand because the
// option parser wraps "-1" around to 2^64 - 1 and saturates numbers that do not fit.
eng::Result<std::uint64_t> ParseCount(const std::string& option, const std::string& text,
                                      std::uint64_t least) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < least) {
    return eng::Error{option, "expected a whole number from " + std::to_string(least) + " to " +
                                  std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                                  ", got \"" + text + "\""};
  }
  return value;
}

// What the option parser prints for --help or --version, and its status.
ParseResult Printed(const CLI::App& app, const CLI::Error& e) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = app.exit(e, out, err);
  return {std::nullopt, out.str(), status};
}

// Exit with status 2 after printing the error on stderr.
ParseResult Refuse(const eng::Error& error) {
  return {std::nullopt, "skyvolley: " + error.Message() + "\n", 2};
}

// A check without its own name, so the help names the value once ("FILE", not "TEXT:FILE").
CLI::Validator Unnamed(CLI::Validator check) {
  check.description("");
  return check;
}

}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  CLI::App app{"Skyvolley: steer the climbing cannon, break the numbered blocks.", "skyvolley"};
  Options o;
  std::string dataDir, script, events, content, window;
  std::vector<std::string> screenshots;
  std::string seed, frames;
  std::string bot, upgradeLevels;
  double maxSeconds = 0.0;

  app.footer(kHelpFooter);
  app.set_version_flag("--version", std::string("skyvolley ") + kVersion);
  app.add_flag("--headless", o.headless, "Run with no window and no sound device, 1/60 s frames");
  auto* dataOpt =
      app.add_option("--data-dir", dataDir, "Where the preference store and screenshots live")
          ->type_name("DIR");
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source")->type_name("UINT64");
  auto* framesOpt =
      app.add_option("--frames", frames, "Stop after this many frames")->type_name("UINT64");
  auto* scriptOpt =
      app.add_option("--script", script, "Input script: a JSON array of taps and drags")
          ->check(Unnamed(CLI::ExistingFile))
          ->type_name("FILE");
  auto* eventsOpt =
      app.add_option("--events", events, "Write game events as JSON lines here")->type_name("FILE");
  auto* contentOpt = app.add_option("--content", content, "Content root to load")
                         ->check(Unnamed(CLI::ExistingDirectory))
                         ->type_name("DIR");
  app.add_option("--screenshot", screenshots, "Save what frame FRAME shows: FRAME:FILE.png")
      ->type_name("FRAME:FILE.png");
  auto* windowOpt =
      app.add_option("--window", window, "Window size in pixels (the screen when headless)")
          ->type_name("WxH");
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
  app.add_flag("--verbose", o.verbose,
               "Show the log's info lines on the terminal too (they are always in the log file)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return Printed(app, e);
  } catch (const CLI::CallForVersion& e) {
    return Printed(app, e);
  } catch (const CLI::ParseError& e) {
    return {std::nullopt,
            std::string("skyvolley: ") + e.what() + "\nRun 'skyvolley --help' for the options.\n",
            2};
  }

  if (*dataOpt) o.dataDir = dataDir;
  if (*seedOpt) {
    eng::Result<std::uint64_t> value = ParseCount("--seed", seed, 0);
    if (!value) return Refuse(value.Error());
    o.seed = *value;
  }
  // Frames are counted from 1.
  if (*framesOpt) {
    eng::Result<std::uint64_t> value = ParseCount("--frames", frames, 1);
    if (!value) return Refuse(value.Error());
    o.frames = *value;
  }
  if (*scriptOpt) o.script = script;
  if (*eventsOpt) o.events = events;
  if (*contentOpt) o.content = content;
  if (*windowOpt) {
    eng::Result<WindowSize> size = ParseWindowSize(window);
    if (!size) return Refuse(size.Error());
    o.window = *size;
  }
  if (*botOpt) o.bot = Tovani::ParseBotStrategy(bot);
  if (*maxSecondsOpt) {
    if (!(maxSeconds > 0.0) || !std::isfinite(maxSeconds)) {
      std::ostringstream what;
      what << "--max-seconds must be a positive number of seconds, got " << maxSeconds;
      return Refuse({"", what.str()});
    }
    o.maxSeconds = maxSeconds;
  }
  if (*levelsOpt) {
    eng::Result<UpgradeLevels> levels = ParseUpgradeLevels(upgradeLevels);
    if (!levels) return Refuse(levels.Error());
    o.upgradeLevels = *levels;
  }
  for (const std::string& text : screenshots) {
    eng::Result<ScreenshotRequest> request = ParseScreenshot(text);
    if (!request) return Refuse(request.Error());
    o.screenshots.push_back(*request);
  }
  for (const ScreenshotRequest& shot : o.screenshots) {
    if (shot.frame == 0 || (o.frames && shot.frame > *o.frames)) {
      return Refuse({"--screenshot " + std::to_string(shot.frame),
                     "no such frame in this run (frames 1 to " +
                         (o.frames ? std::to_string(*o.frames) : std::string("the end")) + ")"});
    }
  }
  if (o.headless && !o.frames && !o.autoplay && !o.bot && !o.checkContent) {
    return Refuse({"", "--headless needs --frames N, --autoplay or --bot, so that the run ends"});
  }
  if (o.headless && o.bot && !o.frames && !o.maxSeconds) {
    return Refuse({"",
                   "--headless --bot needs --max-seconds S or --frames N: a bot that does not "
                   "lose would play for ever"});
  }
  return {o, {}, 0};
}

}  // namespace skyvolley
