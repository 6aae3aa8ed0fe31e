// Whole autoplay runs of the real content, in process: the bot plays from the boot card to the
// settled game-over display, and what the events say agrees with the scene and the store.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "app/game_host.h"
#include "engine/render/camera.h"
#include "src/game/data.h"
#include "src/game/game_manager.h"
#include "src/level/block.h"
#include "tests/support/inline_scene.h"

namespace {

// What one run left behind, as the events tell it and as the scene and the store show it.
struct RunOutcome {
  bool finished = false;
  int runEnds = 0;
  int score = -1;       // run_end's, paid into the cash
  int finalScore = -1;  // the controller's when the display has settled
  int endFrame = 0;
  int reported = -1;   // the RunReport's
  int laid = 0;        // blocks of every "row" event
  int seen = 0;        // distinct blocks seen in the scene
  int damage = 0;      // hit points the blocks lost, as the scene and the break events show
  int brokenSeen = 0;  // blocks that vanished inside the view
  int breakEvents = 0;
  int framesWhereBreaksDisagree = 0;
};

class AutoplayRun {
 public:
  AutoplayRun(const std::filesystem::path& dataDir, std::uint64_t seed)
      : game_({.contentRoot = eng::test::SourceContentRoot(),
               .dataDir = dataDir,
               .seed = seed,
               .autoplay = true}) {
    game_.Engine().SetEventListener(
        [this](std::uint64_t, std::string_view name, const std::vector<eng::EventField>& fields) {
          auto field = [&](const char* key) {
            for (const auto& f : fields) {
              if (f.key == key) return static_cast<int>(std::get<std::int64_t>(f.value));
            }
            return 0;
          };
          if (name == "row") outcome_.laid += field("blocks");
          if (name == "break") frameBreakHp_.push_back(field("hp"));
          if (name == "run_end") {
            ++outcome_.runEnds;
            outcome_.endFrame = static_cast<int>(game_.Engine().GetTime().frameCount);
            outcome_.score = field("score");
          }
        });
    EXPECT_TRUE(game_.LoadBootScene());
  }

  RunOutcome Play(int maxFrames) {
    for (int frame = 0; frame < maxFrames && !game_.Bot()->Finished(); ++frame) {
      frameBreakHp_.clear();
      game_.RunFrame(1.0f / 60.0f);
      Observe();
    }
    outcome_.finished = game_.Bot()->Finished();
    outcome_.reported = game_.Report().score;
    if (const auto* game = Tovani::FindGameManager(game_.Engine().GetScene())) {
      outcome_.finalScore = game->CurrentScore();
    }
    for (const auto& [object, block] : blocks_) outcome_.damage += block.first - block.last;
    return outcome_;
  }

  eng::Prefs& Prefs() { return game_.Prefs(); }

 private:
  struct Seen {
    std::weak_ptr<eng::SceneObject> object;
    int first = 0;
    int last = 0;
    float y = 0.0f;
  };

  // Follows every block from frame to frame; a block that vanished inside the view was broken
  // (its damage completed by its break event), one below the view was swept.
  void Observe() {
    const eng::Camera* camera = eng::Camera::Main(game_.Engine().GetScene());
    const float viewBottom =
        camera == nullptr ? 0.0f : camera->Object().Position().y - camera->ViewSize().y * 0.5f;
    int brokenNow = 0;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
      auto object = it->second.object.lock();
      if (object != nullptr && !object->IsDestroyed()) {
        ++it;
        continue;
      }
      if (it->second.y >= viewBottom) {
        // Broken: it lost all its starting points and then some; its break event says how many.
        ++brokenNow;
        outcome_.damage += it->second.first;
      } else {
        outcome_.damage += it->second.first - it->second.last;
      }
      it = blocks_.erase(it);
    }
    for (int hp : frameBreakHp_) outcome_.damage -= hp;
    outcome_.brokenSeen += brokenNow;
    outcome_.breakEvents += static_cast<int>(frameBreakHp_.size());
    if (brokenNow != static_cast<int>(frameBreakHp_.size())) ++outcome_.framesWhereBreaksDisagree;

    for (eng::SceneObject* object : game_.Engine().GetScene().Objects()) {
      const auto* block = object->GetComponent<Tovani::Block>();
      if (block == nullptr || object->IsDestroying()) continue;
      auto [it, added] = blocks_.try_emplace(
          object, Seen{object->weak_from_this(), block->Hp(), block->Hp(), object->Position().y});
      if (added) ++outcome_.seen;
      it->second.last = block->Hp();
      it->second.y = object->Position().y;
    }
  }

  skyvolley::GameHost game_;
  RunOutcome outcome_;
  std::map<const eng::SceneObject*, Seen> blocks_;
  std::vector<int> frameBreakHp_;
};

// Boot card, up to a minute of play, the crash and the settling display, with room to spare.
constexpr int kMaxFrames = 60 * 100;

void ExpectConsistent(const RunOutcome& run) {
  ASSERT_TRUE(run.finished) << "the bot ends every run";
  EXPECT_EQ(run.runEnds, 1);
  EXPECT_EQ(run.reported, run.score);
  EXPECT_GT(run.score, 0);
  EXPECT_EQ(run.seen, run.laid) << "every block laid was seen once";
  EXPECT_EQ(run.framesWhereBreaksDisagree, 0) << "each break event is one block gone in view";
  EXPECT_EQ(run.brokenSeen, run.breakEvents);
  EXPECT_GT(run.breakEvents, 0);
  // Balls still flying at the end keep hitting blocks, but the paid score no longer moves.
  EXPECT_EQ(run.finalScore, run.score) << "hits after the end of the run do not score";
  EXPECT_GE(run.damage, run.score) << "the score is damage dealt during the run";
}

TEST(AutoplayRun, EventsSceneAndStoreAgreeAndASecondRunAddsItsScore) {
  eng::test::ScopedTempDir dir;
  RunOutcome first;
  {
    AutoplayRun run(dir.Path(), 3);
    first = run.Play(kMaxFrames);
    ExpectConsistent(first);
    EXPECT_EQ(run.Prefs().GetInt(Tovani::Data::_cash), first.score);
    EXPECT_EQ(run.Prefs().GetInt(Tovani::Data::_record), first.score);
  }
  AutoplayRun run(dir.Path(), 11);
  const RunOutcome second = run.Play(kMaxFrames);
  ExpectConsistent(second);
  EXPECT_EQ(run.Prefs().GetInt(Tovani::Data::_cash), first.score + second.score);
  EXPECT_EQ(run.Prefs().GetInt(Tovani::Data::_record), std::max(first.score, second.score));
}

}  // namespace
