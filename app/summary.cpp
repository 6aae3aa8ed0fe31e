#include "app/summary.h"

#include <nlohmann/json.hpp>

#include "src/game/data.h"
#include "src/game/run_report.h"

namespace skyvolley {

double PlaySeconds(const Tovani::RunReport& report, double now) {
  if (report.state == "ended") return report.endedAt - report.startedAt;
  if (report.state == "running") return now - report.startedAt;
  return 0.0;
}

bool PastLimit(const Tovani::RunReport& report, double now, std::optional<double> limit) {
  return limit && report.state == "running" && PlaySeconds(report, now) >= *limit;
}

std::string_view EndCause(const Tovani::RunReport& report, double now,
                          std::optional<double> limit) {
  if (report.state == "ended") return "block";
  if (report.state != "running") return "none";
  return PastLimit(report, now, limit) ? "limit" : "frames";
}

std::string SummaryLine(const SummaryInputs& inputs, const Tovani::RunReport& report) {
  nlohmann::ordered_json line;
  line["frames"] = inputs.frames;
  line["state"] = report.state;
  line["score"] = report.score;
  line["cash"] = Tovani::Data::GetCash();
  line["record"] = Tovani::Data::GetRecord();
  line["seconds"] = PlaySeconds(report, inputs.now);
  line["rows"] = report.rows;
  line["pickups"] = report.pickups;
  line["end"] = EndCause(report, inputs.now, inputs.limit);
  if (inputs.bot) line["bot"] = *inputs.bot;
  return line.dump();
}

}  // namespace skyvolley
