// Routines: C++20 coroutines that the scene resumes once per frame.
//
//   eng::Routine Blink() {
//     co_await eng::WaitSeconds{0.5f};   // seconds of game time
//     co_await eng::NextFrame{};         // exactly one frame
//   }
//   ...
//   StartRoutine(Blink());               // from a component; runs until its first wait at once
//
// A routine belongs to the component that started it and ends with the component's object.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

// Waits for the next frame.
struct NextFrame {};
// Waits until this many seconds of game time have passed (resumes in the first frame after).
struct WaitSeconds {
  float seconds = 0.0f;
};
// Waits until the predicate holds, testing it once per frame.
struct WaitUntil {
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    // What the routine waits for; filled in by the awaited value.
    std::uint64_t suspendedFrame = 0;
    double resumeAtTime = 0.0;
    std::function<bool()> condition;
    std::exception_ptr error;
    bool started = false;
    // Set by the scene before each resume, so waits know "now".
    std::uint64_t nowFrame = 0;
    double nowTime = 0.0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame) {
      Reset();
      return {};
    }
    std::suspend_always await_transform(WaitSeconds wait) {
      Reset();
      resumeAtTime = nowTime + static_cast<double>(wait.seconds);
      return {};
    }
    std::suspend_always await_transform(WaitUntil wait) {
      Reset();
      condition = std::move(wait.condition);
      return {};
    }

   private:
    void Reset() {
      suspendedFrame = nowFrame;
      resumeAtTime = 0.0;
      condition = nullptr;
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Done() const { return !handle_ || handle_.done(); }

  // Resumes the routine if what it waits for has come; returns false once it has ended.
  // An exception thrown inside the routine is rethrown here.
  bool Step(std::uint64_t frame, double time) {
    if (Done()) return false;
    promise_type& p = handle_.promise();
    if (p.started) {
      if (frame <= p.suspendedFrame) return true;
      if (time < p.resumeAtTime) return true;
      if (p.condition && !p.condition()) return true;
    }
    p.started = true;
    p.nowFrame = frame;
    p.nowTime = time;
    handle_.resume();
    if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
    return !handle_.done();
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace eng
