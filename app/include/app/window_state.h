// The window's size, position and full-screen state, kept in the preference store between runs.
//
// Keys: "window.width", "window.height", "window.x", "window.y" (ints, the last windowed size and
// position) and "window.fullscreen" (int, 1 when the game was left in full screen).
#pragma once

#include "engine/platform/window_placement.h"

namespace eng {
class Prefs;
}

namespace skyvolley {

// What the store kept; nothing kept gives a StoredWindow of size 0 (the first window).
eng::StoredWindow ReadWindowState(const eng::Prefs& prefs);
// Keeps the window for the next start (a size of 0 keeps the size stored before).
void WriteWindowState(eng::Prefs& prefs, const eng::StoredWindow& window);

}  // namespace skyvolley
