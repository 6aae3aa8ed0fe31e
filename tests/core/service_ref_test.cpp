// A kept service stays usable while its owner keeps it registered, and turns into nullptr (not a
// dangling pointer) once the owner withdraws or replaces it.
#include "engine/core/service_ref.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

struct Clock {
  int ticks = 0;
};

TEST(ServiceRef, GivesTheServiceWhileItsOwnerKeepsItRegistered) {
  Engine engine;
  Clock clock;
  engine.SetService(&clock);
  const ServiceRef<Clock> kept(engine);
  EXPECT_EQ(kept.Get(), &clock);
  engine.SetService<Clock>(nullptr);  // an owner that stops for a while...
  engine.SetService(&clock);          // ...and registers the same object again
  EXPECT_EQ(kept.Get(), &clock);
}

TEST(ServiceRef, GivesNothingOnceTheOwnerWithdrawsOrReplacesIt) {
  struct Case {
    const char* what;
    bool replace;
  };
  for (const Case c : {Case{"withdrawn", false}, Case{"replaced", true}}) {
    Engine engine;
    Clock first;
    Clock second;
    engine.SetService(&first);
    const ServiceRef<Clock> kept(engine);
    engine.SetService<Clock>(c.replace ? &second : nullptr);
    EXPECT_TRUE(kept.Found()) << c.what;
    EXPECT_EQ(kept.Get(), nullptr) << c.what;
    EXPECT_EQ(kept.Get(), nullptr) << c.what << ", asked again";
  }
}

TEST(ServiceRef, FoundNothingWhenNoneWasRegistered) {
  Engine engine;
  const ServiceRef<Clock> kept(engine);
  EXPECT_FALSE(kept.Found());
  EXPECT_EQ(kept.Get(), nullptr);
}

}  // namespace
}  // namespace eng::test
