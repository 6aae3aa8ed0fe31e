// StderrCapture: holds back what C libraries write straight to the process's standard error while
// it lives, so that a noisy probe can be summed up in one line of our own.
//
//   StderrCapture chatter;
//   bool ok = ProbeDevice();              // may print a page of library errors
//   std::string said = chatter.Finish();  // stderr is back; `said` is what was printed
//
// It works on file descriptor 2, so it catches writes from any library, not only C++ streams.
// When the capture cannot be set up, nothing is held back and Finish() returns "".
#pragma once

#ifndef SKYVOLLEY_ENG_AUDIO_INTERNALS  // defined for eng_audio's own sources only
#error "private to eng_audio: use the public headers of engine/audio"
#endif

#include <cstdio>
#include <string>

namespace eng {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Puts stderr back and returns what was written to it meanwhile; "" on later calls.
  std::string Finish();

 private:
  int saved_ = -1;             // the real stderr, while captured
  std::FILE* file_ = nullptr;  // where the writes went
};

}  // namespace eng
