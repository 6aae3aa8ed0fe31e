#include "tests/prefs/prefs_test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace prefs_test {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out) << "cannot write " << file;
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
  const std::string prefix = "prefs.sqlite3.unreadable-";
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool sidecar =
        name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with(prefix) && !sidecar) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

OtherConnection::OtherConnection(const fs::path& file) {
  const int rc =
      sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  EXPECT_EQ(rc, SQLITE_OK) << file << ": " << sqlite3_errmsg(db_);
  sqlite3_busy_timeout(db_, 5000);
}

OtherConnection::~OtherConnection() {
  sqlite3_close(db_);
}

void OtherConnection::Exec(const std::string& sql) {
  EXPECT_EQ(TryExec(sql), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
}

int OtherConnection::TryExec(const std::string& sql) {
  return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::vector<std::vector<std::string>> OtherConnection::Rows(const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      const auto* text = sqlite3_column_text(statement, column);
      row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL");
    }
  }
  sqlite3_finalize(statement);
  return rows;
}

pid_t StartChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  EXPECT_GT(child, 0) << "fork failed";
  return child;
}

int WaitChild(pid_t child) {
  int status = 0;
  if (child <= 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

StartGate::StartGate() {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  read_ = ends[0];
  write_ = ends[1];
}

StartGate::~StartGate() {
  Open();
  if (read_ >= 0) close(read_);
}

void StartGate::Wait() {
  // Children share the write end; the read sees end of file once every copy is closed.
  Open();
  char byte;
  while (read(read_, &byte, 1) > 0) {
  }
}

void StartGate::Open() {
  if (write_ >= 0) close(write_);
  write_ = -1;
}

}  // namespace prefs_test
