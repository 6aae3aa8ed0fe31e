// Keys over panels: the focus ring walks what a finger could tap, and a modal panel keeps every
// key to itself.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "tests/ui/ui_test_support.h"

namespace eng::test {
namespace {

// A menu of two buttons (Play the default, Quit its close button) and, over it, a dialog with a
// backdrop over the whole screen, a Yes button and a close button that can be hidden.
class KeyFocusTest : public UiTest {
 protected:
  KeyFocusTest() {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& menu = Box("Menu", canvas, 0, 0, 1080, 1920);
    Button& play = MakeButton("Play", menu, 100, 1000);
    Button& quit = MakeButton("Quit", menu, 600, 1000);
    eng::Panel& menuPanel = menu.AddComponent<eng::Panel>();
    menuPanel.SetDefaultButton(&play);
    menuPanel.SetCloseButton(&quit);
    dialog = &Panel("Dialog", canvas, 0, 0, 1080, 1920);  // its Image is the backdrop
    MakeButton("Yes", *dialog, 100, 600);
    Button& close = MakeButton("Close", *dialog, 600, 600);
    dialogPanel = &dialog->AddComponent<eng::Panel>();
    dialogPanel->SetCloseButton(&close);
    Wake();
    Frame();  // every panel has started
  }

  Button& MakeButton(const char* name, SceneObject& parent, float x, float y) {
    SceneObject& object = Panel(name, parent, x, y, 300, 200);
    object.AddComponent<PointerLog>(&log);
    Button& button = object.AddComponent<Button>();
    button.AddBinding({Ref<SceneObject>(&object), "Click", std::nullopt});
    return button;
  }

  void Key(Command command) {
    input.PushCommand(command);
    Frame();
  }
  std::string Focused() const {
    return ui.FocusedButton() != nullptr ? ui.FocusedButton()->Object().Name() : "";
  }

  SceneObject* dialog = nullptr;
  eng::Panel* dialogPanel = nullptr;
};

TEST_F(KeyFocusTest, TheRingWalksOnlyWhatAFingerCouldTapAndStartsOnTheDefault) {
  dialog->SetActive(false);
  Frame();
  Key(Command::FocusDown);
  EXPECT_EQ(Focused(), "Play");
  Key(Command::FocusRight);
  EXPECT_EQ(Focused(), "Quit");
  Key(Command::Submit);
  EXPECT_EQ(log, std::vector<std::string>{"Quit click"}) << "Submit presses the focused one";

  dialog->SetActive(true);  // its backdrop covers the menu
  Frame();
  EXPECT_EQ(Focused(), "Yes") << "the new topmost panel's first button";
  for (Command c : {Command::FocusNext, Command::FocusRight, Command::FocusDown}) {
    Key(c);
    EXPECT_TRUE(Focused() == "Yes" || Focused() == "Close") << Focused();
  }
  Press({700, 700});
  Release({700, 700});
  Frame();
  EXPECT_EQ(Focused(), "") << "a pointer hides the ring";
}

TEST_F(KeyFocusTest, AModalPanelDropsTheKeysItCannotAnswerWhereANonModalOnePassesThemOn) {
  struct Case {
    bool modal;
    std::vector<std::string> heard;
  };
  for (const Case& c : {Case{true, {}}, Case{false, {"Quit click", "Play click"}}}) {
    SCOPED_TRACE(c.modal ? "modal" : "not modal");
    dialogPanel->SetModal(c.modal);
    dialog->FindChild("Close")->SetActive(false);  // nothing for Back to press on the dialog
    log.clear();
    Key(Command::Back);
    Key(Command::Submit);  // the dialog has no default button
    EXPECT_EQ(log, c.heard);
    EXPECT_TRUE(input.QueuedCommands().empty()) << "answered or dropped, not left for the app";
    dialog->FindChild("Close")->SetActive(true);
  }
}

}  // namespace
}  // namespace eng::test
