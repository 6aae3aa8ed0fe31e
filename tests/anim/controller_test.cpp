// Controllers as content files give them: easing curves, and faults reported where they are.
#include <gtest/gtest.h>

#include "engine/anim/easing.h"
#include "engine/anim/register_anim.h"
#include "tests/anim/anim_test_support.h"

namespace eng::test {
namespace {

TEST(EasingTest, CurvesKeepTheirEndsAndShapeTheMiddle) {
  struct Case {
    const char* name;
    float at;
    float expected;
  };
  const Case cases[] = {
      {"linear", 0.3f, 0.3f},   {"in", 0.5f, 0.25f},      {"out", 0.5f, 0.75f},
      {"inOut", 0.25f, 0.125f}, {"inOut", 0.75f, 0.875f}, {"back", 0.0f, 0.0f},
      {"back", 1.0f, 1.0f},     {"back", 0.58f, 1.1f},  // 10 % past the target before it settles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " at " << c.at);
    const std::optional<Ease> ease = EaseNamed(c.name);
    ASSERT_TRUE(ease.has_value());
    EXPECT_NEAR(ApplyEase(*ease, c.at), c.expected, 1e-4f);
    EXPECT_NEAR(ApplyEase(*ease, 1.0f), 1.0f, 1e-6f);
  }
  EXPECT_FALSE(EaseNamed("bounce").has_value());
}

TEST(ControllerReadTest, ReportsEachFaultAtItsJsonPath) {
  // Each case is one fault in an otherwise good controller: {"defaultState": "S", "states":
  // {"S": {"tracks": [TRACK]}}, "parameters": ["IsOpen"], "transitions": [TRANSITION]}.
  struct Case {
    const char* track;
    const char* transition;
    const char* error;
  };
  const char* const goodTrack = R"({"property": "alpha", "keys": [[0, 0], [1, 1]]})";
  const char* const goodTransition = R"({"from": "*", "to": "S", "when": {"IsOpen": true}})";
  const Case cases[] = {
      {R"({"property": "wobble", "keys": [[0, 1]]})", goodTransition,
       "/states/S/tracks/0/property: expected one of offset, scale, alpha, tint, active"},
      {R"({"property": "alpha", "keys": [[1, 0], [0.5, 1]]})", goodTransition,
       "/states/S/tracks/0/keys/1/0: keys must be in time order"},
      {R"({"property": "alpha", "keys": [[0, "x"]]})", goodTransition,
       "/states/S/tracks/0/keys/0/1: expected a number"},
      {R"({"property": "offset", "keys": [[0, 3]]})", goodTransition,
       "/states/S/tracks/0/keys/0/1: expected [x, y]"},
      {R"({"property": "tint", "keys": [[0, "red"]]})", goodTransition,
       "/states/S/tracks/0/keys/0/1: expected a colour"},
      {R"({"property": "alpha", "keys": [[0, 1]], "ease": "bounce"})", goodTransition,
       "/states/S/tracks/0/ease: expected one of linear"},
      {R"({"property": "alpha", "keys": []})", goodTransition,
       "/states/S/tracks/0/keys: expected a non-empty list"},
      {goodTrack, R"({"from": "*", "to": "Gone"})", "/transitions/0/to: no state named \"Gone\""},
      {goodTrack, R"({"from": "T", "to": "S"})", "/transitions/0/from: no state named \"T\""},
      {goodTrack, R"({"from": "*", "to": "S", "when": {"IsShut": true}})",
       "/transitions/0/when/IsShut: no parameter named \"IsShut\""},
      {goodTrack, R"({"from": "*", "to": "S", "when": {"IsOpen": 1}})",
       "/transitions/0/when/IsOpen: expected true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const std::string text = std::string(R"({"defaultState": "S", "parameters": ["IsOpen"],)") +
                             R"("states": {"S": {"tracks": [)" + c.track + "]}}," +
                             R"("transitions": [)" + c.transition + "]}";
    std::vector<eng::Error> errors;
    EXPECT_EQ(ReadController(text, errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Message().rfind(std::string("panel.json: ") + c.error, 0), 0u)
        << errors[0].Message();
  }

  std::vector<eng::Error> errors;
  EXPECT_EQ(ReadController(R"({"states": {"S": {}}})", errors), nullptr);
  EXPECT_EQ(eng::Messages(errors),
            std::vector<std::string>{"panel.json: missing \"defaultState\""});
}

TEST(ControllerReadTest, ReadsStatesTracksAndTransitions) {
  const ControllerRef c = Controller(R"({
    "parameters": ["IsOpen"], "defaultState": "Closed",
    "states": {"Closed": {}, "Open": {"loop": true, "tracks": [
      {"property": "offset", "keys": [[0, [0, 0]], [0.4, [0, 30]]], "ease": "out"}]}},
    "transitions": [{"from": "Closed", "to": "Open", "when": {"IsOpen": true}},
                    {"from": "*", "to": "Closed"}]})");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->states.size(), 2u);
  const AnimState& open = c->states[static_cast<std::size_t>(*c->FindState("Open"))];
  EXPECT_EQ(c->defaultState, *c->FindState("Closed"));
  EXPECT_TRUE(open.loop);
  EXPECT_FLOAT_EQ(open.duration, 0.4f);  // the last key's time when none is given
  ASSERT_EQ(open.tracks.size(), 1u);
  EXPECT_EQ(open.tracks[0].ease, Ease::Out);
  ASSERT_EQ(c->transitions.size(), 2u);
  EXPECT_EQ(c->transitions[0].from, c->FindState("Closed"));
  EXPECT_EQ(c->transitions[1].from, std::nullopt);
  ASSERT_EQ(c->transitions[0].when.size(), 1u);
  EXPECT_TRUE(c->transitions[0].when[0].value);

  ComponentRegistry registry;
  RegisterAnimComponents(registry);
  const ComponentType* animator = registry.Find("Animator");
  ASSERT_NE(animator, nullptr);
  EXPECT_NE(animator->FindField("controller"), nullptr);
}

}  // namespace
}  // namespace eng::test
