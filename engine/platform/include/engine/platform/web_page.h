// The web page around the game (web build only): its storage, its visibility, its end.
//
// The page script (web/page.js) mounts the browser's storage (IndexedDB) at the data folder
// before the game starts and writes the folder back when asked to here, and when the page is
// hidden or left.
#pragma once

#include <string>

namespace eng::web {

// Called after every frame: writes the data folder back to the browser's storage when a file in
// it changed since the last write (the store commits its transactions within a frame), and
// gives a returning page its focus back (see PauseWhenHidden).
void AfterFrame();
// A hidden page (another tab, the phone's home screen) is a window that lost its focus: a run
// pauses as it does on the desktop, and stays paused behind its overlay when the page returns.
// A hidden page draws no frames, so the focus comes back one frame after the loss has been
// seen, never in the same batch of events (which would let the run go on unpaused).
void PauseWhenHidden();
// Opens the address in a new tab that gets no handle on this page (noopener, noreferrer).
void OpenInNewTab(const std::string& url);
// Vibrates through the Web Vibration API where the browser has one (phones); else nothing.
void Vibrate(int milliseconds);
// Tells the page how long the game's own work of one frame took (the web test's figure).
void ReportFrameTime(double milliseconds);
// Tells the page that the first frame is about to run (the loading bar goes).
void ReportStarted();
// Tells the page that the program ended with this exit status (the web test waits for it).
void ReportExit(int status);

}  // namespace eng::web
