#include "app/input_script.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace skyvolley {
namespace {

using Json = nlohmann::json;

bool ReadPoint(const Json& j, eng::Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string(), error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source,
                                              std::string& error) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    error = source + ": not valid JSON: " + e.what();
    return std::nullopt;
  }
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
          error = fmt::format("{}/{}: expected [x, y] in screen pixels", at, key);
          return std::nullopt;
        }
        s.action = key == "down"   ? ScriptStep::Action::Down
                   : key == "move" ? ScriptStep::Action::Move
                                   : ScriptStep::Action::Up;
      } else {
        error = fmt::format("{}/{}: unknown step; expected tap, down, move or up", at, key);
        return std::nullopt;
      }
    }
    if (actions != 1) {
      error = at + ": expected exactly one of tap, down, move or up";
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
