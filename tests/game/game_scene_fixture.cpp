#include "tests/game/game_scene_fixture.h"

#include <gtest/gtest.h>

#include <variant>

#include "app/registry.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "tests/support/inline_scene.h"

namespace game_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string Controller(const char* parameters, const char* extraState) {
  return std::string(R"({"parameters": [)") + parameters +
         R"(], "defaultState": "Idle", "states": {"Idle": {"duration": 0, "tracks": []})" +
         extraState + R"(}, "transitions": []})";
}

std::string FieldText(const eng::EventField& field) {
  return std::visit(
      [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
          return v;
        } else {
          return std::to_string(v);
        }
      },
      field.value);
}

}  // namespace

void RecordingListener::OnStart() {
  Tovani::GameManager* controller = Tovani::FindGameManager(GetScene());
  if (controller == nullptr) return;  // the untagged-controller case
  for (int i = 0; i < registrations; ++i) controller->AddNotifier(this);
}

void RecordingListener::OnGameStart() {
  if (showOnStart) showOnStart->SetActive(true);
  if (log) log->push_back(Object().Name() + ":start");
}

void RecordingListener::OnGameEnd() {
  if (log) log->push_back(Object().Name() + ":end");
}

const eng::ComponentRegistry& TestRegistry() {
  static const eng::ComponentRegistry registry = [] {
    eng::ComponentRegistry r = skyvolley::BuildRegistry();
    r.Add<RecordingListener>("RecordingListener");
    return r;
  }();
  return registry;
}

std::string GameSceneJson(const SceneOptions& options) {
  const std::string exitAnimator =
      R"({"type": "Animator", "controller": )" + Controller(R"("IsExit")", "") + "}";
  return R"({"objects": [
    {"name": "GameManager", "tag": ")" +
         options.controllerTag + R"(", "components": [{"type": "GameManager",
      "bgSprites": ["art/bg_1.svg", "art/bg_2.svg", "art/bg_3.svg"],
      "playerSprites": ["art/shooter_1.svg", "art/shooter_2.svg"],
      "Player": "Cannon", "BG": "Main Camera/BG", "_scoreText": "Canvas/ScoreText",
      "_scoreBehaviour": "Canvas/ScoreText", "_bestScoreImage": "Canvas/BestScoreBadge",
      "_replayButton": "Canvas/ReplayButton", "Store": "Canvas/Store",
      "_withData": )" +
         (options.withData ? "true" : "false") + R"(}]},
    {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}],
     "children": [{"name": "BG", "components": [{"type": "SpriteDisplay"}]}]},
    {"name": "Cannon", "components": [{"type": "SpriteDisplay"}]},
    {"name": "First", "components": [{"type": "RecordingListener"}]},
    {"name": "Twice", "components": [{"type": "RecordingListener", "registrations": 2}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "GameName", "components": [)" +
         exitAnimator + R"(, {"type": "UIGameName"}]},
      {"name": "FingerHint", "components": [)" +
         exitAnimator + R"(, {"type": "UIFingerBase"}]},
      {"name": "Record", "components": [{"type": "UIRecord", "_recordText": "Canvas/Record/RecordText"}],
       "children": [{"name": "RecordText", "components": [{"type": "Label"}]}]},
      {"name": "MainMenuButtons", "components": [{"type": "UIMainMenuButtons"}], "children": [
        {"name": "PlayButton"}, {"name": "StoreButton"}, {"name": "MoreAppsButton"},
        {"name": "RateUsButton"}]},
      {"name": "ScoreText", "components": [{"type": "Label", "text": "0"},
        {"type": "Animator", "controller": )" +
         Controller("", R"(, "Change": {"duration": 0.2, "tracks": []})") + R"(},
        {"type": "UIScore"}]},
      {"name": "BestScoreBadge"},
      {"name": "GameOver", "components": [{"type": "Animator", "controller": )" +
         Controller(R"("IsGameOver")", "") + R"(}, {"type": "UIGameOver"}]},
      {"name": "ReplayButton"},
      {"name": "Store", "active": false}
    ]}
  ]})";
}

std::shared_ptr<const eng::Blueprint> ParseScene(std::string_view json) {
  static const eng::ContentLoader loader(eng::test::SourceContentRoot(), TestRegistry());
  std::vector<eng::Error> errors;
  auto blueprint = loader.ParseSceneText(json, "test scene", errors);
  for (const eng::Error& e : errors) ADD_FAILURE() << e.Message();
  return blueprint;
}

GameScene::GameScene() {
  env.engine.SetService<eng::Platform>(&screen);
  env.engine.SetEventListener(
      [this](std::uint64_t, std::string_view name, const std::vector<eng::EventField>& fields) {
        std::string line(name);
        for (const eng::EventField& f : fields) line += " " + f.key + "=" + FieldText(f);
        events.push_back(line);
      });
  RecordingListener::log = &heard;
}

GameScene::~GameScene() {
  RecordingListener::log = nullptr;
}

void GameScene::Load(const SceneOptions& options) {
  auto blueprint = ParseScene(GameSceneJson(options));
  ASSERT_NE(blueprint, nullptr);
  env.engine.ReplaceScene(*blueprint, 1);
}

void GameScene::Frame() {
  env.engine.RunFrame(kFrame);
}

void GameScene::StartRun() {
  Controller().PlayButton();
  Frame();
}

eng::SceneObject& GameScene::At(std::string_view path) {
  eng::SceneObject* object = nullptr;
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    if (object == nullptr) {
      for (eng::SceneObject* root : env.engine.GetScene().Roots()) {
        if (root->Name() == name) object = root;
      }
    } else {
      object = object->FindChild(name);
    }
    if (object == nullptr) break;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  if (object == nullptr) {
    ADD_FAILURE() << "no object at " << path;
    std::abort();
  }
  return *object;
}

Tovani::GameManager& GameScene::Controller() {
  auto* controller = At("GameManager").GetComponent<Tovani::GameManager>();
  if (controller == nullptr) std::abort();
  return *controller;
}

eng::Animator& GameScene::AnimatorAt(std::string_view path) {
  auto* animator = At(path).GetComponent<eng::Animator>();
  if (animator == nullptr) {
    ADD_FAILURE() << "no Animator at " << path;
    std::abort();
  }
  return *animator;
}

}  // namespace game_test
