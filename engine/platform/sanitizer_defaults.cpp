// Sanitizer settings every executable of a sanitizer build starts with; linked into executables
// only (see the top-level CMakeLists.txt). ASAN_OPTIONS given at run time still override them.
//
// intercept_tls_get_addr=0: this runtime (GCC 12's, and LLVM's before 17) guesses the bounds of a
// dynamic TLS block from the two words just before it whenever the block starts 16 bytes into a
// page, a header glibc stopped writing in 2.25. Today glibc takes these blocks from malloc, so the
// words are the allocator's own chunk header, and at exit LeakSanitizer scans that made-up range
// and dies ("Tracer caught signal 11"). The GL driver's shader compiler keeps its thread-locals in
// such a block, so a run that draws hits this about once in 256 launches. Turning the guess off
// loses nothing: the blocks are heap chunks, reached through the thread's TLS vector, so what they
// point to is still scanned and leaks are still reported.
//
// The runtime calls this while it starts, before any constructor runs; it must not allocate.
// Weak, so an executable that needs more settings (the Java VM test) defines its own; that one
// must keep intercept_tls_get_addr=0.

extern "C" __attribute__((weak, visibility("default"), used)) const char*
__asan_default_options() {  // NOLINT(bugprone-reserved-identifier): runtime hook
  return "intercept_tls_get_addr=0";
}
