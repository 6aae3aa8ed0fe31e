#include "tests/support/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace eng::test {
namespace {

constexpr uid_t kNobody = 65534;

// False when the drop failed: the body must then not run, as it would run with root's rights.
bool DropPrivileges() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 &&
         geteuid() == kNobody;
}

}  // namespace

ChildResult RunInChild(const std::function<int(std::string& output)>& body, ChildUser user) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    int status = 125;
    std::string output;
    if (user == ChildUser::kSame || DropPrivileges()) status = body(output);
    const bool written =
        write(ends[1], output.data(), output.size()) == static_cast<ssize_t>(output.size());
    _exit(written ? status : 126);
  }
  close(ends[1]);
  ChildResult result;
  char buffer[256];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) {
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(ends[0]);
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  }
  return result;
}

bool FileModesBindChildren() {
  return RunInChild([](std::string&) { return geteuid() == 0 ? 1 : 0; }, ChildUser::kUnprivileged)
             .status == 0;
}

}  // namespace eng::test
