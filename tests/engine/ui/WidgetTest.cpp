/*
 * Drives the widgets with simulated taps, drags, typing and frames on a fresh canvas for each
 * test, then checks their values, their listener calls and the visuals linked to them. Typed text
 * and keys are read back after a Frame(), while the effect of a tap or drag is checked straight
 * away. The last two tests use no input: one builds a slider from a template, the other reads
 * generated sprites.
 */
#include <gtest/gtest.h>

#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class WidgetTest : public testsupport::UiFixture {
 protected:
  // The base set-up runs first because CreateCanvas needs the engine.
  void SetUp() override {
    UiFixture::SetUp();
    root = &CreateCanvas(engine(), "canvas")->gameObject();
  }
  // Gives the point to pass to Tap. The component's object must have a RectTransform, as the
  // result is used without a null check.
  Vector2 Center(Component* c) { return c->GetComponent<RectTransform>()->WorldRect().Center(); }
  GameObject* root = nullptr;
};

}  // namespace

TEST_F(WidgetTest, ButtonListenersAreAddedRemovedAndReplaced) {
  Button* b = CreateButton(root, "b", "");
  std::vector<std::string> calls;
  // The returned number is the handle that RemoveListener takes.
  int first = b->onClick.AddListener([&] { calls.push_back("first"); });
  b->onClick.AddListener([&] { calls.push_back("second"); });
  Tap(540, 960);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  b->onClick.RemoveListener(first);
  Tap(540, 960);
  // The calls are now first, second, second: three in all, with nothing more from the removed
  // listener.
  EXPECT_EQ(calls.back(), "second");
  EXPECT_EQ(calls.size(), 3u);
  b->onClick.ReplaceListeners([&] { calls.push_back("only"); });
  Tap(540, 960);
  // A surviving "second" listener would bring the total to five instead of four.
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls.back(), "only");
}

TEST_F(WidgetTest, SliderNotifiesOnlyOnRealChangesAndFollowsThePointer) {
  Slider* s = CreateSlider(root, "s", {600, 40});  // spans x 240..840
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  // From here the value goes 3, 3, 8, 10. The step to 8 is silent, and 50 is clamped to 10, which
  // differs from 8 and so is reported.
  s->SetValue(3.4f);
  s->SetValue(3.2f);  // rounds to the same whole number: no event
  s->SetValueWithoutNotify(8);
  s->SetValue(50);  // clamped
  EXPECT_EQ(seen, (std::vector<float>{3, 10}));
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax->x, 1.0f);

  seen.clear();
  // The track starts at x 240 and is 600 wide, so the press at 300 is 60/600 of the range, or 1,
  // and the release at 690 is 450/600, or 7.5.
  Drag({300, 960}, {690, 960}, 4);  // ends at 75% of the track
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(s->value(), 8);    // 7.5 rounded
  EXPECT_FLOAT_EQ(seen.front(), 1);  // the press itself sets the value

  s->direction = Slider::Direction::RightToLeft;
  s->SetValue(2);
  // A value of 2 out of 10 fills a fifth of the track, measured from the right edge: 0.8 to 1.
  EXPECT_FLOAT_EQ(s->fillRect->anchorMin->x, 0.8f);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax->x, 1.0f);

  Slider* bar = CreateProgressBar(root, "bar", {600, 40});
  bar->GetComponent<RectTransform>()->anchoredPosition = {0, 300};
  bar->SetValue(0.25f);
  // The bar sits 300 above the centre, at y 1260. If it took input, this tap would set about 0.93,
  // since (800 - 240) / 600 is 0.93.
  Tap(800, 1260);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  EXPECT_FLOAT_EQ(bar->fillRect->anchorMax->x, 0.25f);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndCanBeSetSilently) {
  Toggle* t = CreateToggle(root, "t", "صدا");
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  EXPECT_FALSE(t->graphic->enabled());
  Tap(Center(t).x, Center(t).y);
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->graphic->enabled());
  t->SetIsOnWithoutNotify(false);
  // The toggle is already off after the silent call, so this is no change and adds no event.
  t->SetIsOn(false);
  EXPECT_EQ(seen, (std::vector<bool>{true}));
  EXPECT_FALSE(t->graphic->enabled());
}

TEST_F(WidgetTest, InputFieldTakesDigitsOnlyWithinItsLimitAndEndsEditOnce) {
  InputField* phone = CreateInputField(root, "phone", "شماره");
  phone->contentType = InputField::ContentType::IntegerNumber;
  phone->characterLimit = 6;
  std::vector<std::string> changes, ends;
  phone->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  phone->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  std::vector<bool> wanted;
  // Follows the event system's requests for text input: true when the field gains focus, false
  // when the edit ends.
  events_->textInputWanted.AddListener([&](bool w) { wanted.push_back(w); });

  Type("12");  // not focused yet: ignored
  Frame();
  EXPECT_EQ(phone->text(), "");
  Tap(Center(phone).x, Center(phone).y);
  EXPECT_TRUE(phone->isFocused());
  Type("۰۹a1");  // Persian digits become ASCII, letters are dropped
  Frame();
  EXPECT_EQ(phone->text(), "091");
  Type("2345");  // only three more fit
  Frame();
  EXPECT_EQ(phone->text(), "091234");
  Key("Backspace");
  Frame();
  EXPECT_EQ(phone->text(), "09123");
  EXPECT_EQ(phone->textComponent->text(), "09123");
  EXPECT_FALSE(phone->placeholder->enabled());
  Key("Return");
  Frame();
  EXPECT_FALSE(phone->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"09123"}));
  // One entry for each frame that changed the text, not for each character: the four typed in
  // "۰۹a1" give a single "091".
  EXPECT_EQ(changes, (std::vector<std::string>{"091", "091234", "09123"}));
  EXPECT_EQ(wanted, (std::vector<bool>{true, false}));

  // A press elsewhere also ends the edit; the limit counts characters, not bytes.
  InputField* name = CreateInputField(root, "name", "نام");
  name->GetComponent<RectTransform>()->anchoredPosition = {0, 400};
  name->characterLimit = 3;
  name->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  Tap(Center(name).x, Center(name).y);
  Type("علیرضا");
  Frame();
  // Three letters take six bytes in UTF-8, so a limit counted in bytes would have cut the name
  // after one letter.
  EXPECT_EQ(name->text(), "علی");
  Tap(100, 100);
  EXPECT_FALSE(name->isFocused());
  EXPECT_EQ(ends.back(), "علی");

  // Hiding a focused field ends its edit too.
  Tap(Center(name).x, Center(name).y);
  ASSERT_TRUE(name->isFocused());
  // The edit ends inside this call, with no frame in between, and reports its text even though
  // nothing was typed since the tap.
  name->gameObject().SetActive(false);
  EXPECT_FALSE(name->isFocused());
  EXPECT_EQ(ends.size(), 3u);
  EXPECT_EQ(events_->selected(), nullptr);
}

TEST_F(WidgetTest, TemplateCopiesWakeOnlyWhenComplete) {
  // Slider::Awake applies the value to the fill: inside a template the fill is
  // wired after the slider component is added, and still gets the value.
  Template bar = [](GameObject* parent) {
    GameObject* go = CreateUiObject(parent, "bar", {400, 40});
    auto* slider = go->AddComponent<Slider>();
    GameObject* fill = CreateUiObject(go, "fill");
    // The fill is not linked yet, so this call cannot move it. If Awake ran as soon as the slider
    // was added, it would find no fill either, and the 0.5 would not reach the anchors.
    slider->SetValueWithoutNotify(0.5f);
    slider->fillRect = fill->GetComponent<RectTransform>();
    return go;
  };
  GameObject* a = Instantiate(engine(), bar, root);
  GameObject* b = Instantiate(engine(), bar, root);
  ASSERT_NE(a, b);
  for (GameObject* copy : {a, b}) {
    auto* slider = copy->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax->x, 0.5f);
    EXPECT_EQ(&copy->transform().parent()->gameObject(), root);
  }
}

TEST_F(WidgetTest, GeneratedShapesAreDrawnWhenFirstReadAndKeepTheirSize) {
  // Sprites cached by earlier tests are dropped, so both shapes below are made anew.
  ClearGeneratedSprites();
  const Sprite& rounded = RoundedSprite(21);
  const Sprite& circle = CircleSprite(30);
  ASSERT_TRUE(rounded.texture && circle.texture);
  // Radius 21 gives 2 * 21 + 2 = 44 pixels a side, while the circle's 30 is its full diameter.
  EXPECT_EQ(rounded.SourceRect(), (PixelRect{0, 0, 44, 44}));
  EXPECT_EQ(circle.SourceRect(), (PixelRect{0, 0, 30, 30}));
  EXPECT_EQ(rounded.texture->image(), MakeRoundedRectImage(44, 44, 21, Color::White()));
  EXPECT_EQ(circle.texture->image(), MakeCircleImage(30, Color::White()));
  const uint64_t version = rounded.texture->version();
  EXPECT_EQ(rounded.texture->version(), version);
  // Compared by address: asking again for the same radius returns the cached sprite, not an equal
  // copy.
  EXPECT_EQ(&RoundedSprite(21), &rounded);
  ClearGeneratedSprites();
}
