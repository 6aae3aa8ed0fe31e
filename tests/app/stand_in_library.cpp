// A shared library standing in for one the game loads at run time, under that library's file
// name but with none of its functions (loaded_libraries_test).
extern "C" int skyvolley_stand_in_library() {
  return 0;
}
