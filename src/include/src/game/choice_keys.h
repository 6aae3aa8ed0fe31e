// The four choice keys of the store screens, read and written directly in the preference store.
// Each holds a 1-based item number; 1 when absent.
#pragma once

#include <string>

namespace Tovani::ChoiceKeys {

inline const std::string SelectedTheme = "SelectedTheme";
inline const std::string SelectedShooter = "SelectedShooter";
inline const std::string SelectedBall = "SelectedBall";
inline const std::string SelectedBottle = "SelectedBottle";
inline constexpr int kDefaultChoice = 1;
// The largest item number a store or bottle button may name (a panel has fewer items still: a
// larger number is cut to its last).
inline constexpr int kMostChoices = 100;

}  // namespace Tovani::ChoiceKeys
