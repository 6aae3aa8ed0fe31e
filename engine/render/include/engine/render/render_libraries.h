// The libraries the renderer draws pictures and text with (SDL_image, SDL_ttf) are loaded on
// first use rather than linked, so a program starts without mapping them and the twenty-odd
// libraries they pull in. A program that will draw asks for them early, and they load on a worker
// while its renderer starts:
//
//   display.Open(options);          // first: the video system's start may fork a helper
//   eng::PreloadRenderLibraries();
//   eng::Renderer renderer(display.Renderer());
#pragma once

namespace eng {

// Starts loading both on a worker, once a process; their first user waits for what is not loaded
// yet. Not before the display is open: starting the video system may fork a helper (D-Bus
// autolaunch), and a fork while a worker holds the dynamic loader's lock (dlopen holds it) can
// leave the child deadlocked before it execs, and the parent waiting on it. Nothing to do in the
// web build, which links them.
void PreloadRenderLibraries();

}  // namespace eng
