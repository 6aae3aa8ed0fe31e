// The player's commands from the window that no open panel answered: back, pause, full screen,
// screenshot.
#pragma once

namespace eng {
class Display;
struct WindowState;
}  // namespace eng

namespace skyvolley {

class GameHost;
class ScreenshotKey;

// Carries out the commands the frame's input queued: Back and Pause go to the game (see
// Tovani::GameCommands), F11 switches full screen, F12 saves to `screenshots`. False when the
// player asked to leave: a Back the game had nothing to go back to.
bool RunCommands(GameHost& host, eng::Display& display, ScreenshotKey& screenshots);

// Follows what the window went through: a run pauses when the window loses focus or is
// minimised (and stays paused when it comes back), and the sound is muted while the player is
// elsewhere or the run is paused.
void FollowWindow(GameHost& host, const eng::WindowState& window);

}  // namespace skyvolley
