// Engine: the frame loop, the services, and scene loading.
//
// One frame (RunFrame), in this order:
//   1. systems' BeginFrame: input is polled, the UI delivers pointer events and clicks
//   2. pending OnStarts; then as many fixed 0.02 s physics steps as the frame's game time asks
//      (a frame counts at most Time::kLongestFrame, so a stall never brings a burst of steps):
//      OnPhysicsStep on every component, then systems' FixedStep (bodies step, contacts delivered)
//   3. pending OnStarts, then OnFrame on every active component in creation order
//   4. due scheduled calls, then routines
//   5. OnLateFrame
//   6. systems' Draw (world, then UI), unless the frame is run with FrameDraw::Skip
//   7. end of frame: marked objects are destroyed; a requested scene load replaces the scene
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/blueprint.h"
#include "engine/core/random.h"
#include "engine/core/result.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace eng {

class Engine;

// A part of the engine that takes part in the frame (physics, input, drawing, sound).
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame(Engine&) {}
  virtual void FixedStep(Engine&, float /*dt*/) {}
  virtual void Draw(Engine&) {}
  virtual void EndFrame(Engine&) {}
};

// Turns a build index into a prepared scene. Prepare may run on a worker thread.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // The scene of that index, or nullptr (the reason logged) when it cannot be loaded.
  virtual std::shared_ptr<const Blueprint> Prepare(int buildIndex) const = 0;
};

// A scene load started by LoadSceneAsync; Done() turns true once the new scene has replaced the
// old one. The file is read on a worker thread while frames go on; the new scene lands at the end
// of the frame after the one that started the load.
class SceneLoad {
 public:
  bool Done() const { return done_; }
  // Done, but the scene could not be loaded (the reason is in the log); the old scene stays.
  bool Failed() const { return failed_; }
  int BuildIndex() const { return buildIndex_; }

 private:
  friend class Engine;
  int buildIndex_ = -1;
  std::uint64_t startFrame_ = 0;
  bool done_ = false;
  bool failed_ = false;
  std::future<std::shared_ptr<const Blueprint>> prepared_;
};

// One JSON-lines record of what happened in the game ("run_start", "volley", ...).
struct EventField {
  std::string key;
  std::variant<std::int64_t, double, std::string, bool> value;
};

// Whether a frame is drawn. A skipped frame runs everything else exactly as a drawn one (input,
// physics, hooks, UI events, end of frame), so a run gives the same events drawn or not; a
// headless run skips every frame it does not read back.
enum class FrameDraw { Draw, Skip };

class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The engine of this process (the last one constructed and still alive), for static facades.
  static Engine& Current();
  static bool HasCurrent();

  Scene& GetScene() { return *scene_; }
  Time& GetTime() { return time_; }
  Random& GetRandom() { return random_; }

  // Runs one frame that lasted `realSeconds` (scaled by the time scale into game time).
  void RunFrame(float realSeconds, FrameDraw draw = FrameDraw::Draw);

  // While paused, frames still run (input, the UI, every hook, drawing) but no game time passes:
  // deltaTime is 0, so physics does not step, scheduled calls and timed waits do not come due,
  // and whatever moves by deltaTime stands still.
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

  // Systems take part in every frame in the order they were added; the engine does not own them.
  void AddSystem(System& system);
  void RemoveSystem(System& system);

  // Services: one object per type, registered by whoever owns it; the engine owns none.
  //
  //   service                      owner                    registered for
  //   Prefs, InputQueue, Platform, GameHost (app/)          the host's whole life, which
  //   PhysicsWorld, Renderer,                               outlasts every scene and component
  //   UISystem, AudioSystem, the run report
  //   Tovani::StoreLinks           the first AdsHandler     from its creation until it is
  //                                                         destroyed (with its scene)
  //   AdNetworks::*Sdk stand-ins   the OfflineNetworks      from its creation, where no SDK is
  //                                component                registered, until it is destroyed
  //
  // An owner withdraws its service (SetService<T>(nullptr)) before it goes. A pointer found here
  // is good for the frame it was found in; a user that keeps one longer holds an
  // eng::ServiceRef<T> (engine/core/service_ref.h), which says so loudly once the owner is gone.
  template <class T>
  void SetService(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* FindService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  T& GetService() const {
    T* s = FindService<T>();
    assert(s != nullptr && "service not registered");
    return *s;
  }

  void SetSceneSource(const SceneSource* source) { sceneSource_ = source; }
  // Replaces the scene with build index `buildIndex` at the end of this frame. An error (logged
  // too, for callers that only ask) when the scene cannot be loaded; the current scene then stays.
  Result<> LoadScene(int buildIndex);
  // Loads the scene in the background; it replaces the current one at the end of the first frame
  // after it is ready, and the handle reports done from then on.
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  // Starts reading the scene on a worker now, for a LoadSceneAsync of it later (a boot scene's
  // wait): that load then takes the prepared blueprint and does not wait for the file. Nothing
  // else changes, so a run lands its scene on the same frame either way.
  void PrepareSceneAhead(int buildIndex);
  // Replaces the scene with this blueprint now (start-up and tests).
  void ReplaceScene(const Blueprint& blueprint, int buildIndex = -1);
  // Build index of the current scene, -1 before the first load.
  int ActiveSceneIndex() const { return activeSceneIndex_; }
  // How many scene loads failed so far; a tool treats any as a failed run.
  int FailedSceneLoads() const { return failedLoads_; }

  // Game events, written as JSON lines by whoever listens (the --events file).
  using EventListener = std::function<void(std::uint64_t frame, std::string_view name,
                                           const std::vector<EventField>& fields)>;
  void SetEventListener(EventListener listener) { eventListener_ = std::move(listener); }
  void EmitEvent(std::string_view name, const std::vector<EventField>& fields = {});
  // The same from a braced list; nothing is built when nobody listens.
  void EmitEvent(std::string_view name, std::initializer_list<EventField> fields);

 private:
  void SwapScene(const Blueprint& blueprint, int buildIndex);

  Time time_;
  Random random_;
  std::unique_ptr<Scene> scene_;
  std::vector<System*> systems_;
  std::unordered_map<std::type_index, void*> services_;
  const SceneSource* sceneSource_ = nullptr;
  std::shared_ptr<const Blueprint> requestedScene_;
  int requestedIndex_ = -1;
  std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
  std::map<int, std::future<std::shared_ptr<const Blueprint>>> preparedAhead_;
  int activeSceneIndex_ = -1;
  int failedLoads_ = 0;
  bool inFrame_ = false;
  bool paused_ = false;
  double physicsAccumulator_ = 0.0;
  EventListener eventListener_;
  Engine* previous_ = nullptr;
};

}  // namespace eng
