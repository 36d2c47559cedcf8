/*
 * Checks input scripts from their text to their effect on the UI. Parsing turns each line into a
 * timed event or reports an error with its line number; a player then runs the events while the
 * test advances frames. Taps and typed text address elements by name, and a name that matches
 * nothing usable is logged and skipped, so the script goes on to its end. The lookup itself is
 * also tested directly, through renames, hiding and destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class InputScriptTapTest : public testsupport::UiFixture {
 protected:
  // Places a 200 x 100 button at an offset from the canvas centre. The listener keeps a reference
  // to `clicks`, so the counter must outlive any tap on the button.
  ui::Button* Button(ui::Canvas* canvas, const std::string& name, Vector2 offset, int& clicks) {
    ui::Button* b = ui::CreateButton(&canvas->gameObject(), name, "", {200, 100});
    b->GetComponent<ui::RectTransform>()->anchoredPosition = offset;
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
};

TEST(InputScriptTap, ParsesTheNamedTapAndRejectsAMissingName) {
  auto ok = ParseInputScript("2 tap BtnRollDice\n1 down 5 5\n");
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  ASSERT_EQ(ok.events.size(), 2u);
  // Events are ordered by time, not by line: the tap at 2 s is written first but comes second.
  EXPECT_EQ(ok.events[1].tapTarget, "BtnRollDice");
  EXPECT_DOUBLE_EQ(ok.events[1].time, 2);
  EXPECT_TRUE(ok.events[0].tapTarget.empty());
  auto bad = ParseInputScript("0 key A\n1 tap\n");
  EXPECT_NE(bad.error.find("line 2"), std::string::npos);
}

// A line with more than its event's words, or with a NUL, is refused with its
// number instead of being played as something else.
TEST(InputScriptTap, RefusesTrailingWordsAndNulsWithTheLineNumber) {
  // The texts are std::string so that the embedded NUL survives; a plain C string would end there.
  // Comment lines count towards the line number, as the "# c" case shows. In "1 down 5 5 0 9" the
  // 0 is still a valid finger id, so the 9 is the first word too many.
  const std::pair<std::string, const char*> cases[] = {
      {"0 key A\n1 tap Btn Roll\n", "line 2: unexpected 'Roll'"},
      {"1 key Escape now\n", "line 1: unexpected 'now'"},
      {"# c\n1 down 5 5 0 9\n", "line 2: unexpected '9'"},
      {"1 up 5 5 two\n", "line 1: bad finger id 'two'"},
      {"0 key A\n0 key B\n1 tap Btn" + std::string(1, '\0') + "Roll\n",
       "line 3: holds a NUL character"},
  };
  for (const auto& [text, error] : cases) {
    const InputScriptParse parsed = ParseInputScript(text);
    EXPECT_NE(parsed.error.find(error), std::string::npos) << parsed.error;
  }
  // Blanks, a tab or a carriage return at the end of a line are not extra words, so scripts with
  // Windows line ends parse too.
  const InputScriptParse ok = ParseInputScript("1 down 5 5 2 \r\n2 tap Ok\t\n");
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  EXPECT_EQ(ok.events[0].event.pointerId, 2);
}

TEST_F(InputScriptTapTest, TheTopmostActiveInteractableElementOfThatNameIsTapped) {
  int low = 0, high = 0, hidden = 0, disabled = 0, greyed = 0;
  ui::Canvas* hud = ui::CreateCanvas(engine(), "Hud", 10);
  ui::Canvas* panel = ui::CreateCanvas(engine(), "Panel", 100);
  Button(hud, "Ok", {0, -400}, low);
  Button(panel, "Ok", {0, 400}, high);
  Button(panel, "Hidden", {0, 0}, hidden)->gameObject().SetActive(false);
  Button(panel, "Disabled", {0, 0}, disabled)->SetInteractable(false);
  ui::Button* inGroup = Button(hud, "Greyed", {300, 0}, greyed);
  // The button itself stays interactable here; it is the group that rules it out.
  inGroup->gameObject().AddComponent<ui::CanvasGroup>()->interactable = false;

  auto at = ui::FindTapTarget(*ui_, "Ok");
  ASSERT_TRUE(at);
  // Both canvases have an "Ok", and Panel wins with sort order 100 over 10. Its button sits 400
  // below the centre of the 1080 x 1920 screen, so y is 960 + 400 = 1360.
  EXPECT_NEAR(at->x, 540, 0.5);
  EXPECT_NEAR(at->y, 1360, 0.5);
  for (const char* none : {"Hidden", "Disabled", "Greyed", "Nothing"})
    EXPECT_FALSE(ui::FindTapTarget(*ui_, none)) << none;

  auto script = ParseInputScript("0.5 tap Ok\n0.6 tap Nothing\n0.7 tap Disabled\n");
  ASSERT_TRUE(script.error.empty());
  // The player must exist before the frames run and stay alive through them. One second covers all
  // three events, the last being due at 0.7 s.
  InputScriptPlayer player(engine(), script.events);
  RunFor(1);
  EXPECT_EQ(high, 1);
  // One sum is enough for the four counters, since none can go below zero.
  EXPECT_EQ(low + hidden + disabled + greyed, 0);
  EXPECT_TRUE(LogContains("no active, interactable UI element named 'Nothing' to tap"));
  EXPECT_TRUE(LogContains("named 'Disabled'"));
  EXPECT_TRUE(player.Finished());
}

// The lookup finds elements by the names they have now: renamed, shown,
// destroyed and made again, many sharing one name.
TEST_F(InputScriptTapTest, TheLookupFollowsRenamesActivationAndDestruction) {
  int clicks = 0, others = 0;
  ui::Canvas* hud = ui::CreateCanvas(engine(), "Hud", 10);
  ui::Button* ok = Button(hud, "Draft", {0, 0}, clicks);
  std::vector<ui::Button*> crowd;
  for (int i = 0; i < 6; ++i) crowd.push_back(Button(hud, "Crowd", {0, 300}, others));
  EXPECT_FALSE(ui::FindTapTarget(*ui_, "Ok"));
  // Renaming must update the lookup at once: the new name is found and the old one is gone, with
  // no frame in between.
  ok->gameObject().SetName("Ok");
  EXPECT_TRUE(ui::FindTapTarget(*ui_, "Ok"));
  EXPECT_FALSE(ui::FindTapTarget(*ui_, "Draft"));
  EXPECT_EQ(engine().tree().ObjectsNamed("Ok").size(), 1u);

  // Inactive under an inactive parent, then shown again.
  hud->gameObject().SetActive(false);
  EXPECT_FALSE(ui::FindTapTarget(*ui_, "Ok"));
  hud->gameObject().SetActive(true);
  EXPECT_TRUE(ui::FindTapTarget(*ui_, "Ok"));

  // Objects of one name freed in any order leave the others found.
  engine().tree().DestroyImmediate(&crowd[0]->gameObject());
  engine().tree().DestroyImmediate(&crowd[5]->gameObject());
  engine().tree().DestroyImmediate(&crowd[2]->gameObject());
  EXPECT_EQ(engine().tree().ObjectsNamed("Crowd").size(), 3u);
  for (GameObject* object : engine().tree().ObjectsNamed("Crowd"))
    EXPECT_EQ(object->name(), "Crowd");
  EXPECT_TRUE(ui::FindTapTarget(*ui_, "Crowd"));
  for (int i : {1, 3, 4}) engine().tree().DestroyImmediate(&crowd[i]->gameObject());
  EXPECT_TRUE(engine().tree().ObjectsNamed("Crowd").empty());
  EXPECT_FALSE(ui::FindTapTarget(*ui_, "Crowd"));

  engine().tree().DestroyImmediate(&ok->gameObject());
  // The new button shares the counter with the destroyed one, so a single click at the end means
  // the script reached the new object.
  Button(hud, "Ok", {0, 0}, clicks);
  auto script = ParseInputScript("0.5 tap Ok\n0.6 tap Crowd\n");
  ASSERT_TRUE(script.error.empty());
  InputScriptPlayer player(engine(), script.events);
  RunFor(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(others, 0);
  EXPECT_TRUE(LogContains("no active, interactable UI element named 'Crowd' to tap"));
}

// "text NAME STRING" keeps the rest of the line (inner blanks and UTF-8),
// drops a line end's blanks, and needs a name.
TEST(InputScriptText, ParsesTheFieldNameAndTheRestOfTheLine) {
  auto ok =
      ParseInputScript("3 text InviteCodeInput AB 12 \r\n4 text Name کد دعوت\n5 text Empty\n");
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  ASSERT_EQ(ok.events.size(), 3u);
  EXPECT_EQ(ok.events[0].textTarget, "InviteCodeInput");
  EXPECT_EQ(ok.events[0].text, "AB 12");
  EXPECT_TRUE(ok.events[0].tapTarget.empty());
  EXPECT_EQ(ok.events[1].text, "کد دعوت");
  // A field name with nothing after it is valid and gives an empty text; only a missing name is an
  // error.
  EXPECT_EQ(ok.events[2].text, "");
  auto bad = ParseInputScript("0 key A\n1 text\n");
  EXPECT_NE(bad.error.find("line 2: missing input field name"), std::string::npos) << bad.error;
}

TEST_F(InputScriptTapTest, TextGoesIntoTheActiveInteractableFieldOfThatNameAndEndsItsEdit) {
  ui::Canvas* canvas = ui::CreateCanvas(engine(), "Panel", 100);
  ui::InputField* field = ui::CreateInputField(&canvas->gameObject(), "Code", "", {400, 100});
  ui::InputField* locked = ui::CreateInputField(&canvas->gameObject(), "Locked", "", {400, 100});
  locked->SetInteractable(false);
  // The script types eight characters, so the limit cuts ABCDEFGH down to ABCDEF.
  field->characterLimit = 6;
  std::string ended;
  int changes = 0;
  field->onValueChanged.AddListener([&changes](const std::string&) { ++changes; });
  field->onEndEdit.AddListener([&ended](const std::string& text) { ended = text; });

  auto script = ParseInputScript("0.5 text Code ABCDEFGH\n0.6 text Locked X\n0.7 text None Y\n");
  ASSERT_TRUE(script.error.empty()) << script.error;
  InputScriptPlayer player(engine(), script.events);
  RunFor(1);
  // The field's own limit holds for a typed text as for keys.
  EXPECT_EQ(field->text(), "ABCDEF");
  EXPECT_EQ(ended, "ABCDEF");
  // The whole text arrives as one change, not one for each character.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(locked->text(), "");
  EXPECT_TRUE(LogContains("no active, interactable input field named 'Locked' to type in"));
  EXPECT_TRUE(LogContains("input field named 'None'"));
  EXPECT_TRUE(player.Finished());
}

}  // namespace
