#include "app/event_log.h"

#include <gtest/gtest.h>

namespace skyvolley {
namespace {

TEST(EventLog, LinesStartWithFrameAndEventThenTheFieldsInOrder) {
  EXPECT_EQ(EventLog::Format(12, "run_start", {}), R"({"frame":12,"event":"run_start"})");
  EXPECT_EQ(
      EventLog::Format(
          900, "run_end",
          {{"score", std::int64_t{57}}, {"cash", std::int64_t{60}}, {"record", std::int64_t{57}}}),
      R"({"frame":900,"event":"run_end","score":57,"cash":60,"record":57})");
  EXPECT_EQ(EventLog::Format(3, "pickup", {{"type", std::string("SPEED")}}),
            R"({"frame":3,"event":"pickup","type":"SPEED"})");
}

}  // namespace
}  // namespace skyvolley
