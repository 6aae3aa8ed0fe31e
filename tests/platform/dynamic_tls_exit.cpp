// Exits through the leak check with a dynamic TLS block that starts 16 bytes into a page, the case
// the sanitizer runtime misreads unless told not to guess (engine/platform/sanitizer_defaults.cpp).
// With --leak it also loses one block of its own, which the leak check must still report.
//
//   dynamic_tls_exit MODULE [--leak]

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kMisreadOffset = 16;
constexpr int kMaxBlocks = 512;

// Global, so every block stays reachable unless dropped on purpose.
void* kept[kMaxBlocks];

std::uintptr_t Address(const void* p) {
  return reinterpret_cast<std::uintptr_t>(p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s MODULE [--leak]\n", argv[0]);
    return 2;
  }
  void* module = dlopen(argv[1], RTLD_NOW);
  if (module == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 2;
  }
  using SlotFunction = long* (*)();
  const auto slot = reinterpret_cast<SlotFunction>(dlsym(module, "skyvolley_thread_slot"));
  if (slot == nullptr) {
    std::fprintf(stderr, "%s has no skyvolley_thread_slot\n", argv[1]);
    return 2;
  }

  // The TLS block is a malloc(16) like these; take blocks until the next one falls on the offset.
  int count = 0;
  kept[count++] = std::malloc(16);
  kept[count++] = std::malloc(16);
  const std::uintptr_t step = Address(kept[1]) - Address(kept[0]);
  while (count < kMaxBlocks && (Address(kept[count - 1]) + step) % kPage != kMisreadOffset) {
    kept[count++] = std::malloc(16);
  }
  const std::uintptr_t offset = Address(slot()) % kPage;
  if (offset != kMisreadOffset) {
    std::fprintf(stderr,
                 "the TLS block starts %zu bytes into its page, not %zu: no case to check\n",
                 static_cast<std::size_t>(offset), static_cast<std::size_t>(kMisreadOffset));
    return 3;
  }
  if (argc > 2 && std::string_view(argv[2]) == "--leak") kept[0] = nullptr;
  return 0;
}
