// Creation order of drawable components, the tie-break between equal sorting orders.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <cstdint>

namespace eng::render_detail {

// A number larger than every one handed out before (any thread).
std::uint64_t NextCreationOrder();

}  // namespace eng::render_detail
