#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/content/fields.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"

namespace eng {

void Label::Describe(Fields<Label>& f) {
  f("text", &Label::text_);
  f("fontSize", &Label::fontSize_);
  f("color", &Label::color_);
  f.Enum("alignment", &Label::alignment_,
         {{"Left", TextAlignment::Left},
          {"Center", TextAlignment::Center},
          {"Right", TextAlignment::Right}});
  f("outlineColor", &Label::outlineColor_);
  f("outlineWidth", &Label::outlineWidth_);
}

Label::Label() = default;
Label::~Label() = default;

int Label::PixelHeight(float canvasScale) const {
  return std::max(1, static_cast<int>(std::lround(fontSize_ * canvasScale)));
}

const TextLine& Label::Rendered(Renderer& renderer, float canvasScale) {
  const int height = PixelHeight(canvasScale);
  // A visible outline stays visible on a small screen.
  const int outline =
      outlineWidth_ > 0
          ? std::max(1,
                     static_cast<int>(std::lround(static_cast<float>(outlineWidth_) * canvasScale)))
          : 0;
  if (image_ == nullptr || imageRenderer_ != &renderer || imageText_ != text_ ||
      imageHeight_ != height || imageOutline_ != outline) {
    image_ = renderer.LayoutText(text_, height, outlineColor_, outline);
    imageRenderer_ = &renderer;
    imageText_ = text_;
    imageHeight_ = height;
    imageOutline_ = outline;
    ++renderCount_;
  }
  return *image_;
}

}  // namespace eng
