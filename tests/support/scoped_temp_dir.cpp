#include "tests/support/scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

namespace eng::test {

ScopedTempDir::ScopedTempDir() {
  std::random_device entropy;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("skyvolley-test-" + std::to_string(entropy()));
    if (std::filesystem::create_directory(path_)) return;  // false: the name was taken
  }
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScopedTempDir::Write(const std::filesystem::path& relative,
                                           std::string_view text) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  EXPECT_TRUE(out.good()) << "cannot write " << file;
  return file;
}

}  // namespace eng::test
