// Where a frame of quads can differ from the last: what the kept field draws again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/internal/kept_frame.h"

namespace eng::test {
namespace {

using render_detail::BatchQuad;
using render_detail::ChangedArea;

// Two textures to tell apart; only their addresses are compared.
char pages[2];
SDL_Texture* const kPageA = reinterpret_cast<SDL_Texture*>(&pages[0]);
SDL_Texture* const kPageB = reinterpret_cast<SDL_Texture*>(&pages[1]);

BatchQuad Quad(const SDL_FRect& r, SDL_Color tint = {255, 255, 255, 255},
               SDL_Texture* page = kPageA) {
  const SDL_FPoint corners[4] = {
      {r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  BatchQuad q{page, {}, r, {}};
  for (int i = 0; i < 4; ++i) q.vertices[i] = SDL_Vertex{corners[i], tint, uv[i]};
  return q;
}

struct Case {
  std::string name;
  std::vector<BatchQuad> before;
  std::vector<BatchQuad> now;
  SDL_Rect expected;  // w 0: nothing to draw again
};

TEST(ChangedArea, CoversEveryPixelAChangedQuadTouchedOrTouchesAndNoMore) {
  const SDL_FRect sky{0, 0, 200, 400};
  const SDL_FRect hint{40, 100, 20, 20};
  const SDL_FRect button{100, 300, 50, 20};
  const SDL_FRect title{60, 200, 30, 10};
  const std::vector<Case> cases{
      {"the same frame", {Quad(sky), Quad(hint)}, {Quad(sky), Quad(hint)}, {0, 0, 0, 0}},
      {"nothing at all", {}, {}, {0, 0, 0, 0}},
      // Old and new place, each a pixel wider on every side.
      {"a quad moved",
       {Quad(sky), Quad(hint), Quad(button)},
       {Quad(sky), Quad({50, 104, 20, 20}), Quad(button)},
       {39, 99, 32, 26}},
      {"a quad retinted",
       {Quad(sky), Quad(hint), Quad(button)},
       {Quad(sky), Quad(hint, {255, 255, 255, 128}), Quad(button)},
       {39, 99, 22, 22}},
      {"a quad on another page",
       {Quad(sky), Quad(hint)},
       {Quad(sky), Quad(hint, {255, 255, 255, 255}, kPageB)},
       {39, 99, 22, 22}},
      {"a quad added on top", {Quad(sky)}, {Quad(sky), Quad(hint)}, {39, 99, 22, 22}},
      {"a quad taken away",
       {Quad(sky), Quad(hint), Quad(button)},
       {Quad(sky), Quad(button)},
       {39, 99, 22, 22}},
      // Everything between the first and the last change is drawn again: quads between them
      // may have changed places in the order.
      {"two changes apart",
       {Quad(sky), Quad(hint), Quad(title), Quad(button)},
       {Quad(sky), Quad({41, 100, 20, 20}), Quad(title), Quad({100, 301, 50, 20})},
       {39, 99, 112, 223}},
      // Edges on half pixels touch the pixels on both sides of them.
      {"edges on half pixels", {Quad(sky)}, {Quad(sky), Quad({10.5f, 20.5f, 5, 5})}, {9, 19, 8, 8}},
      {"a change in the whole field",
       {Quad(sky)},
       {Quad(sky, {0, 0, 255, 255})},
       {-1, -1, 202, 402}},
  };
  for (const Case& c : cases) {
    const SDL_Rect got = ChangedArea(c.before, c.now);
    if (c.expected.w == 0) {
      EXPECT_TRUE(got.w <= 0 || got.h <= 0) << c.name;
      continue;
    }
    EXPECT_EQ(got.x, c.expected.x) << c.name;
    EXPECT_EQ(got.y, c.expected.y) << c.name;
    EXPECT_EQ(got.w, c.expected.w) << c.name;
    EXPECT_EQ(got.h, c.expected.h) << c.name;
  }
}

}  // namespace
}  // namespace eng::test
