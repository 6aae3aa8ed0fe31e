// WorldText: a line of text drawn in the world, centred on its object (the numbers on blocks).
//
// Content settings: "text", "height" (the font's em size in world units, 0.4), "maxWidth" (the
// widest the line may be drawn, outline included, in world units at the object's scale; a wider
// line is drawn smaller; 0 for no limit), "color", "outlineColor", "outlineWidth" (stroke in
// screen pixels, 0 for none), "sortingOrder".
// Glyphs are rasterised once per pixel size into a shared atlas, so changing the text costs no
// texture upload unless it brings a glyph not seen at that size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

namespace render_detail {
struct TextLayout;
}  // namespace render_detail

class WorldText : public Component {
 public:
  WorldText();
  ~WorldText() override;

  static void Describe(Fields<WorldText>& f);
  // Reused by later clones of its template once destroyed (see eng::ResetToNew).
  void ResetForReuse() { eng::ResetToNew(*this); }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float Height() const { return height_; }
  void SetHeight(float worldUnits) { height_ = worldUnits; }
  float MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(float worldUnits) { maxWidth_ = worldUnits; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  Color OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color color) { outlineColor_ = color; }
  float OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float pixels) { outlineWidth_ = pixels; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // How many times its size the line is drawn now (1 by default): a pop scales the laid-out
  // glyphs instead of laying the line out again at every size it passes.
  float DrawScale() const { return drawScale_; }
  void SetDrawScale(float scale) { drawScale_ = scale; }

  std::uint64_t CreationOrder() const { return creationOrder_; }

  // Joins and leaves the scene's list of what draws.
  void OnEnabled() override;
  void OnDisabled() override;

  // The renderer's own record of how it last laid this text out, so that a text whose words
  // and drawn size stay the same is not laid out again every frame.
  struct LaidOut {
    std::uint64_t atlasGeneration = 0;  // the glyph atlas's when laid out; 0: never
    std::string text;
    float wanted = 0.0f;   // em size asked for, in pixels
    float limit = 0.0f;    // widest drawn width allowed, in pixels (0: none)
    float squeeze = 0.0f;  // horizontal over vertical scale
    int outline = 0;
    const render_detail::TextLayout* layout = nullptr;
    int fontPixels = 0;
    float drawnSize = 0.0f;  // the em size drawn, after the width limit
  };
  LaidOut& LastLayout() const { return laidOut_; }

 private:
  std::string text_;
  float height_ = 0.4f;
  float maxWidth_ = 0.0f;
  Color color_;
  Color outlineColor_{0, 0, 0, 255};
  float outlineWidth_ = 0.0f;
  int sortingOrder_ = 0;
  float drawScale_ = 1.0f;
  std::uint64_t creationOrder_;
  std::size_t drawSlot_ = static_cast<std::size_t>(-1);  // index in the scene's draw list
  mutable LaidOut laidOut_;
};

}  // namespace eng
