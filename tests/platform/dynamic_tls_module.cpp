// A module with 16 bytes of thread-locals: loaded at run time, so each thread's copy is a dynamic
// TLS block that glibc takes from malloc on the thread's first use.

extern "C" __attribute__((visibility("default"))) long* skyvolley_thread_slot() {
  thread_local long slot[2] = {0, 0};
  return slot;
}
