// Locales compiled into a scratch folder with localedef, found through LOCPATH like installed
// ones, for tests of what the user's locale changes.
#pragma once

#include <filesystem>

namespace eng::test {

// Compiles the locale source `source` (de_DE, ps_AF, ...) as UTF-8 into dir/name; false when
// localedef or the source is not available here.
bool CompileLocale(const std::filesystem::path& dir, const char* source, const char* name);

}  // namespace eng::test
