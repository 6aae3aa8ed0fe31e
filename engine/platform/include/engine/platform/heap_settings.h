// How the C library's allocator treats large blocks, set once per process before the first
// scene loads.
//
// glibc gives every block from its mmap threshold up (128 KiB at first) a mapping of its own and
// raises the threshold whenever such a block is freed, so a picture's pixels, a scene's surfaces
// and a file's text are mapped, faulted in and unmapped again in the frames that load them, and
// how often depends on what happened to be freed before. A fixed threshold above them keeps them
// in the heap, where a freed block is used again; the heap's top is given back past twice that.
#pragma once

namespace eng {

// Blocks below 16 MiB come from the heap (glibc); elsewhere nothing changes.
void KeepLargeBlocksInHeap();

}  // namespace eng
