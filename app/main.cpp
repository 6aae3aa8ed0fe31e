#include <iostream>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
  const skyvolley::ParseResult parsed = skyvolley::ParseOptions(argc, argv);
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
    return parsed.exitCode;
  }
  return skyvolley::RunGame(*parsed.options);
}
