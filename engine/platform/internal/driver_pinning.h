// Keeps the graphics drivers SDL loaded resident for the rest of the process.
#pragma once

#ifndef SKYVOLLEY_ENG_PLATFORM_INTERNALS  // defined for eng_platform's own sources only
#error "private to eng_platform: use the public headers of engine/platform"
#endif

namespace eng::platform_detail {

// In sanitizer builds, marks every shared library loaded so far as never to be unloaded. SDL
// unloads the GL/EGL drivers whenever video shuts down; their process-wide allocations then
// lose the globals that pointed at them and LeakSanitizer reports them as our leaks. Elsewhere
// this does nothing.
void PinLoadedLibraries();

}  // namespace eng::platform_detail
