#include "fuzz/targets/fuzz_targets.h"

#include <unistd.h>

#include <cassert>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/input_script.h"
#include "app/registry.h"
#include "engine/content/content_loader.h"
#include "engine/core/blueprint.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/svg_size.h"

namespace skyvolley::fuzz {
namespace {

namespace fs = std::filesystem;

std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

fs::path& ContentRoot() {
  static fs::path root = SKYVOLLEY_SOURCE_DIR "/content";
  return root;
}

// One scratch folder per process, emptied before each store and removed at exit.
struct Scratch {
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "skyvolley-fuzz-XXXXXX").string();
    [[maybe_unused]] const char* made = mkdtemp(pattern.data());
    assert(made != nullptr);
    dir = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

const fs::path& ScratchDir() {
  static const Scratch scratch;
  return scratch.dir;
}

void Build(const eng::Blueprint* blueprint) {
  if (blueprint == nullptr) return;
  eng::Engine scratch;
  eng::Scene scene(scratch);
  blueprint->Build(scene);
}

}  // namespace

void SetContentRoot(const fs::path& root) {
  ContentRoot() = root;
}

void ContentText(const std::uint8_t* data, std::size_t size) {
  static const eng::ComponentRegistry registry = BuildRegistry();
  eng::ContentLoader loader(ContentRoot(), registry);
  std::vector<std::string> errors;
  Build(loader.ParseSceneText(Text(data, size), "fuzz.json", errors).get());
  Build(loader.ParseTemplateText(Text(data, size), "fuzz.json", errors).get());
}

void ScriptText(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (auto script = InputScript::Parse(std::string(Text(data, size)), "fuzz.json", error)) {
    script->StepsAt(script->LastFrame());
  }
}

void StoreFile(const std::uint8_t* data, std::size_t size) {
  const fs::path dir = ScratchDir() / "data";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.sqlite3", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    eng::Prefs prefs(dir, /*busyTimeoutMs=*/0);
    prefs.GetInt("cash");
    prefs.GetFloat("shootingLevel", 1.0f);
    prefs.GetString("sound", "se");
    prefs.HasKey("record");
    prefs.SetInt("cash", 37);
    prefs.SetFloat("shootingLevel", 1.5f);
    prefs.SetString("sound", "sd");
    prefs.Update([](eng::Prefs& p) { p.SetInt("record", p.GetInt("record") + 1); });
    prefs.DeleteKey("sound");
  }
  // The store opens again after whatever the first opening did with the file.
  eng::Prefs again(dir, 0);
  again.GetInt("cash");
}

void SvgText(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (auto pixels = eng::ReadSvgSize(Text(data, size), error)) {
    eng::WithinSpriteLimits(*pixels, error);
  }
}

}  // namespace skyvolley::fuzz
