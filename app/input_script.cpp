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

eng::Result<InputScript> InputScript::Load(const std::filesystem::path& file) {
  const eng::Result<std::string> text = eng::ReadTextFile(file, file.string());
  if (!text) return text.Error();
  return Parse(*text, file.string());
}

eng::Result<InputScript> InputScript::Parse(const std::string& text, const std::string& source) {
  const eng::Result<Json> document = eng::ParseJsonText(text, source);
  if (!document) return document.Error();
  const Json& root = *document;
  if (!root.is_array()) return eng::Error{source, "expected a list of steps"};
  InputScript script;
  for (std::size_t i = 0; i < root.size(); ++i) {
    const Json& step = root[i];
    const std::string at = source + ": /" + std::to_string(i);
    if (!step.is_object()) {
      return eng::Error{at, "expected an object such as {\"frame\": 10, \"tap\": \"PlayButton\"}"};
    }
    ScriptStep s;
    auto frame = step.find("frame");
    if (frame == step.end() || !frame->is_number_unsigned() || frame->get<std::uint64_t>() == 0) {
      return eng::Error{at + "/frame", "expected a frame number (frames are counted from 1)"};
    }
    s.frame = frame->get<std::uint64_t>();
    int actions = 0;
    for (const auto& [key, value] : step.items()) {
      if (key == "frame") continue;
      ++actions;
      const std::string field = fmt::format("{}/{}", at, key);
      if (key == "tap") {
        if (!value.is_string() || value.get<std::string>().empty()) {
          return eng::Error{field, "expected an object name"};
        }
        s.action = ScriptStep::Action::Tap;
        s.target = value.get<std::string>();
      } else if (key == "down" || key == "move" || key == "up") {
        if (!ReadPoint(value, s.position)) {
          return eng::Error{field,
                            fmt::format("expected [x, y] in screen pixels, each from -{:.0f} "
                                        "to {:.0f}",
                                        kMaxPixel, kMaxPixel)};
        }
        s.action = key == "down"   ? ScriptStep::Action::Down
                   : key == "move" ? ScriptStep::Action::Move
                                   : ScriptStep::Action::Up;
      } else if (key == "key") {
        if (!ReadKey(value, s)) {
          return eng::Error{field,
                            "expected a key name such as \"Down\", \"Return\" or \"Shift+Tab\""};
        }
        s.action = ScriptStep::Action::Key;
      } else if (key == "pad") {
        if (!ReadPadButton(value, s)) {
          return eng::Error{field,
                            "expected a pad button such as \"a\", \"b\", \"start\" or \"dpdown\""};
        }
        s.action = ScriptStep::Action::Pad;
      } else {
        return eng::Error{field, "unknown step; expected tap, down, move, up, key or pad"};
      }
    }
    if (actions != 1) {
      return eng::Error{at, "expected exactly one of tap, down, move, up, key or pad"};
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
