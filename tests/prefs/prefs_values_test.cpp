// Values in and out of one store: types, defaults, exact round trips, deletion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "tests/prefs/prefs_test_support.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

using eng::Prefs;
using Value = std::variant<int, float, std::string>;

struct StoredValue {
  const char* name;
  std::string key;
  Value value;
};

// Exact enough to tell any two values apart: the type, a float's bits, a string's every byte.
std::string Exact(const Value& value) {
  char text[64];
  if (const int* i = std::get_if<int>(&value)) {
    std::snprintf(text, sizeof text, "int %d", *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    std::snprintf(text, sizeof text, "float %a (bits %08x)", static_cast<double>(*f),
                  std::bit_cast<std::uint32_t>(*f));
  } else {
    std::string out = "string";
    for (const unsigned char c : std::get<std::string>(value)) {
      std::snprintf(text, sizeof text, " %02x", c);
      out += text;
    }
    return out;
  }
  return text;
}

void Set(Prefs& prefs, const std::string& key, const Value& value) {
  if (const int* i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
  if (const float* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) prefs.SetString(key, *s);
}

// Reads key as the type of `like`, with a default no stored case uses.
Value Get(const Prefs& prefs, const std::string& key, const Value& like) {
  if (std::holds_alternative<int>(like)) return prefs.GetInt(key, -424242);
  if (std::holds_alternative<float>(like)) return prefs.GetFloat(key, -4242.5f);
  return prefs.GetString(key, "(default)");
}

const Value kDefaultsOfEachType[] = {-424242, -4242.5f, std::string("(default)")};

const StoredValue kValues[] = {
    {"ZeroInt", "zero", 0},
    {"LargestInt", "max", std::numeric_limits<int>::max()},
    {"SmallestInt", "min", std::numeric_limits<int>::min()},
    {"OneTenth", "tenth", 0.1f},
    {"NegativeZero", "negative zero", -0.0f},
    {"SmallestSubnormal", "tiny", std::numeric_limits<float>::denorm_min()},
    {"LargestFloat", "huge", std::numeric_limits<float>::max()},
    {"MinusInfinity", "infinity", -std::numeric_limits<float>::infinity()},
    {"EmptyString", "empty", std::string()},
    {"Utf8", "n\xc3\xa4me \xe2\x98\x83",
     std::string("Gr\xc3\xb6\xc3\x9f"
                 "e \xe2\x98\x83")},
    {"EmbeddedNul", std::string("nul\0key", 7), std::string("a\0b", 3)},
    {"SqlInKeyAndValue", "x'); DROP TABLE prefs; --", std::string("'; DELETE FROM prefs; --")},
    {"EmptyKey", "", 7},
};

class PrefsValue : public testing::TestWithParam<StoredValue> {
 protected:
  eng::test::ScopedTempDir dir_;
};

TEST_P(PrefsValue, ReadsBackExactlyBeforeAndAfterReopening) {
  const StoredValue& stored = GetParam();
  {
    Prefs prefs(dir_.Path());
    Set(prefs, stored.key, stored.value);
    EXPECT_TRUE(prefs.HasKey(stored.key));
    EXPECT_EQ(Exact(Get(prefs, stored.key, stored.value)), Exact(stored.value));
  }
  const Prefs reopened(dir_.Path());
  EXPECT_EQ(Exact(Get(reopened, stored.key, stored.value)), Exact(stored.value));
}

TEST_P(PrefsValue, ReadAsAnotherTypeGivesTheDefault) {
  const StoredValue& stored = GetParam();
  Prefs prefs(dir_.Path());
  Set(prefs, stored.key, stored.value);
  for (const Value& other : kDefaultsOfEachType) {
    if (other.index() == stored.value.index()) continue;
    EXPECT_EQ(Exact(Get(prefs, stored.key, other)), Exact(other));
  }
}

INSTANTIATE_TEST_SUITE_P(Values, PrefsValue, testing::ValuesIn(kValues),
                         prefs_test::CaseName<StoredValue>);

class PrefsStore : public testing::Test {
 protected:
  eng::test::ScopedTempDir dir_;
  Prefs prefs_{dir_.Path()};
};

TEST_F(PrefsStore, AValueOfAnotherTypeWarnsOnceWithTheKeyTheTypeAndTheDefault) {
  struct Case {
    const char* key;
    Value stored;
    Value read;  // the type asked for and its default
    const char* warning;
  };
  for (const Case& c : {
           Case{"SelectedShooter", std::string("3"), 1,
                "preference 'SelectedShooter' holds a value of type 'string', not 'int'; using "
                "the default 1"},
           Case{"shootingLevel", 2, 1.0f,
                "preference 'shootingLevel' holds a value of type 'int', not 'float'; using the "
                "default 1"},
           Case{"window.x", std::string("left"), 0,
                "preference 'window.x' holds a value of type 'string', not 'int'; using the "
                "default 0"},
           Case{"sound", 0.5f, std::string("se"),
                "preference 'sound' holds a value of type 'float', not 'string'; using the "
                "default 'se'"},
       }) {
    SCOPED_TRACE(c.key);
    Set(prefs_, c.key, c.stored);
    eng::log::CaptureLog log;
    auto read = [&] {
      if (const int* i = std::get_if<int>(&c.read)) return Value(prefs_.GetInt(c.key, *i));
      if (const float* f = std::get_if<float>(&c.read)) return Value(prefs_.GetFloat(c.key, *f));
      return Value(prefs_.GetString(c.key, std::get<std::string>(c.read)));
    };
    EXPECT_EQ(Exact(read()), Exact(c.read));
    EXPECT_EQ(Exact(read()), Exact(c.read));
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(c.key) != l.npos; }),
              1)
        << testing::PrintToString(lines);
    EXPECT_TRUE(log.Contains(spdlog::level::warn, c.warning)) << testing::PrintToString(lines);
  }
}

TEST_F(PrefsStore, AbsentKeysGiveTheCallersDefault) {
  EXPECT_EQ(prefs_.GetInt("absent"), 0);
  EXPECT_EQ(prefs_.GetInt("absent", -3), -3);
  EXPECT_EQ(prefs_.GetFloat("absent"), 0.0f);
  EXPECT_EQ(prefs_.GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(prefs_.GetString("absent"), "");
  EXPECT_EQ(prefs_.GetString("absent", "fallback"), "fallback");
  EXPECT_FALSE(prefs_.HasKey("absent"));
  EXPECT_EQ(prefs_.File(), dir_.Path() / "prefs.sqlite3");
  EXPECT_TRUE(prefs_.Persistent());
}

TEST_F(PrefsStore, ASetReplacesAValueOfAnyType) {
  prefs_.SetInt("volume", 7);
  prefs_.SetFloat("volume", 0.5f);
  EXPECT_EQ(prefs_.GetInt("volume", -1), -1);
  EXPECT_EQ(prefs_.GetFloat("volume"), 0.5f);
  prefs_.SetString("volume", "loud");
  EXPECT_EQ(prefs_.GetFloat("volume", -1.0f), -1.0f);
  EXPECT_EQ(prefs_.GetString("volume"), "loud");
  prefs_.SetString("volume", "quiet");
  EXPECT_EQ(prefs_.GetString("volume"), "quiet");
}

TEST_F(PrefsStore, KeysAreExact) {
  prefs_.SetInt("Best", 1);
  EXPECT_FALSE(prefs_.HasKey("best"));
  EXPECT_FALSE(prefs_.HasKey("Best "));
  EXPECT_FALSE(prefs_.HasKey("Bes"));
  EXPECT_EQ(prefs_.GetInt("Best"), 1);
}

TEST_F(PrefsStore, NullViewsAreEmptyStrings) {
  prefs_.SetString("nothing", std::string_view());
  EXPECT_TRUE(prefs_.HasKey("nothing"));
  EXPECT_EQ(prefs_.GetString("nothing", "fallback"), "");
  prefs_.SetInt(std::string_view(), 4);
  EXPECT_EQ(prefs_.GetInt(""), 4);
}

TEST_F(PrefsStore, DeleteKeyRemovesOnlyThatKey) {
  prefs_.SetInt("lives", 3);
  prefs_.SetString("name", "Ada");
  prefs_.DeleteKey("lives");
  prefs_.DeleteKey("never set");
  EXPECT_FALSE(prefs_.HasKey("lives"));
  EXPECT_EQ(prefs_.GetInt("lives", -1), -1);
  EXPECT_EQ(prefs_.GetString("name"), "Ada");
  EXPECT_FALSE(Prefs(dir_.Path()).HasKey("lives"));
}

TEST_F(PrefsStore, DeleteAllEmptiesTheStoreForGood) {
  prefs_.SetInt("lives", 3);
  prefs_.SetFloat("volume", 0.5f);
  prefs_.SetString("name", "Ada");
  prefs_.DeleteAll();
  for (const char* key : {"lives", "volume", "name"}) EXPECT_FALSE(prefs_.HasKey(key)) << key;
  prefs_.SetInt("after", 1);
  const Prefs reopened(dir_.Path());
  EXPECT_FALSE(reopened.HasKey("lives"));
  EXPECT_EQ(reopened.GetInt("after"), 1);
}

TEST_F(PrefsStore, NaNIsRefusedAndTheOldValueStays) {
  prefs_.SetFloat("speed", 1.5f);
  eng::log::CaptureLog log;
  prefs_.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(prefs_.GetFloat("speed"), 1.5f);
  EXPECT_TRUE(log.Contains(spdlog::level::err, "'speed'")) << testing::PrintToString(log.Lines());
}

}  // namespace

// Callers keep a value read at a revision (the ball's colour choice), so every change must move
// it, and no read may; two stores never share one.
TEST_F(PrefsStore, EveryChangeMovesTheRevisionAndNoReadDoes) {
  std::vector<std::uint64_t> seen{prefs_.Revision()};
  const std::vector<std::function<void()>> changes = {
      [&] { prefs_.SetInt("a", 1); },      [&] { prefs_.SetInt("a", 1); },
      [&] { prefs_.SetFloat("b", 2.0f); }, [&] { prefs_.SetString("c", "x"); },
      [&] { prefs_.DeleteKey("a"); },      [&] { prefs_.DeleteKey("absent"); },
      [&] { prefs_.DeleteAll(); }};
  for (const auto& change : changes) {
    change();
    seen.push_back(prefs_.Revision());
    (void)prefs_.GetInt("a");
    (void)prefs_.GetFloat("b");
    (void)prefs_.GetString("c");
    (void)prefs_.HasKey("c");
    EXPECT_EQ(prefs_.Revision(), seen.back()) << "a read moved the revision";
  }
  eng::test::ScopedTempDir otherDir;
  Prefs other(otherDir.Path());
  seen.push_back(other.Revision());
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end())
      << "a revision came twice: " << testing::PrintToString(seen);
}
