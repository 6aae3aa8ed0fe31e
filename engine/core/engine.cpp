/*
 * Drives the game frame by frame and swaps scenes. RunFrame turns real seconds into game time,
 * feeds an accumulator that pays for the fixed physics steps, and passes control between the
 * systems and the scene's hooks. Scene loads requested meanwhile are only recorded, in
 * requestedScene_ or asyncLoads_, and take effect near the end of a frame through SwapScene. This
 * way no hook has its scene replaced under it.
 */
#include "engine/core/engine.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/worker_launch.h"

namespace eng {
namespace {
Engine* current = nullptr;
}  // namespace

// previous_ takes the old value of current before the body overwrites it, so nested engines form a
// stack and must be destroyed in reverse order.
Engine::Engine(std::uint64_t seed)
    : random_(seed), scene_(std::make_unique<Scene>(*this)), previous_(current) {
  current = this;
}

Engine::~Engine() {
  // Workers hold a plain pointer to the scene source, so the source must outlive these waits.
  for (auto& load : asyncLoads_) {
    if (load->prepared_.valid()) load->prepared_.wait();
  }
  for (auto& [index, prepared] : preparedAhead_) prepared.wait();
  // The scene goes while current still points here, so code run by its destruction can still call
  // Engine::Current().
  scene_.reset();
  current = previous_;
}

Engine& Engine::Current() {
  assert(current != nullptr && "no engine is running");
  return *current;
}

bool Engine::HasCurrent() {
  return current != nullptr;
}

// RunFrame iterates over systems_ directly, so a system's own callbacks must not add or remove
// systems.
void Engine::AddSystem(System& system) {
  systems_.push_back(&system);
}

void Engine::RemoveSystem(System& system) {
  std::erase(systems_, &system);
}

void Engine::RunFrame(float realSeconds, FrameDraw draw) {
  assert(!inFrame_ && "RunFrame does not nest");
  inFrame_ = true;
  // A negative duration counts as 0, and the cap applies after scaling.
  time_.deltaTime =
      paused_ ? 0.0f : std::min(std::max(0.0f, realSeconds) * time_.timeScale, Time::kLongestFrame);
  time_.time += static_cast<double>(time_.deltaTime);
  ++time_.frameCount;

  for (System* s : systems_) s->BeginFrame(*this);

  scene_->RunPendingStarts();
  physicsAccumulator_ += static_cast<double>(time_.deltaTime);
  const double step = static_cast<double>(time_.fixedDeltaTime);
  // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
  // 0.01, and the next 0.05 runs three. The 1e-9 keeps rounding from delaying a step that is due.
  while (physicsAccumulator_ + 1e-9 >= step) {
    scene_->RunPhysicsStepHooks();
    for (System* s : systems_) s->FixedStep(*this, time_.fixedDeltaTime);
    scene_->RunPendingStarts();
    physicsAccumulator_ -= step;
  }

  scene_->RunPendingStarts();
  scene_->RunFrameHooks();
  scene_->RunDueCalls();
  scene_->RunRoutines();
  scene_->RunLateFrameHooks();

  if (draw == FrameDraw::Draw) {
    for (System* s : systems_) s->Draw(*this);
  }

  scene_->RunEndOfFrame();
  if (requestedScene_ != nullptr) {
    // Moved out first, so a request made by the new scene's hooks survives until the next frame.
    auto blueprint = std::move(requestedScene_);
    SwapScene(*blueprint, requestedIndex_);
  }
  // A load lands at the end of the frame after the one that started it, waiting for the worker
  // if need be, so that a run replays frame for frame whatever the threads did. The new scene's
  // hooks may start further loads, so the list is taken out while it is walked.
  std::vector<std::shared_ptr<SceneLoad>> loads;
  loads.swap(asyncLoads_);
  for (auto& load : loads) {
    // A load started in frame 10 is put back at the end of frame 10 and lands at the end of frame
    // 11.
    if (!load->prepared_.valid() || load->startFrame_ == time_.frameCount) {
      asyncLoads_.push_back(std::move(load));
      continue;
    }
    auto blueprint = load->prepared_.get();
    if (blueprint != nullptr) {
      SwapScene(*blueprint, load->buildIndex_);
    } else {
      load->failed_ = true;
      ++failedLoads_;
    }
    load->done_ = true;
  }

  for (System* s : systems_) s->EndFrame(*this);
  inFrame_ = false;
}

Result<> Engine::LoadScene(int buildIndex) {
  if (sceneSource_ == nullptr) {
    Error error{fmt::format("cannot load scene {}", buildIndex), "no scene source is set"};
    log::Get("core").error("{}", error.Message());
    return error;
  }
  auto blueprint = sceneSource_->Prepare(buildIndex);
  if (blueprint == nullptr) {
    ++failedLoads_;
    // The source has logged why.
    return Error{fmt::format("scene {}", buildIndex), "not loaded"};
  }
  // The last successful request wins; a failed one leaves an earlier request standing.
  requestedScene_ = std::move(blueprint);
  requestedIndex_ = buildIndex;
  return {};
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
  auto load = std::make_shared<SceneLoad>();
  load->buildIndex_ = buildIndex;
  load->startFrame_ = time_.frameCount;
  if (sceneSource_ == nullptr) {
    log::Get("core").error("cannot load scene {}: no scene source is set", buildIndex);
    load->done_ = true;
    load->failed_ = true;
    ++failedLoads_;
    return load;
  }
  // The prepared result is used up here, so a later load of the same index reads again.
  if (auto ahead = preparedAhead_.find(buildIndex); ahead != preparedAhead_.end()) {
    load->prepared_ = std::move(ahead->second);
    preparedAhead_.erase(ahead);
  } else {
    const SceneSource* source = sceneSource_;
    load->prepared_ =
        std::async(kWorkerLaunch, [source, buildIndex] { return source->Prepare(buildIndex); });
  }
  asyncLoads_.push_back(load);
  return load;
}

void Engine::PrepareSceneAhead(int buildIndex) {
  if (sceneSource_ == nullptr || preparedAhead_.contains(buildIndex)) return;
  const SceneSource* source = sceneSource_;
  preparedAhead_.emplace(buildIndex, std::async(kWorkerLaunch, [source, buildIndex] {
                           return source->Prepare(buildIndex);
                         }));
}

void Engine::ReplaceScene(const Blueprint& blueprint, int buildIndex) {
  // Between frames only: inside one, the frame's walks over the scene would lose their footing.
  assert(!inFrame_ && "ReplaceScene is for start-up and tests; hooks use LoadScene");
  SwapScene(blueprint, buildIndex);
}

void Engine::SwapScene(const Blueprint& blueprint, int buildIndex) {
  scene_->UnloadAllButKept();
  std::vector<SceneObject*> batch = blueprint.Build(*scene_);
  // Set before Awaken, so that hooks already see the new index.
  activeSceneIndex_ = buildIndex;
  scene_->Awaken(batch);
  log::Get("core").info("scene {} loaded ({} objects)", blueprint.Source(), batch.size());
}

void Engine::EmitEvent(std::string_view name, const std::vector<EventField>& fields) {
  if (eventListener_) eventListener_(time_.frameCount, name, fields);
}

void Engine::EmitEvent(std::string_view name, std::initializer_list<EventField> fields) {
  if (eventListener_) eventListener_(time_.frameCount, name, std::vector<EventField>(fields));
}

}  // namespace eng
