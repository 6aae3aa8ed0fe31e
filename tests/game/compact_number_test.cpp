#include "src/game/compact_number.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <string>

namespace Tovani {
namespace {

struct NumberCase {
  int value;
  const char* text;  // with '.' as the separator
};

// The decimal comma of locales that write one (German, French, ...).
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

std::string WithSeparator(std::string text, char separator) {
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

// Quotients whose exact float value lies just below a rounding boundary: rounding at 7 digits
// first lifts them over it (1.05f is 1.04999995..., 1.15f is 1.14999997...).
constexpr NumberCase kCompact[] = {
    {0, "0"},          {-5, "-5"},           {INT_MIN, "-2147483648"},
    {999, "999"},      {1000, "1.0k"},       {1049, "1.0k"},
    {1050, "1.1k"},    {1150, "1.2k"},       {1234, "1.2k"},
    {1249, "1.2k"},    {999950, "1000.0k"},  {999999, "1000.0k"},
    {1000000, "1.0M"}, {1350000, "1.4M"},    {1550000, "1.6M"},
    {2500000, "2.5M"}, {INT_MAX, "2147.5M"},
};

TEST(CompactNumber, WritesEachRangeInBothSeparators) {
  for (char separator : {'.', ','}) {
    for (const NumberCase& c : kCompact) {
      EXPECT_EQ(CompactNumber(c.value, separator), WithSeparator(c.text, separator))
          << c.value << " with '" << separator << "'";
    }
  }
}

TEST(CompactNumber, KFormHasNoMillionsAndRoundsTheSameWay) {
  constexpr NumberCase kCases[] = {
      {999, "999"},         {-1000, "-1000"},        {1000, "1.0k"},
      {1050, "1.1k"},       {1000000, "1000.0k"},    {1999600, "1999.6k"},
      {2500000, "2500.0k"}, {INT_MAX, "2147484.0k"},  // 2147483.75f at 7 digits
  };
  for (char separator : {'.', ','}) {
    for (const NumberCase& c : kCases) {
      EXPECT_EQ(CompactNumberK(c.value, separator), WithSeparator(c.text, separator))
          << c.value << " with '" << separator << "'";
    }
  }
}

TEST(CompactNumber, OneDecimalRoundsTheExactValueHalfAwayFromZero) {
  struct Case {
    float q;
    const char* text;
  };
  constexpr Case kCases[] = {
      {0.0f, "0.0"},           {0.04999f, "0.0"}, {0.05f, "0.1"},  // 0.0500000007
      {2.25f, "2.3"},                                              // exact tie goes up
      {-1.25f, "-1.3"},        {9.95f, "10.0"},  // 9.9499998 is 9.950000 at 7 digits
      {99999.95f, "100000.0"}, {1e-5f, "0.0"},    {12345.67f, "12345.7"},
  };
  for (const Case& c : kCases) EXPECT_EQ(FormatOneDecimal(c.q, '.'), c.text) << c.q;
}

TEST(CompactNumber, SeparatorComesFromTheLocale) {
  EXPECT_EQ(DecimalSeparatorOf(std::locale::classic()), '.');
  EXPECT_EQ(DecimalSeparatorOf(std::locale(std::locale::classic(), new CommaPunct)), ',');
}

// Sets an environment variable for the test's length.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(CompactNumber, EnvironmentWithoutAnInstalledLocaleGivesAPoint) {
  const std::string globalBefore = std::locale().name();
  for (const char* name : {"C", "xx_NOWHERE.UTF-8"}) {
    ScopedEnv env("LC_ALL", name);
    EXPECT_EQ(EnvironmentDecimalSeparator(), '.') << name;
  }
  EXPECT_EQ(std::locale().name(), globalBefore);
  EXPECT_EQ(CompactNumber(1050), CompactNumber(1050, UserDecimalSeparator()));
}

// The separator a child process reads from its environment after setting LOCPATH and LC_ALL
// (glibc keeps a little memory for every LOCPATH it searches, so this stays out of the test
// process); 0 when the child failed.
char SeparatorInChild(const std::string& locPath, const char* lcAll) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("LOCPATH", locPath.c_str(), 1);
    setenv("LC_ALL", lcAll, 1);
    const char separator = EnvironmentDecimalSeparator();
    const bool globalUntouched = std::locale().name() == "C";
    _exit(globalUntouched ? static_cast<unsigned char>(separator) : 0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 0;
  return static_cast<char>(WEXITSTATUS(status));
}

// A German locale compiled into a scratch folder, found through LOCPATH like an installed one.
TEST(CompactNumber, EnvironmentLocaleWithADecimalCommaGivesAComma) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skyvolley-locale-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "localedef or the de_DE locale source is not available";
  }
  EXPECT_EQ(SeparatorInChild(dir.string(), "de_DE.UTF-8"), ',');
  EXPECT_EQ(SeparatorInChild(dir.string(), "C"), '.');
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Tovani
