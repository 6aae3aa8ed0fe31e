#include "engine/render/internal/draw_order.h"

#include <atomic>

namespace eng::render_detail {

std::uint64_t NextCreationOrder() {
  static std::atomic<std::uint64_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace eng::render_detail
