// A store that may only be read: its values are used, nothing is saved, and nothing is left
// beside it that the next game, which may write, could not open. The cases run in a child as
// an unprivileged user, since root writes read-only files and folders alike.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "tests/prefs/prefs_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;

constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto kReadOnlyFolder =
    kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

std::string Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
  return out;
}

// The store with cash 48 and then 5048: the second value only in the -wal when the writer is
// killed before it closes, as a crash or a game still running leaves it.
void WriteStore(const fs::path& dir, bool leaveJournal) {
  { Prefs(dir).SetInt("cash", 48); }
  if (!leaveJournal) {
    Prefs(dir).SetInt("cash", 5048);
    return;
  }
  const pid_t writer = prefs_test::StartChild([&] {
    Prefs prefs(dir);
    prefs.SetInt("cash", 5048);
    _exit(0);  // no close: the commit stays in the -wal
    return 0;
  });
  prefs_test::WaitChild(writer);
}

struct ReadOnlyCase {
  const char* name;
  bool folderReadOnly;  // else only the store's file is
  bool leaveJournal;
  const char* folder = "data";
};

class PrefsReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

// What the child saw: the files before, the read-only game (cash, persistent, unsaved), the
// files after, then a game once the user may write again (persistent, unsaved, cash reread).
TEST_P(PrefsReadOnly, ItsValuesAreUsedAndTheNextGameThatMayWriteSaves) {
  if (!eng::test::FileModesBindChildren()) GTEST_SKIP() << "no user that file modes bind";
  const ReadOnlyCase c = GetParam();
  const eng::test::ScopedTempDir root;
  fs::permissions(root.Path(), fs::perms::all);  // the child's user makes its folder here
  const eng::test::ChildResult result = eng::test::RunInChild(
      [&](std::string& out) {
        const fs::path dir = root.Path() / c.folder;
        const fs::path file = dir / "prefs.sqlite3";
        WriteStore(dir, c.leaveJournal);
        const std::string before = Names(dir);
        const std::string bytes = prefs_test::ReadBytes(file);
        fs::permissions(file, kReadOnly);
        if (c.folderReadOnly) fs::permissions(dir, kReadOnlyFolder);
        {
          Prefs prefs(dir);
          out += "cash " + std::to_string(prefs.GetInt("cash")) + ", persistent " +
                 std::to_string(prefs.Persistent());
          prefs.SetInt("cash", 1);
          out += ", unsaved " + std::to_string(prefs.UnsavedWrites());
        }
        out += "; files " + std::string(Names(dir) == before ? "unchanged" : Names(dir));
        out += prefs_test::ReadBytes(file) == bytes ? "" : ", the store changed";
        fs::permissions(dir, fs::perms::owner_all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        {
          Prefs prefs(dir);
          prefs.SetInt("cash", 70);
          out += "; then persistent " + std::to_string(prefs.Persistent()) + ", unsaved " +
                 std::to_string(prefs.UnsavedWrites());
        }
        out += ", cash " + std::to_string(Prefs(dir).GetInt("cash"));
        return 0;
      },
      eng::test::ChildUser::kUnprivileged);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output,
            "cash 5048, persistent 0, unsaved 1; files unchanged; then persistent 1, unsaved 0, "
            "cash 70");
}

INSTANTIATE_TEST_SUITE_P(Places, PrefsReadOnly,
                         testing::Values(ReadOnlyCase{"ReadOnlyFolder", true, false},
                                         ReadOnlyCase{"ReadOnlyFolderAfterACrash", true, true},
                                         ReadOnlyCase{"ReadOnlyFile", false, false},
                                         ReadOnlyCase{"ReadOnlyFileAfterACrash", false, true},
                                         // Characters a file name URI gives a meaning to.
                                         ReadOnlyCase{"ReadOnlyFileInAnOddFolder", false, false,
                                                      "da?ta #1 %41"}),
                         prefs_test::CaseName<ReadOnlyCase>);

}  // namespace
