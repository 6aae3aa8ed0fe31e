// The JSON line a headless run prints at exit.
#pragma once

#include <cstdint>
#include <string>

namespace Tovani {
struct RunReport;
}

namespace skyvolley {

// {"frames":N,"state":"menu|running|ended","score":S,"cash":C,"record":R}: the last run's state
// and score, and the cash and record in the preference store now.
std::string SummaryLine(std::uint64_t frames, const Tovani::RunReport& report);

}  // namespace skyvolley
