#include "src/game/game_manager.h"

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_display.h"
#include "engine/ui/label.h"
#include "src/game/choice_keys.h"
#include "src/game/compact_number.h"
#include "src/game/data.h"
#include "src/game/run_report.h"
#include "src/game/saturating.h"
#include "src/game/store_links.h"
#include "src/game/tags.h"
#include "src/game/view_size.h"

namespace Tovani {
namespace {

constexpr int kGameSceneIndex = 1;
constexpr int kTargetFrameRate = 60;

spdlog::logger& Log() {
  return eng::log::Get("game");
}

void SetActive(const eng::Ref<eng::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

GameManager* FindGameManager(const eng::Scene& scene) {
  eng::SceneObject* object = scene.FindFirstActiveWithTag(Tags::GameManager);
  return object == nullptr ? nullptr : object->GetComponent<GameManager>();
}

GameManager::GameManager() {
  Expose("PlayButton", &GameManager::PlayButton);
  Expose("OpenStore", &GameManager::OpenStore);
  Expose("Replay", &GameManager::Replay);
  Expose("MoreAppsButton", &GameManager::MoreAppsButton);
  Expose("RateUsButton", &GameManager::RateUsButton);
}

void GameManager::Describe(eng::Fields<GameManager>& f) {
  f("bgSprites", &GameManager::bgSprites);
  f("playerSprites", &GameManager::playerSprites);
  f("Player", &GameManager::Player);
  f("BG", &GameManager::BG);
  f("_scoreText", &GameManager::_scoreText);
  f("_scoreBehaviour", &GameManager::_scoreBehaviour);
  f("_bestScoreImage", &GameManager::_bestScoreImage);
  f("_replayButton", &GameManager::_replayButton);
  f("_withData", &GameManager::_withData);
  f("Store", &GameManager::Store);
}

void GameManager::OnStart() {
  if (!Object().CompareTag(Tags::GameManager)) {
    Log().error("GameManager has to be tagged as GameManager");
  }
  if (GameManager* controller = FindGameManager(GetScene())) controller->AddNotifier(this);
  SetActive(_replayButton, false);
  SetActive(_bestScoreImage, false);
  if (_withData) _bestScore = Data::GetRecord();
  GetEngine().GetTime().targetFrameRate = kTargetFrameRate;
}

void GameManager::OnFrame() {
  // The controller is the background's one fit: every frame, so that the menu, the run and a
  // resized window all show it the same, and a second fit never undoes this one for a frame.
  Resize();
  if (_isGameStarted || !isGamePlayPressed) return;
  _isGameStarted = true;
  if (auto* report = GetEngine().FindService<RunReport>()) {
    *report = {.state = "running", .startedAt = GetEngine().GetTime().time};
  }
  GetEngine().EmitEvent("run_start");
  NotifyOnStart();
}

void GameManager::AddNotifier(IGameNotifier* gameNotifier) {
  assert(gameNotifier != nullptr);
  Listener listener{gameNotifier, {}, false};
  if (auto* component = dynamic_cast<eng::Component*>(gameNotifier)) {
    listener.owner = component->Object().weak_from_this();
    listener.isComponent = true;
  }
  _gameNotifiers.push_back(std::move(listener));
}

template <class Call>
void GameManager::WalkListeners(Call call) {
  // Indexing, not iterators: a listener may register during the walk (and is not told now).
  const std::size_t count = _gameNotifiers.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Listener listener = _gameNotifiers[i];
    if (listener.isComponent) {
      auto owner = listener.owner.lock();
      if (owner == nullptr || owner->IsDestroyed()) continue;
    }
    call(*listener.notifier);
  }
}

void GameManager::NotifyOnStart() {
  WalkListeners([](IGameNotifier& n) { n.OnGameStart(); });
}

void GameManager::NotifyOnEnd() {
  WalkListeners([](IGameNotifier& n) { n.OnGameEnd(); });
}

void GameManager::OnGameStart() {
  ShowSpriteOfChoice(BG, bgSprites, ChoiceKeys::SelectedTheme);
  ShowSpriteOfChoice(Player, playerSprites, ChoiceKeys::SelectedShooter);
  Resize();
}

void GameManager::OnGameEnd() {}

void GameManager::ShowSpriteOfChoice(const eng::Ref<eng::SceneObject>& target,
                                     const std::vector<eng::SpriteRef>& sprites,
                                     const std::string& key) {
  const int choice = GetEngine().GetService<eng::Prefs>().GetInt(key, ChoiceKeys::kDefaultChoice);
  if (!target) return;
  auto* display = target->GetComponent<eng::SpriteDisplay>();
  if (display == nullptr) {
    Log().warn("{}: \"{}\" has no SpriteDisplay to show the chosen picture", Object().Name(),
               target->Name());
    return;
  }
  if (choice < 1 || static_cast<std::size_t>(choice) > sprites.size()) {
    Log().warn("{}: stored {} = {} names no picture (there are {})", Object().Name(), key, choice,
               sprites.size());
    return;
  }
  display->SetSprite(sprites[static_cast<std::size_t>(choice - 1)]);
}

void GameManager::Resize() {
  if (!BG) return;
  const auto* display = BG->GetComponent<eng::SpriteDisplay>();
  const std::optional<eng::Vec2> view = MainViewSize(GetScene());
  if (display == nullptr || !view) return;
  const eng::Vec2 size = display->Bounds();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const eng::Vec2 scale = BackgroundScale(*view, size);
  BG->SetLocalScale({scale.x, scale.y, 1.0f});
}

void GameManager::IncreaseScore(int a) {
  // Balls still in flight when the run ends would otherwise raise a score that was already paid
  // into the cash and compared with the record.
  if (_isGameFinished) return;
  _currentScore = SaturatingAdd(_currentScore, a);
  if (_scoreText) _scoreText->SetText(CompactNumber(_currentScore));
  if (_scoreBehaviour) _scoreBehaviour->OnChange();
  if (_currentScore > _bestScore) SetActive(_bestScoreImage, true);
  if (auto* report = GetEngine().FindService<RunReport>()) report->score = _currentScore;
}

void GameManager::EndGame() {
  // The cannon may touch several blocks in one step; the run ends, and pays, only once.
  if (_isGameFinished) return;
  _isGameFinished = true;
  // One transaction that compares with the record as stored now, not as read at scene start: a
  // second game on the same store may have raised it meanwhile.
  if (_withData) Data::PayRun(_currentScore);
  SetActive(_replayButton, true);
  if (auto* report = GetEngine().FindService<RunReport>()) {
    report->state = "ended";
    report->score = _currentScore;
    report->endedAt = GetEngine().GetTime().time;
  }
  const bool hasStore = GetEngine().FindService<eng::Prefs>() != nullptr;
  GetEngine().EmitEvent("run_end", {{"score", std::int64_t{_currentScore}},
                                    {"cash", std::int64_t{hasStore ? Data::GetCash() : 0}},
                                    {"record", std::int64_t{hasStore ? Data::GetRecord() : 0}}});
  NotifyOnEnd();
}

void GameManager::PlayButton() {
  isGamePlayPressed = true;
}

// A button action (Expose binds non-const methods); it changes the scene through Store.
void GameManager::OpenStore() {  // NOLINT(readability-make-member-function-const)
  if (!Store) {
    Log().info("Store: the store screen is not part of this scene yet");
    return;
  }
  Store->SetActive(true);
}

void GameManager::Replay() {
  // A scene that cannot be loaded is logged by the engine; the game over screen then stays.
  [[maybe_unused]] const eng::Result<> loading = GetEngine().LoadScene(kGameSceneIndex);
}

void GameManager::MoreAppsButton() {
  if (auto* links = GetEngine().FindService<StoreLinks>()) {
    links->OpenMoreApps();
    return;
  }
  Log().info("More apps: no ad service hub is running");
}

void GameManager::RateUsButton() {
  if (auto* links = GetEngine().FindService<StoreLinks>()) {
    links->RateUs();
    return;
  }
  Log().info("Rate us: no ad service hub is running");
}

}  // namespace Tovani
