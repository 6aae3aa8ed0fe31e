// Games that share one data dir, run as separate processes of the real program: what each pays
// reaches the store, or the program says it did not.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The score of the run_end line of an events file, or -1.
int EndScore(const fs::path& events) {
  std::ifstream in(events);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (event["event"] == "run_end") return event["score"].get<int>();
  }
  return -1;
}

// `cmd` of one autoplay game, its exit status going to <dir>/<name>.status.
std::string Game(const fs::path& dir, const std::string& name, int seed) {
  return "(" SKYVOLLEY_BINARY " --headless --autoplay --seed " + std::to_string(seed) +
         " --data-dir " + (dir / "data").string() + " --events " + (dir / name).string() +
         ".jsonl >/dev/null 2>" + (dir / name).string() + ".err; echo $? > " +
         (dir / name).string() + ".status)";
}

int StoredInt(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

TEST(SharedStore, TwoGamesAtOnceOnOneDataDirBothPay) {
  const eng::test::ScopedTempDir dir;
  ASSERT_EQ(
      std::system((Game(dir.Path(), "a", 1) + " & " + Game(dir.Path(), "b", 2) + "; wait").c_str()),
      0);
  EXPECT_EQ(ReadAll(dir.Path() / "a.status"), "0\n") << ReadAll(dir.Path() / "a.err");
  EXPECT_EQ(ReadAll(dir.Path() / "b.status"), "0\n") << ReadAll(dir.Path() / "b.err");
  const int a = EndScore(dir.Path() / "a.jsonl");
  const int b = EndScore(dir.Path() / "b.jsonl");
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  const fs::path store = dir.Path() / "data" / "prefs.sqlite3";
  EXPECT_EQ(StoredInt(store, "cash"), a + b);
  EXPECT_EQ(StoredInt(store, "record"), std::max(a, b));
}

TEST(SharedStore, AGameLockedOutPastTheBusyTimeoutSaysItsRunWasNotSaved) {
  const eng::test::ScopedTempDir dir;
  fs::create_directories(dir.Path() / "data");
  const fs::path store = dir.Path() / "data" / "prefs.sqlite3";
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder,
                         "PRAGMA journal_mode = WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, type "
                         "TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL); "
                         "INSERT INTO prefs VALUES('cash', 'int', 5); BEGIN IMMEDIATE",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The lock is held for the whole run: its payment waits, is kept, and is still refused at exit.
  std::system(Game(dir.Path(), "a", 1).c_str());
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  EXPECT_GT(EndScore(dir.Path() / "a.jsonl"), 0);
  EXPECT_EQ(ReadAll(dir.Path() / "a.status"), "1\n");
  EXPECT_NE(ReadAll(dir.Path() / "a.err").find("were NOT saved: another process kept the store"),
            std::string::npos)
      << ReadAll(dir.Path() / "a.err");
  EXPECT_EQ(StoredInt(store, "cash"), 5);
}

}  // namespace
