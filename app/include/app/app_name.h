// The names the app goes by on the desktop: the window's title and the folder of its data.
#pragma once

namespace skyvolley {

inline constexpr const char* kWindowTitle = "Skyvolley";
// Under $XDG_DATA_HOME (or ~/.local/share): where the preference store and screenshots go.
inline constexpr const char* kDataFolderName = "skyvolley";

}  // namespace skyvolley
