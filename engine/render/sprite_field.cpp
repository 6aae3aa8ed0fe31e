// The content value of a sprite, kept apart from sprite loading so code that only draws does
// not need the content loader.
#include "engine/content/fields.h"
#include "engine/render/sprite.h"

namespace eng {

std::optional<Setter<SpriteRef>> FieldCodec<SpriteRef>::Parse(const Json& j, ParseContext& ctx) {
  if (j.is_null()) return ConstantSetter(SpriteRef{});
  if (!j.is_string()) {
    ctx.Error("expected a sprite path like \"art/ball.svg\" or null, got " + DescribeJson(j));
    return std::nullopt;
  }
  const std::string relative = j.get<std::string>();
  if (!IsContentPath(relative)) {
    ctx.Error("expected a sprite path inside the content folder like \"art/ball.svg\", got " +
              DescribeJson(j));
    return std::nullopt;
  }
  if (!ResolvesInsideRoot(ctx.ContentRoot(), relative)) {
    ctx.Error("cannot use sprite \"" + relative + "\": " + kLeavesContentRoot);
    return std::nullopt;
  }
  Result<SpriteRef> sprite = LoadSprite(ctx.ContentRoot() / relative);
  if (!sprite) {
    ctx.Error("cannot use sprite \"" + relative + "\": " + sprite.Error().Message());
    return std::nullopt;
  }
  return ConstantSetter(std::move(*sprite));
}

}  // namespace eng
