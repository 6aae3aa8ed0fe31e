// Read-modify-write as one transaction, writes that another process's lock keeps out, and the
// count of changes that never reached the disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "tests/prefs/prefs_test_support.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;
using Stored = eng::Prefs::Stored;

// Short, so a test that waits out another process's lock stays quick.
constexpr int kBusyTimeoutMs = 50;

void AddCash(Prefs& prefs, int amount) {
  // Kept for a later try is fine here: the callers flush and count what was lost.
  [[maybe_unused]] const eng::Result<Stored> added =
      prefs.Update([amount](Prefs& p) { p.SetInt("cash", p.GetInt("cash") + amount); });
}

class PrefsTransaction : public testing::Test {
 protected:
  eng::test::ScopedTempDir dir_;
};

TEST_F(PrefsTransaction, TwoProcessesAddingAtOnceLoseNoAddition) {
  constexpr int kAdditionsEach = 100;
  prefs_test::StartGate gate;
  std::vector<pid_t> children;
  for (int child = 0; child < 2; ++child) {
    children.push_back(prefs_test::StartChild([&] {
      Prefs prefs(dir_.Path());
      gate.Wait();
      for (int i = 0; i < kAdditionsEach; ++i) AddCash(prefs, 1);
      // On a loaded machine a change may wait out the busy timeout and be kept; it is tried
      // again, as the game does at exit. Kept is fine, lost is not.
      for (int tries = 0; tries < 10 && !prefs.Flush(); ++tries) {
      }
      return prefs.UnsavedWrites() == 0 && prefs.PendingWrites() == 0 ? 0 : 1;
    }));
  }
  gate.Open();
  for (const pid_t child : children) EXPECT_EQ(prefs_test::WaitChild(child), 0);
  EXPECT_EQ(Prefs(dir_.Path()).GetInt("cash"), 2 * kAdditionsEach);
}

// Games started together on a new data dir all set up the same new store.
TEST_F(PrefsTransaction, ProcessesOpeningOneNewStoreAtOnceAllKeepIt) {
  constexpr int kProcesses = 8;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    eng::test::ScopedTempDir fresh;
    prefs_test::StartGate gate;
    std::vector<pid_t> children;
    for (int child = 0; child < kProcesses; ++child) {
      children.push_back(prefs_test::StartChild([&] {
        gate.Wait();
        Prefs prefs(fresh.Path());
        AddCash(prefs, 1);
        return prefs.Persistent() && prefs.UnsavedWrites() == 0 ? 0 : 1;
      }));
    }
    gate.Open();
    for (const pid_t child : children) EXPECT_EQ(prefs_test::WaitChild(child), 0);
    EXPECT_EQ(Prefs(fresh.Path()).GetInt("cash"), kProcesses);
  }
}

TEST_F(PrefsTransaction, AChangeTheLockKeepsOutRunsLaterOnFreshValuesAndInOrder) {
  Prefs prefs(dir_.Path(), kBusyTimeoutMs);
  prefs.SetInt("cash", 10);
  prefs_test::OtherConnection other(prefs.File());
  other.Exec("BEGIN IMMEDIATE; UPDATE prefs SET value = 100 WHERE key = 'cash'");

  eng::log::CaptureLog log;
  const eng::Result<Stored> kept =
      prefs.Update([](Prefs& p) { p.SetInt("cash", p.GetInt("cash") + 5); });
  ASSERT_FALSE(kept);
  EXPECT_EQ(kept.Error().kind, eng::ErrorKind::kBusy);
  EXPECT_EQ(kept.Error().where, prefs.File().string());
  // A later change waits behind the kept one: doubling first would give 205, not 210.
  const eng::Result<Stored> behind =
      prefs.Update([](Prefs& p) { p.SetInt("cash", p.GetInt("cash") * 2); });
  ASSERT_FALSE(behind);
  EXPECT_EQ(behind.Error().kind, eng::ErrorKind::kBusy);
  EXPECT_EQ(prefs.PendingWrites(), 2u);
  EXPECT_TRUE(log.Contains(spdlog::level::warn, "tried again"));
  EXPECT_FALSE(prefs.Flush());

  other.Exec("COMMIT");
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(prefs.PendingWrites(), 0u);
  EXPECT_EQ(prefs.UnsavedWrites(), 0u);
  // The kept addition read the other process's 100, then the doubling ran.
  EXPECT_THAT(other.Rows("SELECT value FROM prefs WHERE key = 'cash'"),
              testing::ElementsAre(testing::ElementsAre("210")));
}

TEST_F(PrefsTransaction, AChangeNeverSavedIsReportedWhenTheStoreCloses) {
  std::unique_ptr<prefs_test::OtherConnection> other;
  eng::log::CaptureLog log;
  {
    Prefs prefs(dir_.Path(), kBusyTimeoutMs);
    other = std::make_unique<prefs_test::OtherConnection>(prefs.File());
    other->Exec("BEGIN IMMEDIATE");
    AddCash(prefs, 37);
    EXPECT_EQ(prefs.PendingWrites(), 1u);
  }
  EXPECT_TRUE(log.Contains(spdlog::level::err, "1 change(s) could not be saved"));
  other->Exec("ROLLBACK");
  other.reset();
  EXPECT_EQ(Prefs(dir_.Path()).GetInt("cash", -1), -1);
}

TEST_F(PrefsTransaction, AFailedChangeRollsBackWholeAndIsCounted) {
  Prefs prefs(dir_.Path());
  prefs.SetInt("record", 5);
  prefs_test::OtherConnection shell(prefs.File());
  shell.Exec(
      "CREATE TRIGGER no_cash BEFORE INSERT ON prefs WHEN NEW.key = 'cash' BEGIN "
      "SELECT RAISE(ABORT, 'disk full'); END;");
  eng::log::CaptureLog log;
  const eng::Result<Stored> failed = prefs.Update([](Prefs& p) {
    p.SetInt("record", 37);
    p.SetInt("cash", 37);
  });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.Error().kind, eng::ErrorKind::kFailed);
  EXPECT_NE(failed.Error().Message().find("could not update preferences: "), std::string::npos)
      << failed.Error().Message();
  EXPECT_EQ(prefs.GetInt("record"), 5);
  EXPECT_EQ(prefs.UnsavedWrites(), 1u);
  EXPECT_TRUE(log.Contains(spdlog::level::err, "disk full"));
}

TEST(PrefsUnsaved, ChangesKeptOnlyInMemoryAreCounted) {
  const eng::test::ScopedTempDir root;
  prefs_test::WriteBytes(root.Path() / "occupied", "a file, not a folder");
  Prefs prefs(root.Path() / "occupied" / "data");
  ASSERT_FALSE(prefs.Persistent());
  const eng::Result<Stored> made = prefs.Update([](Prefs& p) { p.SetInt("cash", 3); });
  ASSERT_TRUE(made);
  EXPECT_EQ(*made, Stored::kInMemory);
  prefs.SetInt("record", 3);
  EXPECT_EQ(prefs.GetInt("cash"), 3);
  EXPECT_EQ(prefs.UnsavedWrites(), 2u);
}

}  // namespace
