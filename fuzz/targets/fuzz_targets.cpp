#include "fuzz/targets/fuzz_targets.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/input_script.h"
#include "app/registry.h"
#include "app/window_state.h"
#include "engine/content/content_loader.h"
#include "engine/core/blueprint.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/window_placement.h"
#include "engine/prefs/prefs.h"
#include "engine/render/internal/svg_size.h"
#include "src/game/choice_keys.h"
#include "src/game/compact_number.h"
#include "src/game/data.h"
#include "src/progression/upgrade_prices.h"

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

// An empty folder for one input's store.
fs::path FreshDataDir() {
  const fs::path dir = ScratchDir() / "data";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir;
}

// Binds `value` as the integer or real it reads as in full, else as text.
void BindValue(sqlite3_stmt* statement, std::string_view type, const std::string& value) {
  const char* begin = value.c_str();
  char* end = nullptr;
  errno = 0;
  if (type == "int") {
    const long long number = std::strtoll(begin, &end, 10);
    if (!value.empty() && *end == '\0' && errno == 0) {
      sqlite3_bind_int64(statement, 3, number);
      return;
    }
  } else if (type == "float") {
    const double number = std::strtod(begin, &end);
    if (!value.empty() && *end == '\0') {
      sqlite3_bind_double(statement, 3, number);
      return;
    }
  }
  sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

// The rows of "key=type:value" lines, written as another tool (or an older game) would; lines
// of another form, and rows the table refuses (an unknown type, a NaN), are left out.
void WriteRows(const fs::path& dir, std::string_view text) {
  { const eng::Prefs create(dir, 0); }
  sqlite3* db = nullptr;
  if (sqlite3_open((dir / "prefs.sqlite3").c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                     &insert, nullptr);
  while (!text.empty() && insert != nullptr) {
    const std::size_t eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    const std::size_t equals = line.find('=');
    const std::size_t colon = line.find(':', equals == std::string_view::npos ? 0 : equals);
    if (equals == std::string_view::npos || colon == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals);
    const std::string_view type = line.substr(equals + 1, colon - equals - 1);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
    BindValue(insert, type, std::string(line.substr(colon + 1)));
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

// A fault the fuzzer must report: the readers let a value through that breaks the game.
void Require(bool holds) {
  if (!holds) std::abort();
}

constexpr int kFirstSpeedPrice = 200;
constexpr int kFirstPowerPrice = 75;

void ReadLevelsAndPrices() {
  const float speed = Tovani::Data::GetShootingSpeed();
  const int power = Tovani::Data::GetShootingPower();
  const int speedPrice = Tovani::ShootingUpgradePrice(kFirstSpeedPrice, speed);
  const int powerPrice = Tovani::PowerUpgradePrice(kFirstPowerPrice, power);
  // The shop starts both levels at 1 and only raises them: no level is ever cheaper than that.
  Require(speedPrice >= 2 * kFirstSpeedPrice && powerPrice >= kFirstPowerPrice);
  Tovani::SpeedLevelLabel(speed, ",");
  Tovani::PowerLevelLabel(power);
  Tovani::CompactNumberK(speedPrice, ".");
  const int cash = Tovani::Data::GetCash();
  Tovani::CashLabelOnOpen(cash, ".");
  Tovani::CashLabelAfterBuying(cash, ",");
  Tovani::CompactNumber(Tovani::Data::GetRecord(), ".");
}

void BuyAndReward() {
  const int cash = Tovani::Data::GetCash();
  const auto speed = Tovani::Data::BuyShootingSpeed(
      [](float s) { return Tovani::ShootingUpgradePrice(kFirstSpeedPrice, s); }, 0.2f);
  Require(!speed.bought ||
          (speed.price >= 2 * kFirstSpeedPrice && speed.cash == cash - speed.price));
  const auto power = Tovani::Data::BuyShootingPower(
      [](int p) { return Tovani::PowerUpgradePrice(kFirstPowerPrice, p); }, 1);
  Require(!power.bought || power.price >= kFirstPowerPrice);
  const int before = Tovani::Data::GetCash();
  const Tovani::Data::Reward reward = Tovani::Data::RewardVideo();
  Require(reward.added >= 0 && (before < 0 || reward.cash >= before));
}

void ReadSettingsAndChoices(const eng::Prefs& prefs) {
  Tovani::Data::IsSoundOn();
  Tovani::Data::IsVibrationOn();
  for (const std::string* key :
       {&Tovani::ChoiceKeys::SelectedTheme, &Tovani::ChoiceKeys::SelectedShooter,
        &Tovani::ChoiceKeys::SelectedBall, &Tovani::ChoiceKeys::SelectedBottle}) {
    prefs.GetInt(*key, Tovani::ChoiceKeys::kDefaultChoice);
  }
}

void PlaceStoredWindow(const eng::Prefs& prefs) {
  const eng::StoredWindow stored = ReadWindowState(prefs);
  // A laptop panel and a second display to its left, above the primary's top.
  const eng::WindowPlacement placed =
      eng::PlaceWindow(stored, {{0, 0, 1366, 728}, {-1920, -200, 1920, 1040}});
  Require(placed.width > 0 && placed.height > 0);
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
  std::vector<eng::Error> errors;
  Build(loader.ParseSceneText(Text(data, size), "fuzz.json", errors).get());
  Build(loader.ParseTemplateText(Text(data, size), "fuzz.json", errors).get());
}

void ScriptText(const std::uint8_t* data, std::size_t size) {
  if (auto script = InputScript::Parse(std::string(Text(data, size)), "fuzz.json")) {
    script->StepsAt(script->LastFrame());
  }
}

void StoreFile(const std::uint8_t* data, std::size_t size) {
  const fs::path dir = FreshDataDir();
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
    [[maybe_unused]] const eng::Result<eng::Prefs::Stored> updated =
        prefs.Update([](eng::Prefs& p) { p.SetInt("record", p.GetInt("record") + 1); });
    prefs.DeleteKey("sound");
  }
  // The store opens again after whatever the first opening did with the file.
  eng::Prefs again(dir, 0);
  again.GetInt("cash");
}

void StoredValues(const std::uint8_t* data, std::size_t size) {
  const fs::path dir = FreshDataDir();
  WriteRows(dir, Text(data, size));
  eng::Prefs prefs(dir, /*busyTimeoutMs=*/0);
  eng::Engine engine;
  engine.SetService<eng::Prefs>(&prefs);
  ReadLevelsAndPrices();
  ReadSettingsAndChoices(prefs);
  PlaceStoredWindow(prefs);
  BuyAndReward();
  ReadLevelsAndPrices();
}

void SvgText(const std::uint8_t* data, std::size_t size) {
  if (const eng::Result<eng::Vec2> pixels = eng::ReadSvgSize(Text(data, size))) {
    [[maybe_unused]] const eng::Result<> limits = eng::WithinSpriteLimits(*pixels);
  }
}

}  // namespace skyvolley::fuzz
