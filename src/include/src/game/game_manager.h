// GameManager: the hub of the game scene. It starts a run the frame after Play, tells every
// registered listener of the start and the end, keeps and shows the score, and at the end
// stores the record and pays the score into the cash.
//
// Its object carries the tag Tags::GameManager; other components find it with
//   scene.FindFirstActiveWithTag(Tags::GameManager)->GetComponent<GameManager>()
// and register with AddNotifier when they first become active.
//
// Scene settings: bgSprites, playerSprites, Player, BG, _scoreText, _scoreBehaviour,
// _bestScoreImage, _replayButton, _withData, Store. Button bindings: PlayButton, OpenStore,
// Replay, MoreAppsButton, RateUsButton.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "src/game/igame_notifier.h"
#include "src/game/iscore_display.h"

namespace eng {
class Label;
}

namespace Tovani {

class GameManager : public eng::Component, public IGameNotifier {
 public:
  GameManager();
  static void Describe(eng::Fields<GameManager>& f);

  // The run has started (stays true after it ended).
  bool IsGameStarted() const { return _isGameStarted; }
  // The run has ended.
  bool IsGameFinished() const { return _isGameFinished; }
  // Between the start of a run and its end: the one test of "a run is going" for every caller.
  bool IsRunGoing() const { return _isGameStarted && !_isGameFinished; }
  // The score of this run.
  int CurrentScore() const { return _currentScore; }

  // Appends a listener; one registered twice is told twice. A listener that is a component is
  // skipped once its object is destroyed; any other must outlive the controller.
  void AddNotifier(IGameNotifier* gameNotifier);
  // Adds the damage of one hit to the score (saturating at the 32-bit limits), writes the score
  // label, pulses the score widget and shows the best-score badge once the record is beaten.
  // Hits after the end of the run are ignored: its score has been paid already.
  void IncreaseScore(int a);
  // Ends the run: writes the record if beaten and pays the score into the cash, both in one
  // transaction of the store (Data::PayRun), shows Replay and tells every listener. Only the
  // first call of a run acts.
  void EndGame();

  // The controller is one of its own listeners: at the start it puts the stored theme and shooter
  // pictures in place and fits the background; at the end it does nothing.
  void OnGameStart() override;
  void OnGameEnd() override;

  // Button handlers.
  // Starts the run in the next frame; pressing again changes nothing.
  void PlayButton();
  // Opens the cosmetics store screen (Store); logs at information level while there is none.
  void OpenStore();
  // Reloads the game scene for a new run.
  void Replay();
  // Opens the more-apps address through the StoreLinks service (store_links.h); logs at
  // information level while no one serves it.
  void MoreAppsButton();
  // Opens the game's page in the platform store, the same way.
  void RateUsButton();

  // Start-up: checks its tag, registers itself, hides Replay and the badge, loads the record
  // (with _withData) and asks for 60 frames per second.
  void OnStart() override;
  // Fits the background to the view, then starts the run once Play was pressed.
  void OnFrame() override;

  // Settings, in declared order.
  std::vector<eng::SpriteRef> bgSprites;
  std::vector<eng::SpriteRef> playerSprites;
  eng::Ref<eng::SceneObject> Player;
  eng::Ref<eng::SceneObject> BG;

 private:
  struct Listener {
    IGameNotifier* notifier;
    // Set for a listener that is a component, to skip it once its object is gone.
    std::weak_ptr<eng::SceneObject> owner;
    bool isComponent;
  };

  // Calls `call` on each listener registered when the walk starts, skipping destroyed ones.
  template <class Call>
  void WalkListeners(Call call);
  void NotifyOnStart();
  void NotifyOnEnd();
  // Stretches BG to the main camera's view (plus a small overlap).
  void Resize();
  void ShowSpriteOfChoice(const eng::Ref<eng::SceneObject>& target,
                          const std::vector<eng::SpriteRef>& sprites, const std::string& key);

  eng::Ref<eng::Label> _scoreText;
  eng::Ref<IScoreDisplay> _scoreBehaviour;
  eng::Ref<eng::SceneObject> _bestScoreImage;
  eng::Ref<eng::SceneObject> _replayButton;
  bool _withData = true;
  bool _isGameStarted = false;
  bool _isGameFinished = false;
  std::vector<Listener> _gameNotifiers;
  int _currentScore = 0;
  // The record as an integer: above 2^24 a float would take a new best for the old one.
  int _bestScore = 0;

 public:
  bool isGamePlayPressed = false;
  eng::Ref<eng::SceneObject> Store;
};

// The scene's game controller: the GameManager of the first active object tagged
// Tags::GameManager, or nullptr.
GameManager* FindGameManager(const eng::Scene& scene);

}  // namespace Tovani
