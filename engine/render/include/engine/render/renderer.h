// Renderer: draws the scene through the main camera, then whatever the UI asks for on screen.
//
// The app adds it as a system after physics and registers it as a service:
//
//   eng::Renderer renderer(display.Renderer());
//   engine.AddSystem(renderer);
//   engine.SetService<eng::Renderer>(&renderer);
//
// Draw clears to the main camera's background colour and draws every active SpriteDisplay,
// WorldText and particle, sorted by (sortingOrder, creation order). SVGs are rasterised at the size
// they take on screen, rounded to a size bucket, and cached, so a steady frame uploads no texture.
//
// Everything is drawn in the play field (PlayField::Fit of the output for the aspect set, the whole
// output unless one is), the rest of the output being a quiet border of the camera's background
// colour, darkened. Screen-space calls (the UI) draw in call order on top of the world; their
// coordinates are field pixels with the origin at the field's top left and y down, and nothing
// they draw leaves the field. Pictures and glyphs share atlas pages, so consecutive quads on one
// page, world or screen, go out in one call; calls made between frames (after EndFrame) are sent
// at once.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/play_field.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

struct SDL_Renderer;

namespace eng {

// A rectangle in output pixels, origin top left, y down.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

// What the last complete frame cost (world and screen-space draws together).
struct RenderStats {
  int drawCalls = 0;          // SDL_RenderGeometry calls
  int textureUploads = 0;     // textures created or updated (sprites, text, glyphs)
  int picturesMadeAhead = 0;  // of those, pictures whose pixels RasteriseAhead had made
  // How many times over the quads and clears covered the play field, by the quads' bounding
  // boxes: 1 is every pixel drawn once.
  double fieldsCovered = 0.0;
};

class Renderer : public System {
 public:
  // Draws with `renderer`, which it does not own and which must outlive it.
  explicit Renderer(SDL_Renderer* renderer);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer() override;

  // Clears and draws the world of the engine's scene.
  void Draw(Engine& engine) override;
  // Closes the frame's statistics and releases textures unused for a while.
  void EndFrame(Engine& engine) override;

  // Size of the whole output in pixels (HiDPI aware).
  Vec2 OutputSize() const;
  // Where the play field lies in the output.
  PlayField Field() const { return PlayField::Fit(OutputSize(), fieldAspect_); }
  // Lays the world and the UI out in a field of that aspect (whole numbers, e.g. 9 x 16).
  void SetFieldAspect(Vec2 aspect) { fieldAspect_ = aspect; }
  // Size of the play field in pixels: the screen the world and the UI are laid out for.
  Vec2 ScreenSize() const { return Field().size; }

  // Draws a sprite stretched over `rect`, multiplied by `tint`. A null sprite draws nothing.
  // `drawScale` is how much an animation scales the rect now: the picture is rasterised for the
  // unscaled rect (within half to twice the drawn size), so a pulse or a pop-in does not
  // rasterise it again at every size it passes.
  void DrawScreenSprite(const SpriteRef& sprite, const ScreenRect& rect, Color tint,
                        float drawScale = 1.0f);
  // Starts rasterising, on a worker, the picture `sprite` needs when drawn over a box of
  // `drawnPixels` on screen (a world sprite's or a screen rect's alike), so that the first frame
  // that draws it at that size only copies it in: for a scene about to land. Changes nothing any
  // frame shows; pixels never drawn are let go after a while. Does nothing until a frame has
  // been drawn: a run that draws none (headless, no screenshot yet) needs no pictures.
  void RasteriseAhead(const SpriteRef& sprite, Vec2 drawnPixels, bool pointFilter = false);
  // The same for the picture DrawScreenSprite(sprite, rect, tint, drawScale) would draw.
  void RasteriseScreenSpriteAhead(const SpriteRef& sprite, const ScreenRect& rect,
                                  float drawScale = 1.0f);
  // Fills `rect` with a colour (alpha blended).
  void FillScreenRect(const ScreenRect& rect, Color color);
  // Draws a text image with its top left corner at `topLeft`, `scale` times its pixel size.
  void DrawScreenText(const TextImage& text, Vec2 topLeft, Color tint, float scale = 1.0f);
  // Draws a laid-out line the same way; the tint multiplies its fill and its outline.
  void DrawScreenText(const TextLine& text, Vec2 topLeft, Color tint, float scale = 1.0f);

  // Rasterises one line of text in the game font, white, with an `outline` coloured stroke of
  // `outlineWidth` pixels around it (0 for none); the draw's tint multiplies both. `pixelHeight`
  // is the font's em size. Counts as a texture upload: keep the image while its text and size
  // stay the same. An empty text gives an image of width 0 that draws nothing.
  std::shared_ptr<TextImage> RenderText(std::string_view text, int pixelHeight, Color outline,
                                        int outlineWidth);
  // The same line laid out from the glyph atlas (white fill, `outline` stroke): uploads only
  // glyphs not seen before at that size, and draws in one call with the sprites.
  std::shared_ptr<const TextLine> LayoutText(std::string_view text, int pixelHeight, Color outline,
                                             int outlineWidth);

  // The statistics of the last complete frame (after EndFrame).
  RenderStats LastFrameStats() const { return last_; }

  SDL_Renderer* SdlRenderer() const { return sdl_; }

  // Internal machinery shared by the drawing code (textures, batching, glyphs).
  struct State;

 private:
  // Whether a frame has been drawn yet.
  bool Draws() const;

  SDL_Renderer* sdl_;
  std::unique_ptr<State> state_;
  RenderStats last_;
  Vec2 fieldAspect_;
};

// Saves what the renderer's whole target shows now, border included (read back before Present),
// as a PNG. An error ("cannot save screenshot <file>: <why>", also logged under "render") when it
// cannot be read or written.
Result<> SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace eng
