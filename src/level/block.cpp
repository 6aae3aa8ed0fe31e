#include "src/level/block.h"

#include <cassert>

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/particle_emitter.h"
#include "src/game/compact_number.h"
#include "src/game/game_manager.h"
#include "src/game/saturating.h"
#include "src/game/tags.h"
#include "src/player/ball.h"

namespace Tovani {
namespace {

const char* ListName(GameColors::BlockColorType color) {
  switch (color) {
    case GameColors::BlockColorType::BLUE:
      return "Blue";
    case GameColors::BlockColorType::GREEN:
      return "Green";
    case GameColors::BlockColorType::LIGHTGREEN:
      return "LightGreen";
    case GameColors::BlockColorType::YELLOW:
      return "Yellow";
    case GameColors::BlockColorType::PURPLE:
      return "Purple";
  }
  return "?";
}

}  // namespace

void Block::Describe(eng::Fields<Block>& f) {
  f("_spriteRenderer", &Block::_spriteRenderer);
  f("_xpText", &Block::_xpText);
  f("_hitSound", &Block::_hitSound);
  f("_crashSoundObject", &Block::_crashSoundObject);
  f("Green", &Block::Green);
  f("Blue", &Block::Blue);
  f("LightGreen", &Block::LightGreen);
  f("Yellow", &Block::Yellow);
  f("Purple", &Block::Purple);
  f("_destroyParticle", &Block::_destroyParticle);
  f("_hitPop", &Block::_hitPop);
  f("_breakColors", &Block::_breakColors);
}

const std::vector<eng::SpriteRef>& Block::Shades(BlockColorType color) const {
  switch (color) {
    case BlockColorType::BLUE:
      return Blue;
    case BlockColorType::GREEN:
      return Green;
    case BlockColorType::LIGHTGREEN:
      return LightGreen;
    case BlockColorType::YELLOW:
      return Yellow;
    case BlockColorType::PURPLE:
      return Purple;
  }
  assert(false && "not a block colour");
  return Blue;
}

void Block::SetColorAndHP(int iniHP) {
  _hp = iniHP;
  WriteLabel();

  const int drawn = GetRandom().Range(0, GameColors::kColorCount);
  _colorType = static_cast<BlockColorType>(drawn);
  const int count = static_cast<int>(Shades(_colorType).size());
  const int m = _minChangableColor;
  if (iniHP >= m * (count - 1)) {
    ShowShade(count - 1);
    _transitionColorXPValue = iniHP / (count + 1);
    return;
  }
  for (int a = 0; a <= count - 2; ++a) {
    if (iniHP < m * (a + 1)) {
      ShowShade(a);
      break;
    }
  }
  _transitionColorXPValue = m;
}

void Block::UpdateColorAndHP(int newHP) {
  _hp = newHP;
  WriteLabel();

  const int step = _transitionColorXPValue;
  const int count = static_cast<int>(Shades(_colorType).size());
  for (int a = 0; a <= count - 2; ++a) {
    // Below the top shade the product stays under the starting hit points, so it cannot wrap.
    if (_hp < step * (a + 1)) {
      ShowShade(a);
      return;
    }
  }
}

void Block::WriteLabel() {
  if (eng::WorldText* text = _xpText.Get()) text->SetText(CompactNumberK(_hp));
}

void Block::ShowShade(int index) {
  const std::vector<eng::SpriteRef>& shades = Shades(_colorType);
  if (shades.empty()) {
    // A template error: reported once, the block keeps the sprite it has.
    static bool reported = false;
    if (!reported) {
      eng::log::Get("level").error("block \"{}\": the sprite list {} is empty", Object().Name(),
                                   ListName(_colorType));
      reported = true;
    }
    return;
  }
  assert(index >= 0 && index < static_cast<int>(shades.size()));
  if (eng::SpriteDisplay* display = _spriteRenderer.Get()) display->SetSprite(shades[index]);
}

void Block::SetPosition(float x, float y) {
  Object().SetPosition({x, y, 0.0f});
}

void Block::SetSize(float size) {
  eng::SpriteDisplay* display = _spriteRenderer.Get();
  const float width = display == nullptr ? 0.0f : display->Bounds().x;
  if (width <= 0.0f) {
    eng::log::Get("level").error("block \"{}\": no sprite to size the block by", Object().Name());
    return;
  }
  display->SetPointFilter(true);
  const float k = size / width;
  Object().SetLocalScale({k, k, 0.0f});
}

void Block::OnStart() {
  if (auto* collider = Object().GetComponent<eng::BoxCollider2D>()) collider->SetTrigger(false);
}

void Block::OnTriggerBegin(eng::SceneObject& other) {
  if (other.CompareTag(Tags::Ball)) {
    const Ball* ball = other.GetComponent<Ball>();
    const int power = ball == nullptr ? 0 : ball->ShootingPower();
    // Hit points never wrap: a huge power takes a block down to the 32-bit limit, not round it.
    UpdateColorAndHP(SaturatingSubtract(_hp, power));
    if (GameManager* game = FindGameManager(GetScene())) game->IncreaseScore(power);
    GetScene().Destroy(other);
    if (eng::HitPop* pop = _hitPop.Get()) pop->Play();
    if (_hp > 0) {
      if (_withSound) {
        if (eng::AudioSource* hit = _hitSound.Get()) hit->Play();
      }
      return;
    }
    if (_withSound) PlayCrashSound();
    GetEngine().EmitEvent("break", {{"hp", static_cast<std::int64_t>(_hp)}});
    Disappear();
  } else if (other.CompareTag(Tags::BlockDestructor)) {
    Disappear();
  }
}

void Block::PlayCrashSound() {
  eng::SceneObject* soundObject = _crashSoundObject.Get();
  if (soundObject == nullptr) return;
  soundObject->SetParent(nullptr);
  auto* source = soundObject->GetComponent<eng::AudioSource>();
  float seconds = 0.0f;
  if (source != nullptr) {
    source->Play();
    if (source->Clip() != nullptr) seconds = static_cast<float>(source->Clip()->LengthSeconds());
  }
  GetScene().Destroy(*soundObject, seconds);
}

void Block::Disappear() {
  const eng::Vec3 where = Object().Position();
  if (_destroyParticle != nullptr) {
    eng::SceneObject& effect = GetScene().Clone(*_destroyParticle);
    effect.SetPosition(where);
    effect.SetLocalRotation(0.0f);
    // The effect removes itself once it has played, as its emitter's duration says.
    if (auto* emitter = effect.GetComponent<eng::ParticleEmitter>()) {
      const auto colour = static_cast<std::size_t>(_colorType);
      if (colour < _breakColors.size()) {
        eng::Color gone = _breakColors[colour];
        gone.a = 0;
        emitter->SetColors(_breakColors[colour], gone);
      }
      GetScene().Destroy(effect, emitter->Duration());
    }
  }
  GetScene().Destroy(Object());
}

}  // namespace Tovani
