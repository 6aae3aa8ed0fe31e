#include "tests/support/compiled_locale.h"

#include <cstdlib>
#include <string>

namespace eng::test {

bool CompileLocale(const std::filesystem::path& dir, const char* source, const char* name) {
  const std::string command = std::string("localedef -i ") + source + " -f UTF-8 '" +
                              (dir / name).string() + "' >/dev/null 2>&1";
  // localedef warns (exit 1) about some sources yet writes the locale.
  const int status = std::system(command.c_str());
  std::error_code ec;
  return status != -1 && std::filesystem::exists(dir / name, ec);
}

}  // namespace eng::test
