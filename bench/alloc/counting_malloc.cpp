// Counts the heap allocations this process's main thread makes, by standing in for the C
// library's allocator (operator new goes through malloc, so C++ allocations count too).
// Sanitizer builds keep their own allocator and count nothing.
#include "bench/alloc/counting_malloc.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define SKYVOLLEY_COUNTING_MALLOC 0
#else
#define SKYVOLLEY_COUNTING_MALLOC 1
#endif

namespace bench {
namespace {
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> count{0};
// Each thread has its own copy, false until that thread calls CountOnThisThread(), so allocations
// elsewhere leave Note() at its first test.
thread_local bool onCountedThread = false;
bool tracing = false;

#if SKYVOLLEY_COUNTING_MALLOC
// Set while a stack is being written: an allocation made by the tracing itself comes back into
// Note(), where it is still counted but starts no second trace.
thread_local bool inTrace = false;

void Note() {
  if (!onCountedThread || !counting.load(std::memory_order_relaxed)) return;
  count.fetch_add(1, std::memory_order_relaxed);
  if (tracing && !inTrace) {
    inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kMark[] = "--- allocation\n";
    (void)!write(2, kMark, sizeof kMark - 1);
    // Writes straight to descriptor 2; backtrace_symbols() would return its strings in a block
    // from malloc.
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
  }
}
#endif
}  // namespace

bool AllocationsCounted() {
  return SKYVOLLEY_COUNTING_MALLOC != 0;
}
void CountOnThisThread() {
  onCountedThread = true;
  // Only the variable's presence matters: an empty value turns tracing on too.
  tracing = std::getenv("SKYVOLLEY_ALLOC_TRACE") != nullptr;
  if (tracing) {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside a counted allocation
  }
}
void StartCounting() {
  // The count is not reset, so a caller measures a stretch by difference: 40 before and 43 after
  // means 3 allocations.
  counting = true;
}
void StopCounting() {
  counting = false;
}
void TraceMark(const char* what, long number) {
  if (tracing) std::fprintf(stderr, "=== %s %ld\n", what, number);
}
std::uint64_t Allocations() {
  return count.load();
}

}  // namespace bench

#if SKYVOLLEY_COUNTING_MALLOC
extern "C" {
// glibc's own entry points; calling plain malloc in the functions below would recurse.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
  bench::Note();
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  bench::Note();
  return __libc_calloc(n, size);
}
// Counts one per call, even if the block grows in place.
void* realloc(void* p, std::size_t size) {
  bench::Note();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  bench::Note();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  bench::Note();
  return __libc_memalign(alignment, size);
}
// Reports failure by its return value and then leaves *out untouched.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  bench::Note();
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return 12;  // ENOMEM
  *out = p;
  return 0;
}
// Releases are not counted.
void free(void* p) {
  __libc_free(p);
}
}
#endif
