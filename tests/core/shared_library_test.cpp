// Libraries opened at run time: their functions by name, and an error naming the library and
// what it lacks when it or a function is missing.
#include "engine/core/shared_library.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace eng {
namespace {

#ifndef __EMSCRIPTEN__  // the web build links its libraries: it has none to open
TEST(SharedLibrary, TakesFunctionsByNameOrNamesTheFirstThingMissing) {
  struct Function {
    const char* name;
    bool found;
  };
  struct Case {
    const char* file;
    std::vector<Function> functions;
    std::string error;  // the message's start; empty when it loads
  };
  const Case cases[] = {
      {"libc.so.6", {{"strlen", true}, {"memcmp", true}}, ""},
      {"libskyvolley-none.so.0", {{"strlen", false}}, "libskyvolley-none.so.0: cannot load: "},
      {"libc.so.6",
       {{"strlen", true},
        {"skyvolley_none_a", false},
        {"memcmp", true},
        {"skyvolley_none_b", false}},
       "libc.so.6: has no skyvolley_none_a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SharedLibrary library(c.file);
    std::vector<std::size_t (*)(const char*)> taken(c.functions.size());  // strlen's type
    for (std::size_t i = 0; i < taken.size(); ++i) library.Take(taken[i], c.functions[i].name);
    for (std::size_t i = 0; i < taken.size(); ++i) {
      EXPECT_EQ(taken[i] != nullptr, c.functions[i].found) << c.functions[i].name;
    }
    const Result<> loaded = library.Loaded();
    if (c.error.empty()) {
      ASSERT_TRUE(loaded) << loaded.Error().Message();
      EXPECT_EQ(taken[0]("four"), 4u);  // the library's own function
    } else {
      ASSERT_FALSE(loaded);
      EXPECT_EQ(loaded.Error().Message().substr(0, c.error.size()), c.error)
          << loaded.Error().Message();
    }
  }
}
#endif

}  // namespace
}  // namespace eng
