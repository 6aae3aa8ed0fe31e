// Creation order of drawable components, the tie-break between equal sorting orders.
#pragma once

#include <cstdint>

namespace eng::render_detail {

// A number larger than every one handed out before (any thread).
std::uint64_t NextCreationOrder();

}  // namespace eng::render_detail
