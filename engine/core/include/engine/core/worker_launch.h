// How the engine starts work that may run beside the frame (scene preparation, picture
// rasterising, the font lookup): on a thread of its own where there are threads; in the web
// build, whose page has none, on the main thread when its result is first asked for. Either way
// the result lands in the same frame, so a run replays the same.
//
//   auto pending = std::async(eng::kWorkerLaunch, [] { return Prepare(); });
#pragma once

#include <future>

namespace eng {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kWorkerLaunch = std::launch::deferred;
#else
inline constexpr std::launch kWorkerLaunch = std::launch::async;
#endif

}  // namespace eng
