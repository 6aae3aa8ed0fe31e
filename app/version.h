#pragma once

namespace skyvolley {
inline constexpr const char* kVersion = SKYVOLLEY_VERSION;
}
