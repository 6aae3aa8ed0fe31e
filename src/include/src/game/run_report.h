// RunReport: how the last run stands, for the exit summary of the app and the balance tools.
//
// The app registers one as an engine service; the game controller of each scene load updates it
// when the run starts ("running"), as it scores, and when it ends ("ended"); the generator counts
// the rows it lays during the climb and the cannon the power-ups it picks up. A reloaded scene
// leaves it as the finished run left it until Play of the next run.
#pragma once

#include <string>

namespace Tovani {

struct RunReport {
  std::string state = "menu";  // "menu", "running" or "ended"
  int score = 0;
  double startedAt = 0.0;  // engine time of the run's start and end, in seconds
  double endedAt = 0.0;
  int rows = 0;     // rows laid while climbing (the opening wall not counted)
  int pickups = 0;  // power-ups the cannon picked up
};

}  // namespace Tovani
