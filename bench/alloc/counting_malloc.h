// A count of the heap allocations made on the thread that asked for counting, while counting
// is on. See counting_malloc.cpp.
#pragma once

#include <cstdint>

namespace bench {

// False in sanitizer builds, which keep their own allocator: every count stays 0.
bool AllocationsCounted();
// Allocations of the calling thread count from now on (others' never do). With the environment
// variable SKYVOLLEY_ALLOC_TRACE set, each counted one writes its call stack to stderr.
void CountOnThisThread();
void StartCounting();
void StopCounting();
// With SKYVOLLEY_ALLOC_TRACE set, writes "=== <what> <number>" to stderr, so that the call stacks
// that follow can be told apart (frame by frame); nothing otherwise.
void TraceMark(const char* what, long number);
// Allocations counted so far.
std::uint64_t Allocations();

}  // namespace bench
