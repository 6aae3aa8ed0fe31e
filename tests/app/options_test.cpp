#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace skyvolley {
namespace {

ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "skyvolley");
  return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, HeadlessRunOptionsAreRead) {
  ParseResult r = Parse({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "d",
                         "--screenshot", "10:a.png", "--screenshot", "20:shots/b.png"});
  ASSERT_TRUE(r.options);
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->frames, 120u);
  EXPECT_EQ(r.options->seed, 7u);
  EXPECT_EQ(r.options->dataDir, std::filesystem::path("d"));
  ASSERT_EQ(r.options->screenshots.size(), 2u);
  EXPECT_EQ(r.options->screenshots[1].frame, 20u);
  EXPECT_EQ(r.options->screenshots[1].file, std::filesystem::path("shots/b.png"));
}

TEST(Options, BadOptionsExitWithStatusTwo) {
  const std::vector<std::vector<const char*>> bad = {
      {"--frames", "many"},
      {"--no-such-option"},
      {"--screenshot", "ten:a.png"},
      {"--screenshot", "10:a.jpg"},
      {"--screenshot", "10"},
      {"--script", "no/such/file.json"},
      {"--headless"},  // a headless run must be told when to stop
      {"--headless", "--frames", "0"},
      {"--headless", "--frames", "10", "--screenshot", "11:late.png"},
      {"--screenshot", "0:a.png"},
      // Numbers the option parser used to wrap or saturate into a run that never ends.
      {"--frames", "-1"},
      {"--frames", "18446744073709551616"},
      {"--frames", "+5"},
      {"--frames", "5x"},
      {"--frames", ""},
      {"--seed", "-1"},
      {"--seed", "99999999999999999999"},
      {"--seed", "1.5"},
      {"--bot", "clever"},
      {"--bot", "idle", "--autoplay"},
      {"--headless", "--bot", "idle"},  // a bot that never loses would never stop
      {"--max-seconds", "0"},
      {"--max-seconds", "-3"},
      {"--max-seconds", "nan"},
      {"--max-seconds", "inf"},
      {"--upgrade-levels", "2"},
      {"--upgrade-levels", "2:"},
      {"--upgrade-levels", ":5"},
      {"--upgrade-levels", "0.5:5"},  // below the shop's first level
      {"--upgrade-levels", "nan:5"},
      {"--upgrade-levels", "2:0"},
      {"--upgrade-levels", "2:5.5"},
      {"--upgrade-levels", "2:5x"},
  };
  for (const auto& args : bad) {
    ParseResult r = Parse(args);
    EXPECT_FALSE(r.options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(r.exitCode, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

TEST(Options, TheOutcomeIsReturnedWordForWordAndNothingIsPrinted) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
    int exitCode;
  };
  const Case cases[] = {
      {{"--frames", "many"},
       "skyvolley: --frames: expected a whole number from 1 to 18446744073709551615, got "
       "\"many\"\n",
       2},
      {{"--screenshot", "10:a.jpg"},
       "skyvolley: --screenshot: the file must end in .png, got \"a.jpg\"\n",
       2},
      {{"--frames", "10", "--screenshot", "11:late.png"},
       "skyvolley: --screenshot 11: no such frame in this run (frames 1 to 10)\n",
       2},
      {{"--max-seconds", "-3"},
       "skyvolley: --max-seconds must be a positive number of seconds, got -3\n",
       2},
      {{"--headless"},
       "skyvolley: --headless needs --frames N, --autoplay or --bot, so that the run ends\n",
       2},
      {{"--no-such-option"},
       "skyvolley: The following argument was not expected: --no-such-option\nRun 'skyvolley "
       "--help' for the options.\n",
       2},
      {{"--version"}, "skyvolley 0.1.0\n", 0},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const ParseResult r = Parse(c.args);
    const std::string printed =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_FALSE(r.options) << c.message;
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
    EXPECT_EQ(printed, "") << c.message;
  }
}

TEST(Options, CountsReachTheEdgesOfTheirRange) {
  ParseResult r = Parse({"--seed", "18446744073709551615", "--frames", "1"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->seed, 18446744073709551615u);
  EXPECT_EQ(r.options->frames, 1u);
  r = Parse({"--seed", "0"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->seed, 0u);
}

TEST(Options, EveryBotStrategyIsReadByName) {
  for (const auto& [name, strategy] : Tovani::kBotStrategies) {
    const std::string text(name);
    ParseResult r = Parse({"--headless", "--bot", text.c_str(), "--max-seconds", "90.5"});
    ASSERT_TRUE(r.options) << name;
    EXPECT_EQ(r.options->bot, strategy);
    EXPECT_EQ(r.options->maxSeconds, 90.5);
    EXPECT_FALSE(r.options->autoplay) << "--autoplay's crashing bot stays its own";
  }
  EXPECT_TRUE(Parse({"--headless", "--bot", "skilled", "--frames", "600"}).options);
}

TEST(Options, UpgradeLevelsAreReadAsSpeedAndPower) {
  ParseResult r = Parse({"--upgrade-levels", "2.5:5"});
  ASSERT_TRUE(r.options);
  ASSERT_TRUE(r.options->upgradeLevels);
  EXPECT_EQ(r.options->upgradeLevels->speed, 2.5f);
  EXPECT_EQ(r.options->upgradeLevels->power, 5);
}

TEST(Options, HelpAndVersionExitWithStatusZero) {
  for (const char* flag : {"--help", "--version"}) {
    ParseResult r = Parse({flag});
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 0) << flag;
  }
}

TEST(Options, HelpListsTheKeysTheDataDirectoryAndExamplesThatWork) {
  const ParseResult r = Parse({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  const std::string& help = r.message;
  for (const char* text : {"Keys:", "A/D", "Escape", "F11", "F12", "<data dir>/screenshots/",
                           "$XDG_DATA_HOME/skyvolley, else ~/.local/share/skyvolley"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text << " is not in:\n" << help;
  }
  // Every example is a command line the game accepts.
  std::istringstream lines(help.substr(help.find("Examples:")));
  int examples = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  skyvolley ", 0) != 0) continue;
    ++examples;
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& a : args) argv.push_back(a.c_str());
    const ParseResult example = ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(example.options) << line;
  }
  EXPECT_GE(examples, 2) << help;
}

TEST(Options, HelpNamesEachOptionsValueInPlainWords) {
  const ParseResult r = Parse({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  const std::string& help = r.message;
  for (const char* usage :
       {"--data-dir DIR ", "--script FILE ", "--events FILE ", "--content DIR ", "--window WxH "}) {
    EXPECT_NE(help.find(usage), std::string::npos) << usage << "is not in:\n" << help;
  }
  // No value is the parser's bare "TEXT", with or without a check's name after it.
  EXPECT_EQ(help.find("TEXT"), std::string::npos) << help;
}

TEST(Options, WindowSizeIsWidthByHeightInPixels) {
  ParseResult r = Parse({"--window", "1366x768"});
  ASSERT_TRUE(r.options);
  ASSERT_TRUE(r.options->window);
  EXPECT_EQ(r.options->window->width, 1366);
  EXPECT_EQ(r.options->window->height, 768);
  for (const char* bad :
       {"1366", "x768", "1366x", "0x10", "10x-5", "1366x768x2", "20000x10", "wide x tall"}) {
    ParseResult refused = Parse({"--window", bad});
    EXPECT_FALSE(refused.options) << bad;
    EXPECT_EQ(refused.exitCode, 2) << bad;
  }
}

}  // namespace
}  // namespace skyvolley
