// Decoding the UTF-8 of texts before their glyphs are looked up.
#include <gtest/gtest.h>

#include "engine/render/internal/glyph_atlas.h"

namespace eng::test {
namespace {

TEST(TextDecoding, Utf8BecomesCodePointsAndBadBytesBecomeReplacements) {
  struct Case {
    std::string text;
    std::u32string codePoints;
  };
  for (const Case& c : {Case{"120", U"120"}, Case{"", U""}, Case{"x\xC3\xA9", U"x\u00E9"},
                        Case{"\xE2\x82\xAC", U"\u20AC"}, Case{"\xF0\x9F\x8E\xAF", U"\U0001F3AF"},
                        Case{"\xFF"
                             "1",
                             U"\uFFFD1"},
                        Case{"a\xC3", U"a\uFFFD"},
                        Case{"\xE2\x82"
                             "7",
                             U"\uFFFD\uFFFD7"}}) {
    EXPECT_EQ(render_detail::DecodeUtf8(c.text), c.codePoints);
  }
}

}  // namespace
}  // namespace eng::test
