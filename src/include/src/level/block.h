// Block: one numbered, breakable square of the level.
//
// The generator clones the block template and configures the clone in this order:
//
//   Block* block = clone.GetComponent<Block>();
//   block->SetSize(viewWidth / 5);        // scaled by the sprite the template shows
//   block->SetPosition(x, y);
//   block->WithSound(Data::IsSoundOn());
//   block->SetColorAndHP(hp);             // draws the colour and picks the matching shade
//
// From then on the block lives by itself: every ball that touches it takes the ball's power off
// the hit points, adds the same amount to the score and is destroyed; at 0 or less the block
// breaks with its effect and (sound on) its break sound, whose object outlives the block. The
// object tagged "BlockDestructor" removes a block without scoring. The label shows the hit points
// in the k form only (999, 1.0k, 1000.0k).
//
// Content settings: _spriteRenderer, _xpText, _hitSound, _crashSoundObject (a child with an
// AudioSource), the five shade lists Green, Blue, LightGreen, Yellow, Purple (lowest-HP shade
// first, every sprite as wide as the template's own), _destroyParticle (an effect template),
// _hitPop (a HitPop: every hit flashes the block and pops its number) and _breakColors (the
// colour of the break burst of each block colour, in BlockColorType order; the effect keeps its
// own colours without one). The object carries the tag "Block" and a BoxCollider2D, made solid
// when the block starts.
#pragma once

#include <vector>

#include "engine/anim/hit_pop.h"
#include "engine/audio/audio_source.h"
#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"
#include "src/level/game_colors.h"

namespace Tovani {

class Block : public eng::Component {
 public:
  using BlockColorType = GameColors::BlockColorType;

  static void Describe(eng::Fields<Block>& f);
  // Reused by later clones of its template once destroyed (see eng::ResetToNew).
  void ResetForReuse() { eng::ResetToNew(*this); }

  // Whether hits and the break play their sounds (true until set).
  void WithSound(bool withSound) { _withSound = withSound; }
  // Gives the block its starting hit points, draws its colour (one integer draw in 0..4) and
  // shows the shade for those points; fixes how many points each shade step lasts.
  void SetColorAndHP(int iniHP);
  // Puts the block at world (x, y, 0).
  void SetPosition(float x, float y);
  // Scales the block so that the sprite it shows now is `size` world units wide.
  void SetSize(float size);

  // Current hit points; 15 until SetColorAndHP.
  int Hp() const { return _hp; }
  BlockColorType ColorType() const { return _colorType; }
  // Hit points per shade step, fixed by SetColorAndHP.
  int TransitionColorXPValue() const { return _transitionColorXPValue; }
  // The shades of a colour, lowest-HP shade first.
  const std::vector<eng::SpriteRef>& Shades(BlockColorType color) const;

  // Makes the box collider solid.
  void OnStart() override;
  // A ball takes its power off the block and scores; the sweeper removes the block.
  void OnTriggerBegin(eng::SceneObject& other) override;

 private:
  // Stores new hit points, writes the label and steps the shade down.
  void UpdateColorAndHP(int newHP);
  void WriteLabel();
  void ShowShade(int index);
  // The effect where the block stands, in the block's colour, then the block goes at the end of
  // the frame.
  void Disappear();
  // Detaches the break-sound object, plays it and lets it go once its clip has played.
  void PlayCrashSound();

  eng::Ref<eng::SpriteDisplay> _spriteRenderer;
  eng::Ref<eng::WorldText> _xpText;
  eng::Ref<eng::AudioSource> _hitSound;
  eng::Ref<eng::SceneObject> _crashSoundObject;
  int _hp = 15;
  bool _withSound = true;

 public:
  std::vector<eng::SpriteRef> Green;
  std::vector<eng::SpriteRef> Blue;
  std::vector<eng::SpriteRef> LightGreen;
  std::vector<eng::SpriteRef> Yellow;
  std::vector<eng::SpriteRef> Purple;

 private:
  eng::TemplateRef _destroyParticle;
  eng::Ref<eng::HitPop> _hitPop;
  std::vector<eng::Color> _breakColors;
  BlockColorType _colorType = BlockColorType::BLUE;
  int _transitionColorXPValue = 0;
  // Hit points per shade step of a block that starts below the top shade.
  static constexpr int _minChangableColor = 3;
};

}  // namespace Tovani
