// Small fixtures for the preference store tests: raw file bytes, a second SQLite connection as
// another tool would open one, and child processes. Scratch folders are tests/support's
// ScopedTempDir.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace prefs_test {

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// Files in dir named prefs.sqlite3.unreadable-..., not counting their sidecars; sorted.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir);

// A plain SQLite connection, as the sqlite3 shell or a backup script would open the file.
class OtherConnection {
 public:
  explicit OtherConnection(const std::filesystem::path& file);
  ~OtherConnection();
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  // Runs statements, failing the test if SQLite refuses them.
  void Exec(const std::string& sql);
  // Runs statements and returns SQLite's result code.
  int TryExec(const std::string& sql);
  // Every row of a query, each column as text.
  std::vector<std::vector<std::string>> Rows(const std::string& sql);
  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// Names a parameterised test after its case's `name` field.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// Runs body in a forked child that leaves with _exit(body's result), so nothing of the test
// process's teardown runs there. Returns the child's id.
pid_t StartChild(const std::function<int()>& body);
// The child's exit code, or -1 if it did not exit normally.
int WaitChild(pid_t child);

// Holds forked children at Wait() until the parent calls Open(), so they start work together.
class StartGate {
 public:
  StartGate();
  ~StartGate();
  StartGate(const StartGate&) = delete;
  StartGate& operator=(const StartGate&) = delete;
  void Wait();  // in a child
  void Open();  // in the parent, after forking every child

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace prefs_test
