// The seeded uniform random source. The same seed gives the same sequence on every machine.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // An integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // A real number in [min, max], both ends included.
  float Range(float min, float max);
  // A real number in [0, 1].
  float Value();

 private:
  std::mt19937_64 engine_;
};

}  // namespace eng
