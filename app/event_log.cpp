#include "app/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/file_identity.h"

namespace skyvolley {

EventLog::~EventLog() {
  if (fd_ >= 0) ::close(fd_);
}

eng::Result<> EventLog::Open(const std::filesystem::path& file) {
  // Not truncated on opening: only once it is known to be a regular file.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    return eng::Error{file.string(),
                      "cannot be written (" +
                          (errno == ENXIO ? std::string("a FIFO (named pipe) that nothing reads")
                                          : std::string(std::strerror(errno))) +
                          ")"};
  }
  std::string problem = OutputKindProblem(fd);
  const int flags = ::fcntl(fd, F_GETFL);
  if (problem.empty() && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
    problem = "a file whose mode cannot be set";
  }
  if (problem.empty() && ::isatty(fd) != 1 && ::ftruncate(fd, 0) != 0) {
    problem = std::string("a file that cannot be emptied: ") + std::strerror(errno);
  }
  if (!problem.empty()) {
    ::close(fd);
    return eng::Error{file.string(), "cannot be written: it is " + problem};
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  failed_ = false;
  return {};
}

std::string EventLog::Format(std::uint64_t frame, std::string_view name,
                             const std::vector<eng::EventField>& fields) {
  nlohmann::ordered_json line;
  line["frame"] = frame;
  line["event"] = name;
  for (const eng::EventField& f : fields) {
    std::visit([&](const auto& v) { line[f.key] = v; }, f.value);
  }
  return line.dump();
}

void EventLog::Write(std::uint64_t frame, std::string_view name,
                     const std::vector<eng::EventField>& fields) {
  if (fd_ < 0 || failed_) return;
  // Written a line at a time, so a run that crashes still leaves what happened before.
  const std::string line = Format(frame, name, fields) + '\n';
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t wrote = ::write(fd_, line.data() + done, line.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      failed_ = true;
      return;
    }
    done += static_cast<std::size_t>(wrote);
  }
}

}  // namespace skyvolley
