// The JSON line a headless run prints at exit, and how long the last run was played.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tovani {
struct RunReport;
}

namespace skyvolley {

// Seconds of play of the last run at engine time `now`: 0 before Play, up to its end once over.
double PlaySeconds(const Tovani::RunReport& report, double now);

// True when a run still going has been played for `limit` seconds or more.
bool PastLimit(const Tovani::RunReport& report, double now, std::optional<double> limit);

// How the last run stopped: "block" (the cannon touched one), "limit" (stopped after
// --max-seconds), "frames" (still going when --frames ran out) or "none" (never started).
std::string_view EndCause(const Tovani::RunReport& report, double now, std::optional<double> limit);

struct SummaryInputs {
  std::uint64_t frames = 0;
  double now = 0.0;                // engine time at exit
  std::optional<double> limit;     // --max-seconds
  std::optional<std::string> bot;  // the bot's strategy, when one played
};

// {"frames":N,"state":"menu|running|ended","score":S,"cash":C,"record":R,"seconds":T,
//  "rows":W,"pickups":P,"end":"block|limit|frames|none"[,"bot":"..."]}: the last run's state,
// score, length and end, and the cash and record in the preference store now.
std::string SummaryLine(const SummaryInputs& inputs, const Tovani::RunReport& report);

}  // namespace skyvolley
