// How the autoplay bot plays. `Crash` is the --autoplay bot: it plays well for a seeded while and
// then steers into a block, so that every run ends. The others never crash on purpose; the
// balance simulator compares them:
//   idle     taps Play and never touches the pad
//   wander   steers toward a seeded random place, a new one every second or so
//   greedy   chases the nearest power-up ahead, whatever lies in the way
//   skilled  reads the rows ahead, keeps to a way it can shoot through, takes safe power-ups
// Header only, so that the command line can name them without linking the game.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace Tovani {

enum class BotStrategy { Crash, Idle, Wander, Greedy, Skilled };

// The strategies one may name, with their names (Crash is --autoplay's and has none).
inline constexpr std::array<std::pair<std::string_view, BotStrategy>, 4> kBotStrategies{{
    {"idle", BotStrategy::Idle},
    {"wander", BotStrategy::Wander},
    {"greedy", BotStrategy::Greedy},
    {"skilled", BotStrategy::Skilled},
}};

constexpr std::optional<BotStrategy> ParseBotStrategy(std::string_view name) {
  for (const auto& [known, strategy] : kBotStrategies) {
    if (known == name) return strategy;
  }
  return std::nullopt;
}

constexpr std::string_view BotStrategyName(BotStrategy strategy) {
  for (const auto& [name, known] : kBotStrategies) {
    if (known == strategy) return name;
  }
  return "crash";
}

}  // namespace Tovani
