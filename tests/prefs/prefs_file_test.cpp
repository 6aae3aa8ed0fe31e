// The store as a file on disk: durability, sharing with another process, the schema other tools
// read, and writes that fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/internal/store_open.h"
#include "engine/prefs/prefs.h"
#include "tests/prefs/prefs_test_support.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;
using testing::ElementsAre;
using testing::IsEmpty;

bool LoggedTrouble(const eng::log::CaptureLog& log) {
  return log.Contains(spdlog::level::warn, "") || log.Contains(spdlog::level::err, "");
}

class PrefsFile : public testing::Test {
 protected:
  eng::test::ScopedTempDir dir_;
};

TEST_F(PrefsFile, EveryWriteIsOnDiskWithoutAClose) {
  const pid_t child = prefs_test::StartChild([&]() -> int {
    // Never destroyed, as when the game is killed: only what each Set committed can survive.
    auto* prefs = new Prefs(dir_.Path());
    prefs->SetInt("level", 12);
    prefs->SetFloat("volume", 0.3f);
    prefs->SetString("name", "Ada");
    prefs->SetInt("level", 13);
    prefs->SetInt("scratch", 1);
    prefs->DeleteKey("scratch");
    _exit(0);
  });
  ASSERT_EQ(prefs_test::WaitChild(child), 0);
  // The writes are still in the unclosed journal, so this reopening really recovers them.
  ASSERT_TRUE(fs::exists(dir_.Path() / "prefs.sqlite3-wal"));

  const Prefs prefs(dir_.Path());
  EXPECT_EQ(prefs.GetInt("level"), 13);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.3f);
  EXPECT_EQ(prefs.GetString("name"), "Ada");
  EXPECT_FALSE(prefs.HasKey("scratch"));
}

TEST_F(PrefsFile, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kWritesEach = 150;
  const std::vector<std::string> writers = {"first/", "second/"};
  prefs_test::StartGate gate;
  std::vector<pid_t> children;
  for (const std::string& prefix : writers) {
    children.push_back(prefs_test::StartChild([&] {
      eng::log::CaptureLog log;
      {
        Prefs prefs(dir_.Path());
        gate.Wait();
        for (int i = 0; i < kWritesEach; ++i) prefs.SetInt(prefix + std::to_string(i), i);
      }
      return LoggedTrouble(log) ? 1 : 0;
    }));
  }
  gate.Open();
  for (const pid_t child : children) EXPECT_EQ(prefs_test::WaitChild(child), 0);

  const Prefs prefs(dir_.Path());
  std::vector<std::string> missing;
  for (const std::string& prefix : writers) {
    for (int i = 0; i < kWritesEach; ++i) {
      const std::string key = prefix + std::to_string(i);
      if (prefs.GetInt(key, -1) != i) missing.push_back(key);
    }
  }
  EXPECT_THAT(missing, IsEmpty());
}

// A commit is on disk when the write returns: with synchronous=NORMAL a WAL commit may be lost
// at a power cut. The pragma is the connection's own, so the opened connection is asked.
TEST_F(PrefsFile, TheStoresConnectionSyncsEveryCommit) {
  const eng::prefs_detail::OpenedStore opened =
      eng::prefs_detail::OpenStoreFile(dir_.Path() / "prefs.sqlite3", 100);
  ASSERT_EQ(opened.status, eng::prefs_detail::OpenStatus::kOpened) << opened.problem;
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(opened.db.get(), "PRAGMA synchronous", -1, &statement, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 2) << "2 is FULL";
  sqlite3_finalize(statement);
}

TEST_F(PrefsFile, OtherToolsSeeTheDocumentedTable) {
  Prefs prefs(dir_.Path());
  prefs.SetInt("level", 12);
  prefs.SetFloat("volume", 0.25f);
  prefs.SetString("name", "Ada");

  prefs_test::OtherConnection shell(prefs.File());
  EXPECT_THAT(shell.Rows("SELECT sql FROM sqlite_master WHERE type = 'table'"),
              ElementsAre(ElementsAre(
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
                  "('int','float','string')), value NOT NULL)")));
  EXPECT_THAT(shell.Rows("PRAGMA journal_mode"), ElementsAre(ElementsAre("wal")));
  EXPECT_THAT(shell.Rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              ElementsAre(ElementsAre("level", "int", "integer", "12"),
                          ElementsAre("name", "string", "text", "Ada"),
                          ElementsAre("volume", "float", "real", "0.25")));

  // A row written by hand is read like any other; a type the table does not know is refused.
  shell.Exec("INSERT INTO prefs VALUES('speed', 'float', 2)");
  EXPECT_EQ(prefs.GetFloat("speed"), 2.0f);
  EXPECT_EQ(shell.TryExec("INSERT INTO prefs VALUES('flag', 'bool', 1)"), SQLITE_CONSTRAINT);
}

TEST_F(PrefsFile, ABadHandWrittenValueGivesTheDefaultAndSaysWhere) {
  Prefs prefs(dir_.Path());
  prefs_test::OtherConnection shell(prefs.File());
  shell.Exec(
      "INSERT INTO prefs VALUES('lives', 'int', 'three'), ('big', 'int', 5000000000), "
      "('far', 'float', 1e300), ('name', 'string', x'00ff')");
  eng::log::CaptureLog log;
  EXPECT_EQ(prefs.GetInt("lives", 3), 3);
  EXPECT_EQ(prefs.GetInt("big", 1), 1);
  EXPECT_EQ(prefs.GetFloat("far", 1.0f), 1.0f);
  EXPECT_EQ(prefs.GetString("name", "Ada"), "Ada");
  for (const char* located :
       {"'lives'", "'three'", "'big'", "'5000000000'", "'far'", "'name'", "blob of 2 bytes"}) {
    EXPECT_TRUE(log.Contains(spdlog::level::warn, located)) << located;
  }
  EXPECT_TRUE(log.Contains(spdlog::level::warn, prefs.File().string()));
}

TEST_F(PrefsFile, AFailedWriteIsLoggedWithItsKeyAndChangesNothing) {
  Prefs prefs(dir_.Path());
  prefs.SetInt("lives", 3);
  // Another connection makes every write fail, as a full disk would.
  prefs_test::OtherConnection shell(prefs.File());
  shell.Exec(
      "CREATE TRIGGER full_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); "
      "END; CREATE TRIGGER full_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'disk "
      "full'); END;");

  eng::log::CaptureLog log;
  prefs.SetInt("lives", 4);
  prefs.SetString("name", "Ada");
  prefs.DeleteKey("lives");
  prefs.DeleteAll();
  EXPECT_EQ(prefs.GetInt("lives"), 3);
  EXPECT_FALSE(prefs.HasKey("name"));
  for (const char* located : {"'lives'", "'name'", "every preference"}) {
    EXPECT_TRUE(log.Contains(spdlog::level::err, located)) << located;
  }
  EXPECT_TRUE(log.Contains(spdlog::level::err, "disk full"));
}

}  // namespace
