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

// Carries out the commands the frame's input queued. Back quits from the menu, pauses a run and
// replays after game over; Pause pauses or resumes a run; F12 goes to `screenshots`. False when
// the player asked to leave.
bool RunCommands(GameHost& host, eng::Display& display, ScreenshotKey& screenshots);

// A run has started and not ended.
bool RunGoing(GameHost& host);
// Pauses the run behind the pause overlay (focus lost, window minimised); false when no run is
// going on or the scene has no pause menu.
bool PauseRun(GameHost& host);
// Follows what the window went through: a run pauses when the window loses focus or is
// minimised (and stays paused when it comes back), and the sound is muted while the player is
// elsewhere or the run is paused.
void FollowWindow(GameHost& host, const eng::WindowState& window);

}  // namespace skyvolley
