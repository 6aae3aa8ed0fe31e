// How the autoplay bot plays. `Crash` is the --autoplay bot: it plays well for a seeded while and
// then steers into a block, so that every run ends. The others never crash on purpose; the
// balance simulator compares them:
//   idle     taps Play and never touches the pad
//   wander   steers toward a seeded random place, a new one every second or so
//   greedy   chases the nearest power-up ahead, whatever lies in the way
//   skilled  reads the rows ahead, keeps to a way it can shoot through, takes safe power-ups
// and three that play like people (human_model.h): they choose as the skilled bot does, but see
// the level 150 to 300 ms late and aim a little off:
//   human    drags with a finger
//   dragger  plays as the human does, but through the opening (its first 8 s) its finger never
//            rests: it keeps dragging from side to side about its aim, as a new player invited
//            by the menu's hand does
//   keys     steers only by the keys (the steering axis), with taps and holds
// Header only, so that the command line can name them without linking the game.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace Tovani {

enum class BotStrategy { Crash, Idle, Wander, Greedy, Skilled, Human, Dragger, Keys };

// The strategies one may name, with their names (Crash is --autoplay's and has none).
inline constexpr std::array<std::pair<std::string_view, BotStrategy>, 7> kBotStrategies{{
    {"idle", BotStrategy::Idle},
    {"wander", BotStrategy::Wander},
    {"greedy", BotStrategy::Greedy},
    {"skilled", BotStrategy::Skilled},
    {"human", BotStrategy::Human},
    {"dragger", BotStrategy::Dragger},
    {"keys", BotStrategy::Keys},
}};

// The strategies that play like people.
constexpr bool IsHumanModel(BotStrategy strategy) {
  return strategy == BotStrategy::Human || strategy == BotStrategy::Dragger ||
         strategy == BotStrategy::Keys;
}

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
