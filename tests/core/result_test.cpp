#include "engine/core/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace eng {
namespace {

Result<int> Half(int n) {
  if (n % 2 != 0) return Error{"--count", "expected an even number, got " + std::to_string(n)};
  return n / 2;
}

TEST(Result, HoldsTheValueOrTheError) {
  const Result<int> half = Half(8);
  ASSERT_TRUE(half);
  EXPECT_EQ(*half, 4);

  const Result<int> odd = Half(7);
  ASSERT_FALSE(odd);
  EXPECT_EQ(odd.Error().where, "--count");
  EXPECT_EQ(odd.Error().what, "expected an even number, got 7");
  EXPECT_EQ(odd.Error().kind, ErrorKind::kFailed);
}

TEST(Result, AValueMayBeMovedOut) {
  Result<std::unique_ptr<int>> made = std::make_unique<int>(3);
  ASSERT_TRUE(made);
  EXPECT_EQ(**made, 3);
  std::unique_ptr<int> taken = std::move(*made);
  EXPECT_EQ(*taken, 3);
}

TEST(Result, VoidIsFineUnlessGivenAnError) {
  const Result<> fine;
  EXPECT_TRUE(fine);
  const Result<> busy = Error{"prefs.sqlite3", "database is locked", ErrorKind::kBusy};
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.Error().kind, ErrorKind::kBusy);
}

TEST(Error, MessageNamesThePlaceThenWhatWentWrong) {
  struct Case {
    Error error;
    const char* message;
  };
  const Case cases[] = {
      {{"content/scenes/game.json: /objects/12/_movementSpeed", "expected a number"},
       "content/scenes/game.json: /objects/12/_movementSpeed: expected a number"},
      {{"--seed", "expected a whole number"}, "--seed: expected a whole number"},
      {{"", "no display found; run with --headless"}, "no display found; run with --headless"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error.Message(), c.message);
  EXPECT_EQ(Messages({cases[0].error, cases[2].error}),
            (std::vector<std::string>{cases[0].message, cases[2].message}));
}

}  // namespace
}  // namespace eng
