#include "src/game/compact_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <locale>
#include <optional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/compiled_locale.h"
#include "tests/support/scoped_temp_dir.h"

namespace Tovani {
namespace {

struct NumberCase {
  int value;
  const char* text;  // with '.' as the separator
};

// The decimal comma of locales that write one (German, French, ...), and the Arabic decimal
// separator U+066B of Pashto, two bytes in UTF-8.
struct CommaPunct : std::numpunct<wchar_t> {
  wchar_t do_decimal_point() const override { return L','; }
};
struct ArabicPunct : std::numpunct<wchar_t> {
  wchar_t do_decimal_point() const override { return L'\x066B'; }
};
constexpr const char* kArabicSeparator = "\xD9\xAB";
constexpr const char* kSeparators[] = {".", ",", kArabicSeparator};

std::string WithSeparator(const std::string& text, const std::string& separator) {
  std::string out;
  for (char c : text) {
    if (c == '.') {
      out += separator;
    } else {
      out += c;
    }
  }
  return out;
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

TEST(CompactNumber, WritesEachRangeInEverySeparator) {
  for (const std::string separator : kSeparators) {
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
  for (const std::string separator : kSeparators) {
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
  for (const Case& c : kCases) EXPECT_EQ(FormatOneDecimal(c.q, "."), c.text) << c.q;
}

TEST(CompactNumber, SeparatorComesFromTheLocale) {
  EXPECT_EQ(DecimalSeparatorOf(std::locale::classic()), ".");
  EXPECT_EQ(DecimalSeparatorOf(std::locale(std::locale::classic(), new CommaPunct)), ",");
  EXPECT_EQ(DecimalSeparatorOf(std::locale(std::locale::classic(), new ArabicPunct)),
            kArabicSeparator);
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
    EXPECT_EQ(EnvironmentDecimalSeparator(), ".") << name;
  }
  EXPECT_EQ(std::locale().name(), globalBefore);
  EXPECT_EQ(CompactNumber(1050), CompactNumber(1050, UserDecimalSeparator()));
}

// What a child process writes for 1300 after setting LOCPATH and LC_ALL and reading the
// separator from its environment (glibc keeps a little memory for every LOCPATH it searches, so
// this stays out of the test process); "" when the child failed.
std::string CompactInChild(const std::string& locPath, const char* lcAll) {
  const eng::test::ChildResult result = eng::test::RunInChild([&](std::string& out) {
    setenv("LOCPATH", locPath.c_str(), 1);
    setenv("LC_ALL", lcAll, 1);
    out = CompactNumber(1300, EnvironmentDecimalSeparator());
    return std::locale().name() == "C" ? 0 : 1;  // the global locale untouched
  });
  return result.status == 0 ? result.output : "";
}

// Locales compiled into a scratch folder, found through LOCPATH like installed ones: a decimal
// comma of one byte, and a separator of two bytes that must arrive whole.
TEST(CompactNumber, EnvironmentLocaleGivesItsSeparatorWhole) {
  const eng::test::ScopedTempDir dir;
  struct Case {
    const char* source;
    const char* name;
    const char* text;
  };
  for (const Case& c : {Case{"de_DE", "de_DE.UTF-8", "1,3k"}, Case{"ps_AF", "ps_AF.UTF-8",
                                                                   "1\xD9\xAB"
                                                                   "3k"}}) {
    if (!eng::test::CompileLocale(dir.Path(), c.source, c.name)) {
      GTEST_SKIP() << "localedef or the " << c.source << " locale source is not available";
    }
    EXPECT_EQ(CompactInChild(dir.Path().string(), c.name), c.text) << c.name;
  }
  EXPECT_EQ(CompactInChild(dir.Path().string(), "C"), "1.3k");
}

}  // namespace
}  // namespace Tovani
