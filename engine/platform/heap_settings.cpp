#include "engine/platform/heap_settings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void KeepLargeBlocksInHeap() {
#if defined(__GLIBC__)
  constexpr int kLargestHeapBlock = 16 * 1024 * 1024;
  // Setting either one also stops glibc moving them by itself (mallopt(3)).
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapBlock);
#endif
}

}  // namespace eng
