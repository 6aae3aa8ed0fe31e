// Files that are not a readable store are set aside untouched, and a store that cannot be opened
// at all is kept in memory; either way the game goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/internal/set_aside.h"
#include "engine/prefs/internal/store_open.h"
#include "engine/prefs/prefs.h"
#include "tests/prefs/prefs_test_support.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;
using prefs_test::AsideFiles;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::UnorderedElementsAre;

std::string Garbage(char seed) {
  std::string bytes = "not a database at all\n";
  for (int i = 0; i < 6000; ++i) bytes += static_cast<char>((i * 131 + seed) % 256);
  return bytes;
}

void WriteGarbage(const fs::path& file) {
  WriteBytes(file, Garbage('g'));
}

// A real store of several pages, cut in half.
void WriteTruncatedStore(const fs::path& file) {
  {
    Prefs prefs(file.parent_path());
    for (int i = 0; i < 200; ++i) prefs.SetString("key " + std::to_string(i), std::string(40, 'v'));
  }
  ASSERT_FALSE(fs::exists(fs::path(file) += "-wal")) << "the store should be whole in one file";
  fs::resize_file(file, fs::file_size(file) / 2);
}

// A store whose index no longer matches its table: the page of the key index is put back as it
// was before a key was renamed. SQLite's quick_check passes it; reads through the index miss rows.
void WriteDamagedIndex(const fs::path& file) {
  {
    Prefs prefs(file.parent_path());
    for (int i = 0; i < 20; ++i) prefs.SetInt("key " + std::to_string(i), i);
    prefs.SetInt("record", 37);
  }
  constexpr std::size_t kPageSize = 4096;
  std::string rootPage;
  {
    prefs_test::OtherConnection shell(file);
    const auto rows = shell.Rows("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    ASSERT_EQ(rows.size(), 1u);
    rootPage = rows[0][0];
  }
  const std::size_t offset = (std::stoul(rootPage) - 1) * kPageSize;
  const std::string indexPage = ReadBytes(file).substr(offset, kPageSize);
  prefs_test::OtherConnection(file).Exec("UPDATE prefs SET key = 'key 5b' WHERE key = 'key 5'");
  std::string bytes = ReadBytes(file);
  bytes.replace(offset, kPageSize, indexPage);
  WriteBytes(file, bytes);
  EXPECT_THAT(prefs_test::OtherConnection(file).Rows("PRAGMA quick_check"),
              testing::ElementsAre(testing::ElementsAre("ok")));
}

void WriteOtherDatabase(const fs::path& file) {
  prefs_test::OtherConnection(file).Exec(
      "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('Ada', 10)");
}

void WriteOtherColumns(const fs::path& file) {
  prefs_test::OtherConnection(file).Exec(
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('lives', 9)");
}

void WriteLooserCheck(const fs::path& file) {
  prefs_test::OtherConnection(file).Exec(
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL); "
      "INSERT INTO prefs VALUES('lives', 'int', 9)");
}

struct UnreadableFile {
  const char* name;
  void (*write)(const fs::path& file);
};

class PrefsUnreadable : public testing::TestWithParam<UnreadableFile> {
 protected:
  eng::test::ScopedTempDir dir_;
  fs::path file_ = dir_.Path() / "prefs.sqlite3";
};

TEST_P(PrefsUnreadable, IsSetAsideUnchangedAndAFreshStoreStarts) {
  GetParam().write(file_);
  const std::string original = ReadBytes(file_);

  eng::log::CaptureLog log;
  {
    Prefs prefs(dir_.Path());
    EXPECT_TRUE(prefs.Persistent());
    EXPECT_FALSE(prefs.HasKey("lives"));
    prefs.SetInt("lives", 3);
  }
  const std::vector<fs::path> aside = AsideFiles(dir_.Path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_THAT(aside[0].filename().string(),
              MatchesRegex("prefs\\.sqlite3\\.unreadable-[0-9]{8}-[0-9]{6}(-[0-9]+)?"));
  EXPECT_EQ(ReadBytes(aside[0]), original);
  EXPECT_TRUE(log.Contains(spdlog::level::warn, file_.string()));
  EXPECT_TRUE(log.Contains(spdlog::level::warn, aside[0].string()))
      << testing::PrintToString(log.Lines());
  EXPECT_EQ(Prefs(dir_.Path()).GetInt("lives"), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsUnreadable,
                         testing::Values(UnreadableFile{"Garbage", WriteGarbage},
                                         UnreadableFile{"TruncatedStore", WriteTruncatedStore},
                                         UnreadableFile{"DamagedIndex", WriteDamagedIndex},
                                         UnreadableFile{"NoPrefsTable", WriteOtherDatabase},
                                         UnreadableFile{"OtherColumns", WriteOtherColumns},
                                         UnreadableFile{"LooserCheck", WriteLooserCheck}),
                         prefs_test::CaseName<UnreadableFile>);

class PrefsSetAside : public testing::Test {
 protected:
  eng::test::ScopedTempDir dir_;
  fs::path file_ = dir_.Path() / "prefs.sqlite3";
};

TEST_F(PrefsSetAside, ASecondUnreadableFileNeverReplacesTheFirst) {
  WriteBytes(file_, Garbage('1'));
  { const Prefs prefs(dir_.Path()); }
  WriteBytes(file_, Garbage('2'));
  { const Prefs prefs(dir_.Path()); }

  std::vector<std::string> contents;
  for (const fs::path& aside : AsideFiles(dir_.Path())) contents.push_back(ReadBytes(aside));
  EXPECT_THAT(contents, UnorderedElementsAre(Garbage('1'), Garbage('2')));
}

TEST_F(PrefsSetAside, SidecarsMoveWithTheFileSoTheCopyStaysWhole) {
  {
    // Another program's database whose last rows are only in its WAL.
    prefs_test::OtherConnection other(file_);
    other.Exec(
        "PRAGMA journal_mode = WAL; CREATE TABLE scores(name TEXT, points INTEGER); "
        "INSERT INTO scores VALUES('Ada', 10)");
    sqlite3_db_config(other.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  const fs::path wal = fs::path(file_) += "-wal";
  ASSERT_GT(fs::file_size(wal), 0u);
  const std::string originalFile = ReadBytes(file_);
  const std::string originalWal = ReadBytes(wal);

  eng::log::CaptureLog log;
  {
    Prefs prefs(dir_.Path());
    prefs.SetInt("lives", 3);
    EXPECT_EQ(prefs.GetInt("lives"), 3);
  }
  const std::vector<fs::path> aside = AsideFiles(dir_.Path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), originalFile);
  EXPECT_EQ(ReadBytes(fs::path(aside[0]) += "-wal"), originalWal);
  EXPECT_TRUE(log.Contains(spdlog::level::warn, "-wal"));
  EXPECT_THAT(prefs_test::OtherConnection(aside[0]).Rows("SELECT name, points FROM scores"),
              testing::ElementsAre(testing::ElementsAre("Ada", "10")));
}

TEST_F(PrefsSetAside, AnEmptyFileIsANewStore) {
  WriteBytes(file_, "");
  eng::log::CaptureLog log;
  {
    Prefs prefs(dir_.Path());
    prefs.SetInt("lives", 3);
  }
  EXPECT_THAT(AsideFiles(dir_.Path()), IsEmpty());
  EXPECT_THAT(log.Lines(), IsEmpty());
  EXPECT_EQ(Prefs(dir_.Path()).GetInt("lives"), 3);
}

TEST_F(PrefsSetAside, AStoreWrittenWithOtherSpacingIsKept) {
  prefs_test::OtherConnection(file_).Exec(
      "create table PREFS (\n  key text primary key,\n"
      "  type text not null check (type in ('int', 'float', 'string')),\n  value not null\n);\n"
      "INSERT INTO prefs VALUES('lives', 'int', 4)");
  eng::log::CaptureLog log;
  EXPECT_EQ(Prefs(dir_.Path()).GetInt("lives"), 4);
  EXPECT_THAT(AsideFiles(dir_.Path()), IsEmpty());
  EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST(PrefsAsideName, SkipsEveryNameInUse) {
  const std::string base = "prefs.sqlite3.unreadable-20261222-224501";
  struct Case {
    const char* name;
    std::vector<std::string> existing;
    std::string expected;
  };
  const Case cases[] = {
      {"nothing in use", {}, base},
      {"name in use", {base}, base + "-1"},
      {"two in use", {base, base + "-1"}, base + "-2"},
      {"first free number", {base, base + "-2"}, base + "-1"},
      {"only a sidecar name in use", {base + "-wal"}, base + "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::test::ScopedTempDir dir;
    for (const std::string& name : c.existing) WriteBytes(dir.Path() / name, "taken");
    EXPECT_EQ(eng::prefs_detail::FreeAsideName(dir.Path() / "prefs.sqlite3", "20261222-224501"),
              dir.Path() / c.expected);
  }
}

struct UnusablePlace {
  const char* name;
  // Makes the obstacle under root and returns the data dir to open.
  fs::path (*prepare)(const fs::path& root);
};

fs::path DataDirUnderAFile(const fs::path& root) {
  WriteBytes(root / "occupied", "a file, not a folder");
  return root / "occupied" / "data";
}

fs::path StoreNameIsAFolder(const fs::path& root) {
  fs::create_directories(root / "data" / "prefs.sqlite3" / "inside");
  return root / "data";
}

class PrefsUnusable : public testing::TestWithParam<UnusablePlace> {
 protected:
  eng::test::ScopedTempDir root_;
};

TEST_P(PrefsUnusable, KeepsValuesInMemoryAndSaysTheyWillNotBeSaved) {
  const fs::path dataDir = GetParam().prepare(root_.Path());
  eng::log::CaptureLog log;
  Prefs prefs(dataDir);
  EXPECT_FALSE(prefs.Persistent());
  EXPECT_EQ(prefs.File(), dataDir / "prefs.sqlite3");
  EXPECT_TRUE(log.Contains(spdlog::level::err, prefs.File().string()));
  EXPECT_TRUE(log.Contains(spdlog::level::err, "will not be saved"))
      << testing::PrintToString(log.Lines());

  prefs.SetInt("lives", 2);
  prefs.SetString("name", "Ada");
  EXPECT_EQ(prefs.GetInt("lives"), 2);
  EXPECT_EQ(prefs.GetString("name"), "Ada");
  EXPECT_FALSE(log.Contains(spdlog::level::err, "'lives'"));
}

INSTANTIATE_TEST_SUITE_P(Places, PrefsUnusable,
                         testing::Values(UnusablePlace{"DataDirUnderAFile", DataDirUnderAFile},
                                         UnusablePlace{"StoreNameIsAFolder", StoreNameIsAFolder}),
                         prefs_test::CaseName<UnusablePlace>);

TEST(PrefsReadOnly, TheCopyInMemoryHoldsEveryValueOfTheFile) {
  const eng::test::ScopedTempDir dir;
  const fs::path file = dir.Path() / "prefs.sqlite3";
  {
    Prefs prefs(dir.Path());
    prefs.SetInt("record", 37);
    prefs.SetString("sound", "sd");
  }
  const std::string before = ReadBytes(file);
  eng::prefs_detail::OpenedStore copy = eng::prefs_detail::CopyReadOnlyStore(file, 100);
  ASSERT_EQ(copy.status, eng::prefs_detail::OpenStatus::kOpened) << copy.problem;
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(copy.db.get(),
                         "SELECT count(*) FROM prefs WHERE "
                         "(key = 'record' AND value = 37) OR (key = 'sound' AND value = 'sd')",
                         -1, &statement, nullptr),
      SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 2);
  sqlite3_finalize(statement);
  EXPECT_EQ(ReadBytes(file), before);

  WriteDamagedIndex(dir.Path() / "damaged" / "prefs.sqlite3");
  EXPECT_EQ(
      eng::prefs_detail::CopyReadOnlyStore(dir.Path() / "damaged" / "prefs.sqlite3", 100).status,
      eng::prefs_detail::OpenStatus::kUnreadable);
}

TEST(PrefsUnusableFolder, IsLeftAlone) {
  const eng::test::ScopedTempDir root;
  const fs::path dataDir = StoreNameIsAFolder(root.Path());
  { const Prefs prefs(dataDir); }
  EXPECT_TRUE(fs::is_directory(dataDir / "prefs.sqlite3" / "inside"));
  EXPECT_THAT(AsideFiles(dataDir), IsEmpty());
}

}  // namespace
