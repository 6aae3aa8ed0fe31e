// Every input a fuzz target was ever seen to fail on, and every seed it starts from, replayed on
// the target's body in the ordinary test run (under the debug preset's sanitizers): each must be
// handled and return. A new failure found by scripts/fuzz lands in fuzz/regressions/<target>/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

using Body = void (*)(const std::uint8_t*, std::size_t);

struct Target {
  const char* name;
  Body body;
};

std::vector<fs::path> KeptInputs(const std::string& target) {
  std::vector<fs::path> files;
  for (const char* folder : {"regressions", "seeds"}) {
    const fs::path dir = fs::path(SKYVOLLEY_SOURCE_DIR) / "fuzz" / folder / target;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      if (entry.is_regular_file() && entry.path().filename() != ".keep") {
        files.push_back(entry.path());
      }
    }
  }
  return files;
}

class FuzzRegression : public testing::TestWithParam<Target> {};

TEST_P(FuzzRegression, EveryKeptInputIsHandled) {
  const std::vector<fs::path> files = KeptInputs(GetParam().name);
  ASSERT_FALSE(files.empty()) << "no kept inputs for " << GetParam().name;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NO_THROW(
        GetParam().body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression,
                         testing::Values(Target{"content", skyvolley::fuzz::ContentText},
                                         Target{"script", skyvolley::fuzz::ScriptText},
                                         Target{"store", skyvolley::fuzz::StoreFile},
                                         Target{"svg", skyvolley::fuzz::SvgText},
                                         Target{"values", skyvolley::fuzz::StoredValues}),
                         [](const testing::TestParamInfo<Target>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
