// Pointer routing: which element a press lands on, drag deltas, and when a button clicks.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/ui/ui_test_support.h"

namespace eng::test {
namespace {

class PointerTest : public UiTest {
 protected:
  SceneObject& Listening(SceneObject& object) {
    object.AddComponent<PointerLog>(&log);
    return object;
  }
  // Presses and releases at one point over two frames; returns what was heard.
  std::vector<std::string> Tap(Vec2 at) {
    log.clear();
    Press(at);
    Frame();
    Release(at);
    Frame();
    return log;
  }
};

TEST_F(PointerTest, PressGoesToTheTopmostActiveRaycastTarget) {
  // Made first, drawn last: a higher sortingOrder wins over creation order.
  SceneObject& high = MakeCanvas("High", {1080, 1920}, 1);
  SceneObject& low = MakeCanvas("Low", {1080, 1920}, 0);
  Listening(Panel("Top", high, 800, 100, 200, 200));
  Listening(Panel("Under", low, 750, 50, 300, 300));
  SceneObject& a = Listening(Panel("A", low, 100, 100, 400, 400));
  Listening(Panel("A1", a, 50, 50, 100, 100));     // a child lies above its parent
  Panel("A2", a, 200, 50, 100, 100);               // no handler: its parent hears it
  Listening(Panel("B", low, 300, 300, 400, 400));  // a later sibling lies above A
  Listening(Panel("C", low, 100, 600, 300, 300));
  SceneObject& hidden = Listening(Panel("Hidden", low, 100, 600, 200, 200));
  Listening(Panel("NoRaycast", low, 100, 600, 200, 200))
      .GetComponent<Image>()
      ->SetRaycastTarget(false);
  Listening(Panel("ImageOff", low, 100, 600, 200, 200)).GetComponent<Image>()->SetEnabled(false);
  Wake();
  hidden.SetActive(false);

  struct Case {
    Vec2 at;
    const char* heard;  // nullptr: nothing hit
  };
  const Case cases[] = {
      {{120, 120}, "A"}, {{160, 160}, "A1"},  {{310, 160}, "A"},    {{350, 350}, "B"},
      {{150, 650}, "C"}, {{850, 150}, "Top"}, {{760, 60}, "Under"}, {{50, 50}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Point(c.at));
    const std::vector<std::string> heard = Tap(c.at);
    if (c.heard == nullptr) {
      EXPECT_TRUE(heard.empty());
    } else {
      const std::string name = c.heard;
      EXPECT_EQ(heard, (std::vector<std::string>{name + " down " + Point(c.at),
                                                 name + " up " + Point(c.at)}));
    }
  }
}

TEST_F(PointerTest, MovesDragThePressedElementByPixelsSinceTheLastEvent) {
  SceneObject& canvas = MakeCanvas("Canvas");
  Listening(Panel("A", canvas, 100, 100, 300, 300));
  Listening(Panel("B", canvas, 450, 450, 300, 300));
  Wake();

  MoveTo({150, 150});  // hovering: nothing is pressed, nothing hears it
  Press({200, 200});
  MoveTo({210, 195});
  Frame();
  Press({500, 500}, 1);  // a second finger keeps its own press and deltas
  MoveTo({900, 195});    // off A, still A's drag
  MoveTo({505, 500}, 1);
  Frame();
  Release({900, 200});
  Release({505, 510}, 1);
  Frame();

  EXPECT_EQ(log, (std::vector<std::string>{"A down 200,200", "A drag 10,-5", "B down 500,500",
                                           "A drag 690,0", "B drag 5,0", "A up 900,200",
                                           "B up 505,510"}));
}

TEST_F(PointerTest, ButtonClicksOnlyWhenReleasedOverItWhileItTakesTaps) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& target = Box("Target", canvas, 0, 0, 10, 10);
  target.AddComponent<PointerLog>(&log);
  SceneObject& play = Panel("Play", canvas, 100, 100, 300, 100);
  Button& button = play.AddComponent<Button>();
  button.AddBinding({Ref<SceneObject>(&target), "ClickWith", 7});
  SceneObject& other = Panel("Other", canvas, 100, 300, 300, 100);
  other.AddComponent<Button>();
  Wake();

  const Vec2 onPlay{200, 150};
  const Vec2 onOther{200, 350};
  const Vec2 outside{800, 800};
  struct Case {
    const char* name;
    bool interactable;
    bool enabled;
    std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
    bool clicks;
  };
  const Case cases[] = {
      {"tap", true, true, {onPlay}, true},
      {"released over another button", true, true, {onPlay, onOther}, false},
      {"pressed on another button", true, true, {onOther, onPlay}, false},
      {"released outside", true, true, {onPlay, outside}, false},
      {"dragged out and back", true, true, {onPlay, outside, onPlay}, true},
      {"not interactable", false, true, {onPlay}, false},
      {"component disabled", true, false, {onPlay}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button.SetInteractable(c.interactable);
    button.SetEnabled(c.enabled);
    log.clear();
    Press(c.path.front());
    for (Vec2 p : c.path) MoveTo(p);
    Frame();
    Release(c.path.back());
    Frame();
    EXPECT_EQ(log,
              c.clicks ? std::vector<std::string>{"Target click 7"} : std::vector<std::string>{});
  }
}

TEST_F(PointerTest, TapCentrePressesAndReleasesAtTheMiddleOfWhatIsOnScreen) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& wide = Listening(Panel("Wide", canvas, 100, 100, 600, 200));
  // A child in the wide panel's far corner: its own centre is hit, not its parent's.
  SceneObject& corner = Listening(Panel("Corner", wide, 500, 150, 100, 50));
  SceneObject& hidden = Listening(Panel("Hidden", canvas, 0, 0, 50, 50));
  Wake();
  hidden.SetActive(false);

  struct Case {
    SceneObject* object;
    std::vector<std::string> heard;  // empty: not on screen, nothing queued
  };
  const Case cases[] = {
      {&wide, {"Wide down 400,200", "Wide up 400,200"}},
      {&corner, {"Corner down 650,275", "Corner up 650,275"}},
      {&hidden, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object->Name());
    log.clear();
    EXPECT_EQ(ui.TapCentre(*c.object, input, 3), !c.heard.empty());
    Frame();
    EXPECT_EQ(log, c.heard);
  }
}

TEST_F(PointerTest, ButtonShowsTheDisabledLookWhileNotInteractable) {
  SceneObject& canvas = MakeCanvas("Canvas");
  // The Image comes after the Button, so the look can only be applied once the object wakes.
  SceneObject& play = Box("Play", canvas, 100, 100, 300, 100);
  Button& button = play.AddComponent<Button>();
  button.SetInteractable(false);
  play.AddComponent<Image>();
  Wake();
  const Image& image = *play.GetComponent<Image>();
  EXPECT_EQ(image.Tint(), button.DisabledColor());
  button.SetInteractable(true);
  EXPECT_EQ(image.Tint(), button.NormalColor());
  EXPECT_NE(button.NormalColor(), button.DisabledColor());
}

}  // namespace
}  // namespace eng::test
