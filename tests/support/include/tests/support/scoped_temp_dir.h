// ScopedTempDir: a fresh folder under the system's temp dir, removed with everything in it when
// the test ends.
#pragma once

#include <filesystem>
#include <string_view>

namespace eng::test {

class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes `text` to the file at `relative` (folders made as needed); returns its full path.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace eng::test
