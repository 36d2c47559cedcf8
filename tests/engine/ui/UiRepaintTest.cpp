// A change inside a panel that stayed as it was (a colour, a text, a move, a
// child shown, hidden or added, a scroll) shows on the next frame, drawn by
// repainting only around it, with the pixels a whole redraw gives; a frame
// with no change is not drawn at all.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

class UiRepaintTest : public testsupport::UiFixture {
 protected:
  bool Draws() const override { return true; }

  void SetUp() override {
    UiFixture::SetUp();
    GameObject* root = &CreateCanvas(engine(), "screen")->gameObject();
    Image* panel = CreatePanel(root, "panel", {900, 1400});
    for (int i = 0; i < 6; ++i) {
      Image* row = CreatePanel(&panel->gameObject(), "row" + std::to_string(i), {800, 150},
                               {60, 80, 90, 255}, 24);
      OffsetFromParent(row, {0, -550.0f + i * 200});
      rows[i] = row;
      labels[i] = CreateText(&row->gameObject(), "label", "ردیف " + std::to_string(i), 48);
    }
    list = CreateScrollView(root, "list", {600, 300});
    OffsetFromParent(&list->gameObject(), {0, 780});
    for (int i = 0; i < 6; ++i)
      CreateImage(&list->content->gameObject(), "item", {uint8_t(40 * i), 120, 200, 255},
                  {560, 90});
    Frame();
  }

  // Draws the frame as the host does; true when it was drawn.
  bool Show() {
    renderer_->BeginFrame({18, 22, 28, 255});
    ui_->Draw(*renderer_);
    return renderer_->EndFrame();
  }
  RgbaImage WholeRedraw() {
    RendererOptions options;
    auto fresh = Renderer::Create(options);
    fresh->BeginFrame({18, 22, 28, 255});
    ui_->Draw(*fresh);
    fresh->EndFrame();
    return fresh->ReadPixels();
  }

  Image* rows[6] = {};
  Text* labels[6] = {};
  ScrollRect* list = nullptr;
};

TEST_F(UiRepaintTest, AChangeInsideAStillPanelShowsOnTheNextFrameByRepaintingAroundIt) {
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a row's colour",
       [&] {
         rows[2]->color = {200, 60, 60, 255};
       }},
      {"a label's text", [&] { labels[4]->SetText("ردیف تازه"); }},
      {"a row moves", [&] { rows[1]->rectTransform()->anchoredPosition.x += 30; }},
      {"a row scales",
       [&] {
         rows[3]->transform().localScale = {1.1f, 1.1f, 1};
       }},
      {"a label hides", [&] { labels[0]->gameObject().SetActive(false); }},
      {"a label shows again", [&] { labels[0]->gameObject().SetActive(true); }},
      {"a child is added",
       [&] {
         CreateImage(&rows[5]->gameObject(), "badge", {255, 200, 0, 255}, {60, 60});
       }},
      {"the list scrolls", [&] { list->content->anchoredPosition.y -= 100; }},
      {"a row is disabled", [&] { rows[2]->SetEnabled(false); }},
  };
  ASSERT_TRUE(Show());
  EXPECT_FALSE(Show()) << "nothing changed: nothing is drawn";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const long long repainted = renderer_->framesRepainted();
    c.change();
    Frame();
    ASSERT_TRUE(Show()) << "the change shows on the next frame";
    EXPECT_EQ(renderer_->framesRepainted(), repainted + 1);
    EXPECT_LT(renderer_->lastRepaintedPixels(), 1080 * 1920 / 4);
    EXPECT_TRUE(renderer_->ReadPixels() == WholeRedraw());
    EXPECT_FALSE(Show());
  }
}

}  // namespace
}  // namespace engine::ui
