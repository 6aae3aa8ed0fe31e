// Runs part of a test in a forked child: for what must not touch the test process (a locale read
// once per process, a user without the test's privileges). The child leaves with _exit, so
// nothing of the test process's teardown runs there.
//
//   const eng::test::ChildResult r = eng::test::RunInChild([](std::string& out) {
//     out = Observe();
//     return 0;
//   });
//   EXPECT_EQ(r.status, 0);
//   EXPECT_EQ(r.output, "...");
#pragma once

#include <functional>
#include <string>

namespace eng::test {

struct ChildResult {
  int status = -1;     // the child's exit code, -1 if it did not exit normally
  std::string output;  // what the body put in its argument
};

enum class ChildUser {
  kSame,          // the test's own user
  kUnprivileged,  // as root: the user and group "nobody" (65534), so file modes apply
};

ChildResult RunInChild(const std::function<int(std::string& output)>& body,
                       ChildUser user = ChildUser::kSame);

// True when a child as kUnprivileged really runs without root's right to write any file.
bool FileModesBindChildren();

}  // namespace eng::test
