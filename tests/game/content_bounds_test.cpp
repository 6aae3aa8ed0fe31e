// Values of the shipped content that would break the game (prices that pay the player, ad
// stand-ins that never load or reward at once, store and bottle buttons that store choice -5, a
// settings group entry that is no toggle) are errors, located at the value: reported by
// --check-content and when the scene is loaded.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/content/check_content.h"
#include "engine/content/content_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/game/content_scene_fixture.h"
#include "tests/support/inline_scene.h"
#include "tests/support/scoped_temp_dir.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Calls `visit` on every component of the scene with its JSON path, until it returns true.
bool ForEachComponent(Json& objects, const std::string& path,
                      const std::function<bool(Json&, const std::string&)>& visit) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    Json& object = objects[i];
    const std::string at = path + "/" + std::to_string(i);
    if (object.contains("components")) {
      Json& components = object["components"];
      for (std::size_t c = 0; c < components.size(); ++c) {
        if (visit(components[c], at + "/components/" + std::to_string(c))) return true;
      }
    }
    if (object.contains("children") &&
        ForEachComponent(object["children"], at + "/children", visit)) {
      return true;
    }
  }
  return false;
}

// Sets `key` of the first component of `type`; the path of the value.
std::string SetSetting(Json& scene, const std::string& type, const std::string& key, Json value) {
  std::string found;
  ForEachComponent(scene["objects"], "/objects", [&](Json& component, const std::string& at) {
    if (component["type"] != type) return false;
    component[key] = std::move(value);
    found = at + "/" + key;
    return true;
  });
  EXPECT_FALSE(found.empty()) << "no " << type << " in the scene";
  return found;
}

// Sets the arg of the first onClick binding calling `method` (erases it for null); the path of
// the onClick setting.
std::string SetButtonArg(Json& scene, const std::string& method, Json arg) {
  std::string found;
  ForEachComponent(scene["objects"], "/objects", [&](Json& component, const std::string& at) {
    if (!component.contains("onClick")) return false;
    for (Json& binding : component["onClick"]) {
      if (binding["method"] != method) continue;
      if (arg.is_null()) {
        binding.erase("arg");
      } else {
        binding["arg"] = arg;
      }
      found = at + "/onClick";
      return true;
    }
    return false;
  });
  EXPECT_FALSE(found.empty()) << "no button calls " << method;
  return found;
}

// The path of the settings group's list after its second entry is made to name the group's own
// object, which carries no toggle (or is made null).
std::string BreakSettingsGroup(Json& scene, bool null) {
  std::string found;
  ForEachComponent(scene["objects"], "/objects", [&](Json& component, const std::string& at) {
    if (component["type"] != "UISettingsButton") return false;
    Json& entries = component["_settignsChildren"];
    if (null) {
      entries[1] = nullptr;
      found = at + "/_settignsChildren/1";
    } else {
      // The first entry's parent: the group's own holder, which is no toggle.
      const std::string first = entries[0].get<std::string>();
      entries[1] = first.substr(0, first.rfind('/'));
      found = at + "/_settignsChildren";
    }
    return true;
  });
  return found;
}

struct Case {
  const char* name;
  const char* scene;                         // "boot" or "game"
  std::function<std::string(Json&)> damage;  // the path the error must name
  const char* message;
};

std::vector<Case> Cases() {
  const auto setting = [](const char* type, const char* key, Json value) {
    return [=](Json& scene) { return SetSetting(scene, type, key, value); };
  };
  const auto arg = [](const char* method, Json value) {
    return [=](Json& scene) { return SetButtonArg(scene, method, value); };
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {
      {"a negative first speed price", "game",
       setting("UpgradeManager", "_firstShootingUpgradePrice", -200),
       "expected a whole number from 1 to 1000000, got -200"},
      {"a first power price of 0", "game", setting("UpgradeManager", "_firstPowerUpgradePrice", 0),
       "expected a whole number from 1 to 1000000, got 0"},
      {"a negative load delay", "boot", setting("OfflineNetworks", "admobLoadDelay", -1),
       "expected a number from 0 to 300, got -1"},
      {"a load delay of 1e30", "boot", setting("OfflineNetworks", "videoNetLoadDelay", 1e30),
       "expected a number from 0 to 300, got 1e+30"},
      {"a fill rate of 2", "boot", setting("OfflineNetworks", "applovinFillRate", 2),
       "expected a number from 0 to 1, got 2"},
      {"a fill rate of -1", "boot", setting("OfflineNetworks", "admobFillRate", -1),
       "expected a number from 0 to 1, got -1"},
      // JSON has no NaN; written out it is null, which is no number either.
      {"a fill rate of NaN", "boot", setting("OfflineNetworks", "videoNetFillRate", nan),
       "expected a number, got null"},
      {"a video of 0 s", "boot", setting("OfflineNetworks", "admobVideoLength", 0),
       "expected a number from 1 to 300, got 0"},
      {"a video of -5 s", "boot", setting("OfflineNetworks", "applovinVideoLength", -5),
       "expected a number from 1 to 300, got -5"},
      {"a video of 1e30 s", "boot", setting("OfflineNetworks", "videoNetVideoLength", 1e30),
       "expected a number from 1 to 300, got 1e+30"},
      {"a negative gap between fills", "boot", setting("OfflineNetworks", "admobFillGap", -1),
       "expected a number from 0 to 86400, got -1"},
      {"no fill an hour", "boot", setting("OfflineNetworks", "applovinFillsPerHour", 0),
       "expected a whole number from 1 to 3600, got 0"},
      {"store item 0", "game", arg("SelectShooter", 0),
       "\"SelectShooter\" of \"Store\": expected an argument from 1 to 100, got 0"},
      {"store item -5", "game", arg("SelectShooter", -5),
       "expected an argument from 1 to 100, got -5"},
      {"store item INT_MIN", "game", arg("SelectShooter", std::numeric_limits<int>::min()),
       "expected an argument from 1 to 100, got -2147483648"},
      {"a store item without a number", "game", arg("SelectShooter", nullptr),
       "expected an argument from 1 to 100, got none"},
      {"bottle 0", "game", arg("SelectBottle", 0), "expected an argument from 1 to 100, got 0"},
      {"bottle INT_MIN", "game", arg("SelectBottle", std::numeric_limits<int>::min()),
       "expected an argument from 1 to 100, got -2147483648"},
      {"a settings entry without a toggle", "game",
       [](Json& scene) { return BreakSettingsGroup(scene, false); },
       "(object \"Settings\") is not a settings toggle (IUISettingsChild)"},
      {"a settings entry of null", "game",
       [](Json& scene) { return BreakSettingsGroup(scene, true); },
       "expected the path of a settings toggle (IUISettingsChild), got null"},
  };
}

bool HasError(const std::vector<std::string>& errors, const std::string& file,
              const std::string& path, const std::string& message) {
  return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
    return e.find(file + ": " + path) != std::string::npos && e.find(message) != std::string::npos;
  });
}

TEST(ContentBounds, EachValueThatBreaksTheGameIsALocatedErrorAtCheckAndAtLoad) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    eng::test::ScopedTempDir dir;
    const fs::path root = dir.Path() / "content";
    fs::copy(eng::test::SourceContentRoot(), root, fs::copy_options::recursive);
    const std::string file = std::string("scenes/") + c.scene + ".json";
    Json scene = Json::parse(std::ifstream(root / file));
    const std::string path = c.damage(scene);
    std::ofstream(root / file) << scene.dump(1);

    const std::vector<std::string> checked =
        eng::Messages(eng::CheckContent(root, ContentRegistry()));
    EXPECT_TRUE(HasError(checked, file, path, c.message)) << ::testing::PrintToString(checked);

    // Loading: an error of the file fails the load; one found as its objects are built is logged.
    eng::ContentLoader loader(root, ContentRegistry());
    std::vector<eng::Error> found;
    const auto blueprint = loader.LoadScene(file, found);
    std::vector<std::string> errors = eng::Messages(found);
    if (blueprint != nullptr) {
      eng::log::CaptureLog log;
      eng::Engine engine;
      eng::Scene built(engine);
      blueprint->Build(built);
      errors = log.Lines();
    }
    EXPECT_TRUE(HasError(errors, file, path, c.message)) << ::testing::PrintToString(errors);
  }
}

}  // namespace
}  // namespace game_test
