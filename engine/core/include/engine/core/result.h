// Error and Result: what a call that can fail gives back.
//
//   eng::Result<eng::SpriteRef> sprite = eng::LoadSprite(file);
//   if (!sprite) log.error("{}", sprite.Error().Message());  // "art/ball.svg: no such file"
//   else Use(*sprite);
//
//   eng::Result<> opened = display.Open(options);  // no value: fine, or an Error
//
// An Error says where (a file, a file and a JSON pointer, an option) and what went wrong; its
// message is "<where>: <what>", or the what alone where there is no place to name. Its kind tells
// apart failures a caller answers differently: a store held by another game (try later) from one
// that failed. A call that reports every problem it finds (content loading) gives a
// std::vector<Error>.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

enum class ErrorKind {
  kFailed,  // it did not happen
  kBusy,    // something else holds what it needs for now; it may succeed later
};

struct Error {
  // "content/scenes/game.json: /objects/3", "--seed", a path, or the step that failed and its
  // place ("cannot save screenshot shots/a.png"); empty when the what names its place itself.
  std::string where;
  std::string what;  // "expected a number, got \"fast\""
  ErrorKind kind = ErrorKind::kFailed;

  // "<where>: <what>", or `what` alone when `where` is empty.
  std::string Message() const { return where.empty() ? what : where + ": " + what; }

  friend bool operator==(const Error&, const Error&) = default;
};

// Every message of `errors`, in order.
std::vector<std::string> Messages(const std::vector<Error>& errors);

// A T, or the Error that kept the call from making one. Asking a failed result for its value, or
// a good one for its error, is a programmer's mistake (asserted).
template <class T = void>
class [[nodiscard]] Result {
 public:
  // Not explicit, so a call returns its value or its error as they are.
  Result(T value) : state_(std::move(value)) {}
  Result(eng::Error error) : state_(std::move(error)) {}

  explicit operator bool() const { return state_.index() == 0; }

  T& operator*() { return std::get<0>(Checked()); }
  const T& operator*() const { return std::get<0>(Checked()); }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

  const eng::Error& Error() const {
    assert(!*this);
    return std::get<1>(state_);
  }

 private:
  std::variant<T, eng::Error>& Checked() {
    assert(*this);
    return state_;
  }
  const std::variant<T, eng::Error>& Checked() const {
    assert(*this);
    return state_;
  }

  std::variant<T, eng::Error> state_;
};

// Fine (default), or an Error.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(eng::Error error) : error_(std::move(error)), failed_(true) {}

  explicit operator bool() const { return !failed_; }

  const eng::Error& Error() const {
    assert(failed_);
    return error_;
  }

 private:
  eng::Error error_;
  bool failed_ = false;
};

}  // namespace eng
