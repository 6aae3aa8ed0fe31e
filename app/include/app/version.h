#pragma once

namespace skyvolley {
inline constexpr const char* kVersion = SKYVOLLEY_VERSION;
// The name of the desktop entry and of the installed icon; the window's class.
inline constexpr const char* kAppId = SKYVOLLEY_APP_ID;
}  // namespace skyvolley
