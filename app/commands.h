// The player's commands from the window: back, full screen, screenshot.
#pragma once

namespace eng {
class Display;
}

namespace skyvolley {

class GameHost;
class ScreenshotKey;

// Carries out the commands the frame's input queued. False when the player asked to leave
// (Back outside a run; during a run the game's own back handling has it). F12 goes to
// `screenshots`.
bool RunCommands(GameHost& host, eng::Display& display, ScreenshotKey& screenshots);

}  // namespace skyvolley
