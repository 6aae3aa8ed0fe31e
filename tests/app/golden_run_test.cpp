// A seeded autoplay run pinned over time: the score, the cannon and every block, hashed every
// second of the run, must stay what they were when the hashes below were taken. The same-process
// replay test catches a run that differs from itself; this one catches a change of behaviour
// from one commit to the next that nobody meant.
//
// The hashes change only on purpose. When a change is meant to alter how a run plays (the
// generator, the physics, the bot, the frame order), run this test, check that the new figures
// come from that change alone, paste them below with a line saying why.
//
// Re-pinned when the game was tuned so that it can be lost (a wider view, one muzzle beside the
// cannon's centre, rows 4.25 apart, more frequent and longer power-ups) and the bot learned where
// its balls fly and to read the row after the next.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include "app/game_host.h"
#include "src/game/game_manager.h"
#include "src/game/tags.h"
#include "src/level/block.h"
#include "tests/support/inline_scene.h"

namespace skyvolley {
namespace {

constexpr std::uint64_t kSeed = 7;
constexpr int kCheckEvery = 60;
constexpr int kMaxFrames = 60 * 100;

// FNV-1a over the bytes of what is fed in; floats by their bit patterns, so a change in the last
// bit shows.
class Hash {
 public:
  void Add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  std::uint64_t Value() const { return value_; }

 private:
  void Byte(std::uint8_t b) {
    value_ ^= b;
    value_ *= 0x100000001b3ull;
  }
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// Adds the frame, the score, the cannon's position and each block's position and hit points in
// scene order.
void AddFrame(eng::Engine& engine, Hash& hash) {
  hash.Add(engine.GetTime().frameCount);
  const Tovani::GameManager* game = Tovani::FindGameManager(engine.GetScene());
  if (game == nullptr) return;
  hash.Add(static_cast<std::uint64_t>(game->CurrentScore()));
  if (const eng::SceneObject* cannon = game->Player.Get()) {
    hash.Add(cannon->Position().x);
    hash.Add(cannon->Position().y);
  }
  for (const eng::SceneObject* object : engine.GetScene().Objects()) {
    const auto* block = object->GetComponent<Tovani::Block>();
    if (block == nullptr || object->IsDestroying()) continue;
    hash.Add(object->Position().x);
    hash.Add(object->Position().y);
    hash.Add(static_cast<std::uint64_t>(block->Hp()));
  }
}

std::string Listing(const std::vector<std::uint64_t>& hashes) {
  std::ostringstream out;
  out << std::hex;
  for (std::uint64_t h : hashes) out << "0x" << h << "ull, ";
  return out.str();
}

// Seed 7 (the bot's play time and the engine's random source), from a fresh store: the running
// hash after every tenth check (every 600 frames) and at the end of the run.
// Why these values, newest first (one line each time they are taken again):
//   tuned for people: the stream leaves the barrel's mouth at the cannon's centre, the cannon is
//     drawn at 0.75 so a six-block gap leaves it room, rows come 3.25 apart (score 127).
//   balls left Box2D's pair finding: the contacts a ball begins in one step are now heard in
//     a fixed order (newest other collider first) instead of Box2D's, which followed its tree;
//     from frame 532 on a ball reaching a block and the ball sink together scores (score 175).
//   first pinned: the game as it plays when this test was written.
const std::vector<std::uint64_t> kPinned = {0x27429b869940d29cull, 0x979bbf5b2dd9ba9aull,
                                            0x24cf61bdbf4820dbull, 0x46224dbcf7ca13f7ull,
                                            0x3be4b118be4f176full, 0x1036ab4517d6a36bull};
constexpr int kPinnedScore = 127;
constexpr std::uint64_t kPinnedFrames = 3214;

TEST(GoldenRun, ASeededAutoplayRunPlaysAsPinned) {
  eng::test::ScopedTempDir dir;
  GameHost host({.contentRoot = eng::test::SourceContentRoot(),
                 .dataDir = dir.Path(),
                 .seed = kSeed,
                 .autoplay = true});
  ASSERT_TRUE(host.LoadBootScene());
  Hash hash;
  std::vector<std::uint64_t> hashes;  // the running hash, every tenth check and at the end
  for (int frame = 1; frame <= kMaxFrames && !host.Bot()->Finished(); ++frame) {
    host.RunFrame(1.0f / 60.0f, eng::FrameDraw::Skip);
    if (frame % kCheckEvery != 0) continue;
    AddFrame(host.Engine(), hash);
    if (frame % (kCheckEvery * 10) == 0) hashes.push_back(hash.Value());
  }
  hashes.push_back(hash.Value());
  ASSERT_TRUE(host.Bot()->Finished());
  EXPECT_EQ(host.Report().score, kPinnedScore);
  EXPECT_EQ(host.Engine().GetTime().frameCount, kPinnedFrames);
  EXPECT_EQ(hashes, kPinned) << "this run: " << Listing(hashes);
}

}  // namespace
}  // namespace skyvolley
