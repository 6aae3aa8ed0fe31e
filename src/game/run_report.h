// RunReport: how the last run stands, for the exit summary of the app.
//
// The app registers one as an engine service; the game controller of each scene load updates it
// when the run starts ("running"), as it scores, and when it ends ("ended"). A reloaded scene
// leaves it as the finished run left it until Play of the next run.
#pragma once

#include <string>

namespace Tovani {

struct RunReport {
  std::string state = "menu";  // "menu", "running" or "ended"
  int score = 0;
};

}  // namespace Tovani
