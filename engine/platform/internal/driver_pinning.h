// Keeps the graphics drivers SDL loaded resident for the rest of the process.
#pragma once

namespace eng::platform_detail {

// In sanitizer builds, marks every shared library loaded so far as never to be unloaded. SDL
// unloads the GL/EGL drivers whenever video shuts down; their process-wide allocations then
// lose the globals that pointed at them and LeakSanitizer reports them as our leaks. Elsewhere
// this does nothing.
void PinLoadedLibraries();

}  // namespace eng::platform_detail
