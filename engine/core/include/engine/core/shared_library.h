// SharedLibrary: a library opened at run time by its file name (the soname the linker would have
// recorded), and functions taken from it by name. The engine loads this way the libraries that
// only some runs need, or not at once (SDL_mixer, SDL_image, SDL_ttf): a linked library, and
// every library it pulls in, is mapped and relocated before main, ahead of the first picture.
// Desktop only: the web build links those libraries and takes their functions as they are.
//
//   SharedLibrary library("libSDL2_ttf-2.0.so.0");
//   library.Take(ttf.Init, "TTF_Init");
//   library.Take(ttf.Quit, "TTF_Quit");
//   return library.Loaded();  // "libSDL2_ttf-2.0.so.0: has no TTF_Quit"
#pragma once

#include <string>

#include "engine/core/result.h"

namespace eng {

class SharedLibrary {
 public:
  // Opens the file, with lazy binding as the linker would; it stays open for the process, since
  // what is taken from it (and what that made) may be used until exit.
  explicit SharedLibrary(std::string file);

  // Sets `function` to the library's function `name`, or to nullptr when the library was not
  // opened or has none (the first such name is kept for Loaded).
  template <class Function>
  void Take(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(Find(name));
  }

  // Fine when the library opened and had every function taken; else an error naming the file
  // and why it could not be opened, or the first function it lacks.
  Result<> Loaded() const;

 private:
  void* Find(const char* name);

  std::string file_;
  void* handle_ = nullptr;
  std::string error_;  // the first failure, empty while there is none
};

// A library's table of functions (one type per library), filled by `load` on the first call and
// kept for the process; a caller on another thread meanwhile waits for that one load. For the
// web build too, whose `load` takes the linked functions.
template <class Table>
Result<const Table*> LoadOnce(Result<> (*load)(Table&)) {
  static Table table;
  static const Result<> loaded = load(table);
  if (!loaded) return loaded.Error();
  return &table;
}

}  // namespace eng
