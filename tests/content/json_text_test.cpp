// Reading a file's text: the whole of it whatever the file measured, never past the limit.
#include "engine/content/json_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/scoped_temp_dir.h"

namespace eng {
namespace {

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReadTextFile, ReadsTheWholeTextWhateverTheFileMeasured) {
  test::ScopedTempDir dir;
  const std::filesystem::path empty = dir.Path() / "empty.json";
  std::ofstream(empty).flush();
  const std::filesystem::path small = dir.Path() / "small.json";
  std::ofstream(small, std::ios::binary) << "{\"a\": [1, 2]}\n";
  // Exactly at the limit: read, not refused.
  const std::filesystem::path full = dir.Path() / "full.json";
  std::ofstream(full) << "[";
  std::filesystem::resize_file(full, kMaxJsonFileBytes);
  const std::vector<std::pair<std::filesystem::path, std::size_t>> cases = {
      {empty, 0},
      {small, 14},
      {full, kMaxJsonFileBytes},
  };
  for (const auto& [file, size] : cases) {
    const Result<std::string> text = ReadTextFile(file, file.string());
    ASSERT_TRUE(text) << text.Error().Message();
    EXPECT_EQ(text->size(), size) << file;
    EXPECT_EQ(*text, Slurp(file)) << file;
  }
  // A file that measures 0 but holds text, as files under /proc do.
  ASSERT_EQ(std::filesystem::file_size("/proc/self/status"), 0u);
  const Result<std::string> status = ReadTextFile("/proc/self/status", "status");
  ASSERT_TRUE(status);
  EXPECT_NE(status->find("VmRSS:"), std::string::npos);
}

}  // namespace
}  // namespace eng
