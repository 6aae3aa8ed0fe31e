// Sprites: pictures from content/art (SVG or PNG) and the settings that name them.
//
// A Sprite is only a file and its size; the Renderer turns it into textures when it is drawn
// (SVGs at the pixel size they take on screen). 100 px of a file's declared size is one world
// unit unless pixelsPerUnit says otherwise.
//
//   eng::Result<SpriteRef> ball = eng::LoadSprite(contentRoot / "art/ball.svg");
//   if (ball) display.SetSprite(*ball);
//
// In a content file a sprite is a path relative to the content root, or null:
//   "sprite": "art/ball.svg"
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/fields_fwd.h"
#include "engine/core/math.h"
#include "engine/core/result.h"

namespace eng {

struct Sprite {
  std::filesystem::path file;  // the SVG or PNG file
  Vec2 pixelSize;              // the file's declared size (SVG width/height, PNG pixels)
  float pixelsPerUnit = 100.0f;
  bool vector = false;  // an SVG (set by LoadSprite from the file's extension)

  // Size in world units at scale 1.
  Vec2 WorldSize() const { return pixelSize * (1.0f / pixelsPerUnit); }
  // True for an SVG (rasterised at the size it is drawn), false for a PNG.
  bool IsVector() const { return vector; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// The sprite of that file, read once and shared (thread-safe; any thread may call it); an error
// located at the file when it is missing, is not .svg or .png, or its size cannot be read.
Result<SpriteRef> LoadSprite(const std::filesystem::path& file);

// Forgets every cached sprite (tests that rewrite fixture files).
void ClearSpriteCache();

// Content value: "art/ball.svg" relative to the content root, or null for no sprite.
template <>
struct FieldCodec<SpriteRef> {
  static std::optional<Setter<SpriteRef>> Parse(const Json& j, ParseContext& ctx);
};

}  // namespace eng
