/*
 * Builds small widget scenes under one canvas, renders them headlessly and compares the pixels
 * with stored images. A test adds widgets below the shared root, runs Frame() so that input and
 * layout take effect, and then reads the picture with DrawFrame(), whole or cropped. Checks on
 * single pixels or colours come before some of the image comparisons, and they name the broken
 * rule more directly than a differing picture can.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/GoldenImage.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Text rasterising may differ slightly between font library versions; shapes
// and colours must not. A few hundred anti-aliased edge pixels may move.
constexpr int kTolerance = 12;
constexpr const char* kGoldenFolder = "tests/engine/ui/golden";

class GoldenTest : public testsupport::UiFixture {
 protected:
  // Makes UiFixture::SetUp create the fonts and the renderer. Without it renderer_ stays null and
  // DrawFrame() has nothing to draw with.
  bool Draws() const override { return true; }
  void SetUp() override {
    // The base goes first because it adopts the UI and event systems into the engine that the
    // canvas is created in.
    UiFixture::SetUp();
    root = &CreateCanvas(engine(), "canvas")->gameObject();
  }
  // Copies r out of full without clipping, so r has to lie inside the image. Pixel (x, y) of the
  // result is (r.x + x, r.y + y) of the full picture.
  RgbaImage Region(const RgbaImage& full, PixelRect r) {
    RgbaImage out(r.w, r.h);
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) out.Set(x, y, full.At(r.x + x, r.y + y));
    return out;
  }
  void Place(Component* c, Vector2 center) {
    c->GetComponent<RectTransform>()->SetPosition(center);
  }
  GameObject* root = nullptr;
};

// Rows of a list with Persian labels and an amount each.
void FillList(ScrollRect* list, int rows) {
  for (int i = 0; i < rows; ++i) {
    // Rows get no position here: the vertical layout group on the list's content stacks them on
    // the next frame.
    Image* row = CreatePanel(&list->content->gameObject(), "row", {10, 110},
                             i % 2 ? Color{69, 90, 100, 255} : Color{55, 71, 79, 255}, 20);
    Text* label = CreateText(&row->gameObject(), "label", "ردیف " + std::to_string(i + 1), 40);
    label->GetComponent<RectTransform>()->Stretch(30, 0, 30, 0);
    Text* amount = CreateText(&row->gameObject(), "amount", std::to_string(i + 1) + "00,5", 36,
                              WidgetColors::kFill);
    // Label and amount span the same area, 30 px in from the row's left and right ends, so
    // alignment has to keep them apart.
    amount->GetComponent<RectTransform>()->Stretch(30, 0, 30, 0);
    amount->style.edit().horizontalAlign = text::HorizontalAlign::Left;
  }
}

}  // namespace

TEST_F(GoldenTest, ButtonStates) {
  Button* normal = CreateButton(root, "normal", "خرید", {300, 120});
  Button* pressed = CreateButton(root, "pressed", "خرید", {300, 120});
  Button* disabled = CreateButton(root, "disabled", "خرید", {300, 120});
  Place(normal, {200, 200});
  Place(pressed, {540, 200});
  Place(disabled, {880, 200});
  disabled->SetInteractable(false);
  // The centre of the middle button, which spans x 390..690. No Up follows, so it is still held
  // when the picture is taken.
  Down(540, 200);
  Frame();
  ASSERT_TRUE(pressed->isPressed());
  // Cuts out y 100..300, so row 100 of the crop is the buttons' centre line. The three samples
  // below each lie 70 px in from their button's left edge, for example 50 + 70 = 120, which
  // compares like with like.
  RgbaImage image = Region(DrawFrame(), {0, 100, 1080, 200});
  // The pressed button is darker than the normal one, the disabled one faded.
  const Color n = image.At(120, 100), p = image.At(460, 100), d = image.At(800, 100);
  EXPECT_LT(p.g, n.g);
  EXPECT_LT(d.g, n.g);
  EXPECT_TRUE(testsupport::MatchesGolden(image, kGoldenFolder, "button_states", kTolerance, 400));
}

TEST_F(GoldenTest, ProgressBarsAndRadialFill) {
  const float values[] = {0, 0.35f, 1};
  for (int i = 0; i < 3; ++i) {
    Slider* bar = CreateProgressBar(root, "bar", {700, 44});
    // Centres at y 120, 210 and 300; each bar spans x 190..890.
    Place(bar, {540, 120 + 90.0f * i});
    bar->SetValue(values[i]);
  }
  Image* timer = CreateImage(root, "timer", WidgetColors::kFill, {160, 160});
  timer->sprite = CircleSprite(128);
  timer->type = SpriteMode::Filled;
  timer->fillMethod = FillMethod::Radial360;
  timer->fillOrigin = FillOrigin::Top;
  // 0.6 of a full turn is 216 degrees, starting from the top.
  timer->fillAmount = 0.6f;
  Place(timer, {540, 480});
  Frame();
  RgbaImage image = Region(DrawFrame(), {140, 60, 800, 520});
  // 35% of a 700 px track starting at x = 190 (canvas): filled before 420, not after 460.
  EXPECT_EQ(image.At(330 - 140, 210 - 60), WidgetColors::kFill);
  // The fill ends near 190 + 0.35 * 700 = 435, so 330 and 480 lie well to either side of it.
  // Subtracting 140 and 60 turns canvas positions into positions in the crop.
  EXPECT_EQ(image.At(480 - 140, 210 - 60), WidgetColors::kTrack);
  EXPECT_TRUE(testsupport::MatchesGolden(image, kGoldenFolder, "progress_bars", kTolerance, 200));
}

TEST_F(GoldenTest, ScrollListClipsItsRows) {
  ScrollRect* list = CreateScrollView(root, "list", {800, 700});
  FillList(list, 12);
  // The rows must be laid out first, because the scroll position is worked out from the content's
  // height.
  Frame();
  // The content is 12 * 110 + 11 * 16 + 32 = 1528 px high, so halfway is an offset of (1528 - 700)
  // / 2 = 414. The view then cuts through a row at both its top and its bottom edge.
  list->SetVerticalNormalizedPosition(0.5f);
  Frame();
  RgbaImage image = Region(DrawFrame(), {140, 610, 800, 700});
  // Nothing is drawn outside the viewport's clip: just above the list is background.
  RgbaImage full = DrawFrame();
  // The list starts at y 610, and the row cut by its top edge would reach up to 590 if it were not
  // clipped. The expected colour is DrawFrame's default clear colour.
  EXPECT_EQ(full.At(540, 600), (Color{18, 22, 28, 255}));
  EXPECT_TRUE(testsupport::MatchesGolden(image, kGoldenFolder, "scroll_list", kTolerance, 1500));
}

TEST_F(GoldenTest, TestScreenWithPersianTextAmountButtonBarAndList) {
  Image* header = CreatePanel(root, "header", {1000, 300});
  header->GetComponent<RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
  // With anchors and pivot both at the top centre, the offset of 40 below is the gap between the
  // canvas top and the panel.
  header->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  header->GetComponent<RectTransform>()->anchoredPosition = {0, 40};
  Text* sentence = CreateText(&header->gameObject(), "sentence",
                              "به شهر جدید خوش آمدید! جایزه امروز را بگیرید.", 48, {}, {940, 150});
  sentence->GetComponent<RectTransform>()->anchoredPosition = {0, -55};
  // A grouped amount in logical order: the text layer shows it as 1,000.
  Text* amount =
      CreateText(&header->gameObject(), "amount", "000,1", 72, WidgetColors::kFill, {940, 100});
  amount->GetComponent<RectTransform>()->anchoredPosition = {0, 85};
  amount->style.edit().horizontalAlign = text::HorizontalAlign::Center;

  Slider* bar = CreateProgressBar(root, "xp", {900, 50});
  Place(bar, {540, 410});
  bar->SetValue(0.62f);

  ScrollRect* list = CreateScrollView(root, "list", {900, 1000});
  Place(list, {540, 1010});
  // Ten rows need 1276 px in a view of 1000, so the bottom edge cuts the eighth row.
  FillList(list, 10);

  Button* roll = CreateButton(root, "roll", "بریز", {460, 160});
  Place(roll, {540, 1700});
  Frame();
  RgbaImage image = DrawFrame();
  EXPECT_TRUE(testsupport::MatchesGolden(image, kGoldenFolder, "test_screen", kTolerance, 3000));
}
