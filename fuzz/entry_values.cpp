// libFuzzer entry point of the stored-values target (fuzz/targets/fuzz_targets.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/targets/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skyvolley::fuzz::StoredValues(data, size);
  return 0;
}
