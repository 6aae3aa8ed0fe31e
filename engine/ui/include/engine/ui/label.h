// Label: one line of text in its object's rect, vertically centred.
//
// Content settings: "text", "fontSize" (canvas units), "color", "alignment" (Left, Center or
// Right), "outlineColor", "outlineWidth" (canvas units, 0 for none).
//
// The text is laid out from the renderer's glyph atlas at fontSize times the canvas scale, and
// again only when the text or that pixel size changes; a scaling animation only scales the line
// it has.
#pragma once

#include <memory>
#include <string>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Renderer;
class TextLine;

enum class TextAlignment { Left, Center, Right };

class Label : public Component {
 public:
  Label();
  ~Label() override;

  static void Describe(Fields<Label>& f);

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float canvasUnits) { fontSize_ = canvasUnits; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  Color OutlineColor() const { return outlineColor_; }
  int OutlineWidth() const { return outlineWidth_; }
  // A stroke of `width` canvas units around the text (0 for none).
  void SetOutline(Color color, int width) {
    outlineColor_ = color;
    outlineWidth_ = width;
  }

  // The font's em size in pixels on a canvas of that scale (at least 1).
  int PixelHeight(float canvasScale) const;
  // The text laid out for a canvas of that scale, kept from the last call unless the text, the
  // pixel size or the renderer changed.
  const TextLine& Rendered(Renderer& renderer, float canvasScale);
  // How many times the text was laid out.
  int RenderCount() const { return renderCount_; }

 private:
  std::string text_;
  float fontSize_ = 60.0f;
  Color color_;
  TextAlignment alignment_ = TextAlignment::Center;
  Color outlineColor_{0, 0, 0, 255};
  int outlineWidth_ = 0;

  std::shared_ptr<const TextLine> image_;
  const Renderer* imageRenderer_ = nullptr;
  std::string imageText_;
  int imageHeight_ = 0;
  int imageOutline_ = 0;
  int renderCount_ = 0;
};

}  // namespace eng
