#include "app/input_script.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

#include "engine/content/json_text.h"
#include "engine/platform/keys.h"

namespace skyvolley {
namespace {

using Json = eng::OrderedJson;

// Far beyond any screen, close enough that every sum the game makes of it stays finite.
constexpr double kMaxPixel = 1.0e6;

bool ReadCoordinate(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double value = j.get<double>();
  if (!(std::fabs(value) <= kMaxPixel)) return false;
  out = static_cast<float>(value);
  return true;
}

bool ReadPoint(const Json& j, eng::Vec2& out) {
  return j.is_array() && j.size() == 2 && ReadCoordinate(j[0], out.x) &&
         ReadCoordinate(j[1], out.y);
}

// "Down", "Return", "Shift+Tab", "p": a key SDL knows by that name, with Shift if asked.
bool ReadKey(const Json& j, ScriptStep& step) {
  if (!j.is_string()) return false;
  std::string name = j.get<std::string>();
  constexpr std::string_view kShift = "Shift+";
  step.shift = name.starts_with(kShift);
  if (step.shift) name.erase(0, kShift.size());
  // A one-letter name is the letter itself, and a letter key's code is the lower-case letter.
  if (name.size() == 1)
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  const std::optional<eng::NamedKey> key = eng::KeyByName(name);
  if (!key) return false;
  step.code = key->code;
  step.scancode = key->scancode;
  return true;
}

bool ReadPadButton(const Json& j, ScriptStep& step) {
  if (!j.is_string()) return false;
  const std::optional<int> button = eng::PadButtonByName(j.get<std::string>());
  if (!button) return false;
  step.code = *button;
  return true;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::string& error) {
  std::vector<std::string> errors;
  const std::optional<std::string> text = eng::ReadTextFile(file, file.string(), errors);
  if (!text) {
    error = errors.front();
    return std::nullopt;
  }
  return Parse(*text, file.string(), error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source,
                                              std::string& error) {
  std::vector<std::string> errors;
  const std::optional<Json> document = eng::ParseJsonText(text, source, errors);
  if (!document) {
    error = errors.front();
    return std::nullopt;
  }
  const Json& root = *document;
  if (!root.is_array()) {
    error = source + ": expected a list of steps";
    return std::nullopt;
  }
  InputScript script;
  for (std::size_t i = 0; i < root.size(); ++i) {
    const Json& step = root[i];
    const std::string at = source + ": /" + std::to_string(i);
    if (!step.is_object()) {
      error = at + ": expected an object such as {\"frame\": 10, \"tap\": \"PlayButton\"}";
      return std::nullopt;
    }
    ScriptStep s;
    auto frame = step.find("frame");
    if (frame == step.end() || !frame->is_number_unsigned() || frame->get<std::uint64_t>() == 0) {
      error = at + "/frame: expected a frame number (frames are counted from 1)";
      return std::nullopt;
    }
    s.frame = frame->get<std::uint64_t>();
    int actions = 0;
    for (const auto& [key, value] : step.items()) {
      if (key == "frame") continue;
      ++actions;
      if (key == "tap") {
        if (!value.is_string() || value.get<std::string>().empty()) {
          error = at + "/tap: expected an object name";
          return std::nullopt;
        }
        s.action = ScriptStep::Action::Tap;
        s.target = value.get<std::string>();
      } else if (key == "down" || key == "move" || key == "up") {
        if (!ReadPoint(value, s.position)) {
          error =
              fmt::format("{}/{}: expected [x, y] in screen pixels, each from -{:.0f} to {:.0f}",
                          at, key, kMaxPixel, kMaxPixel);
          return std::nullopt;
        }
        s.action = key == "down"   ? ScriptStep::Action::Down
                   : key == "move" ? ScriptStep::Action::Move
                                   : ScriptStep::Action::Up;
      } else if (key == "key") {
        if (!ReadKey(value, s)) {
          error = at + "/key: expected a key name such as \"Down\", \"Return\" or \"Shift+Tab\"";
          return std::nullopt;
        }
        s.action = ScriptStep::Action::Key;
      } else if (key == "pad") {
        if (!ReadPadButton(value, s)) {
          error = at + "/pad: expected a pad button such as \"a\", \"b\", \"start\" or \"dpdown\"";
          return std::nullopt;
        }
        s.action = ScriptStep::Action::Pad;
      } else {
        error =
            fmt::format("{}/{}: unknown step; expected tap, down, move, up, key or pad", at, key);
        return std::nullopt;
      }
    }
    if (actions != 1) {
      error = at + ": expected exactly one of tap, down, move, up, key or pad";
      return std::nullopt;
    }
    script.steps_.push_back(std::move(s));
  }
  return script;
}

std::vector<ScriptStep> InputScript::StepsAt(std::uint64_t frame) const {
  std::vector<ScriptStep> out;
  for (const ScriptStep& s : steps_) {
    if (s.frame == frame) out.push_back(s);
  }
  return out;
}

std::uint64_t InputScript::LastFrame() const {
  std::uint64_t last = 0;
  for (const ScriptStep& s : steps_) last = std::max(last, s.frame);
  return last;
}

}  // namespace skyvolley
