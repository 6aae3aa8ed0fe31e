// What the app's frame loop asks of the system outside the window: a fine clock, sleeping,
// waiting for the window system, and where the program lies.
//
//   const std::uint64_t start = eng::ClockNow();
//   ...
//   const double seconds = eng::SecondsBetween(start, eng::ClockNow());
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace eng {

// A reading of the system's high-resolution counter; only differences between readings mean
// anything.
std::uint64_t ClockNow();
// The seconds from one reading to a later one.
double SecondsBetween(std::uint64_t from, std::uint64_t to);
// Milliseconds since the window system started (a seed that differs from run to run).
std::uint64_t MillisecondsSinceStart();
// Sleeps for that long.
void SleepMilliseconds(std::uint32_t milliseconds);
// Returns when the window system has an event, or after that long.
void WaitForWindowEvent(int milliseconds);
// The folder the running program lies in, if the system can tell.
std::optional<std::filesystem::path> ProgramFolder();

}  // namespace eng
