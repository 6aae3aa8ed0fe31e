#include "app/summary.h"

#include <nlohmann/json.hpp>

#include "src/game/data.h"
#include "src/game/run_report.h"

namespace skyvolley {

std::string SummaryLine(std::uint64_t frames, const Tovani::RunReport& report) {
  nlohmann::ordered_json line;
  line["frames"] = frames;
  line["state"] = report.state;
  line["score"] = report.score;
  line["cash"] = Tovani::Data::GetCash();
  line["record"] = Tovani::Data::GetRecord();
  return line.dump();
}

}  // namespace skyvolley
