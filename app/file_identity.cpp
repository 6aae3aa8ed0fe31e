#include "app/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace skyvolley {
namespace {

constexpr int kMostLinkSteps = 40;

// What a writer must not be pointed at, by the kind of file; "" for a regular file.
std::string KindProblem(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISCHR(mode)) return "a device that is not a terminal";
  return "not a regular file";
}

}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  fs::path current = path;
  for (int step = 0; step < kMostLinkSteps; ++step) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) break;
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) break;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current;
}

FileIdentity IdentityOf(const std::filesystem::path& path) {
  const std::filesystem::path resolved = FollowLinks(path);
  struct stat info {};
  if (::stat(resolved.c_str(), &info) == 0) return {info.st_dev, info.st_ino, {}, false};
  std::filesystem::path folder = resolved.parent_path();
  if (folder.empty()) folder = ".";
  if (::stat(folder.c_str(), &info) == 0) {
    return {info.st_dev, info.st_ino, resolved.filename().string(), false};
  }
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(resolved, ec);
  return {0, 0, absolute.lexically_normal().string(), true};
}

std::string OutputKindProblem(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};  // not there yet: made as a regular file
  if (!S_ISCHR(info.st_mode)) return KindProblem(info.st_mode);
  // A character device is fine only as a terminal, and only an open one can say so.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};  // left to the writer, which reports why it cannot open it
  std::string problem = OutputKindProblem(fd);
  ::close(fd);
  return problem;
}

std::string OutputKindProblem(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return "a file whose kind cannot be read";
  if (S_ISCHR(info.st_mode) && ::isatty(fd) == 1) return {};
  return KindProblem(info.st_mode);
}

}  // namespace skyvolley
