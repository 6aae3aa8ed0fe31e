#include "tests/anim/anim_test_support.h"

#include "engine/content/file_parse_context.h"

namespace eng::test {

ControllerRef ReadController(const std::string& text, std::vector<eng::Error>& errors) {
  const std::filesystem::path root = ".";
  FileParseContext ctx("panel.json", root, errors, nullptr);
  return ParseController(Json::parse(text), ctx);
}

ControllerRef Controller(const std::string& text) {
  std::vector<eng::Error> errors;
  ControllerRef controller = ReadController(text, errors);
  EXPECT_TRUE(errors.empty()) << errors.front().Message();
  EXPECT_NE(controller, nullptr);
  return controller;
}

}  // namespace eng::test
