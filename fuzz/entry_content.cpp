// libFuzzer entry point of the content target (fuzz/targets/fuzz_targets.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/targets/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skyvolley::fuzz::ContentText(data, size);
  return 0;
}
