// A change inside a panel that stayed as it was (a colour, a text, a move, a
// child shown, hidden or added, a scroll) shows on the next frame, drawn by
// repainting only around it, with the pixels a whole redraw gives; a frame
// with no change is not drawn at all. Every kind of change marks the UI
// changed; a frame with nothing marked is neither walked nor recorded. A
// canvas that measures its side slack tells a sideways move that lands on the
// same output pixels from one that does not, at any output size.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

// Counts the frames that walked the tree down to it.
class DrawProbe : public Graphic {
 public:
  int draws = 0;
  void Draw(const DrawContext&) override { ++draws; }
};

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
    probe = CreateUiObject(root, "probe", {10, 10})->AddComponent<DrawProbe>();
    RgbaImage pixels(64, 64);
    for (std::size_t i = 0; i < pixels.pixels.size(); i += 4)
      pixels.pixels[i] = pixels.pixels[i + 3] = 255;
    picture = CreateImage(&rows[0]->gameObject(), "picture", Color::White(), {64, 64});
    picture->sprite = Sprite::FromTexture(Texture::Create(std::move(pixels)));
    OffsetFromParent(picture, {-300, 0});
    button = CreateButton(&rows[1]->gameObject(), "button", "دکمه", {200, 100});
    OffsetFromParent(button, {250, 0});
    group = rows[2]->gameObject().AddComponent<CanvasGroup>();
    Frame();
  }

  // Draws the frame as the host does (left out when nothing was marked
  // changed); true when it was drawn.
  bool Show() {
    if (!ui_->ChangedSinceDraw() && !renderer_->NeedsFrame()) return false;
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
  DrawProbe* probe = nullptr;
  Image* picture = nullptr;
  Button* button = nullptr;
  CanvasGroup* group = nullptr;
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
      {"a row moves", [&] { rows[1]->rectTransform()->anchoredPosition.edit().x += 30; }},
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
      {"the list scrolls", [&] { list->content->anchoredPosition.edit().y -= 100; }},
      {"a row is disabled", [&] { rows[2]->SetEnabled(false); }},
      {"a row is enabled again", [&] { rows[2]->SetEnabled(true); }},
      {"a label's font size", [&] { labels[1]->style.edit().size = 60; }},
      {"a row turns", [&] { rows[4]->transform().localRotation = 3; }},
      {"a row's size", [&] { rows[5]->rectTransform()->sizeDelta.edit().x -= 40; }},
      {"a row's pivot",
       [&] {
         rows[5]->rectTransform()->pivot = {0.4f, 0.5f};
       }},
      {"a row's anchors",
       [&] {
         rows[3]->rectTransform()->SetAnchors({0.45f, 0.5f}, {0.45f, 0.5f});
       }},
      {"a texture's pixels",
       [&] {
         RgbaImage part(8, 8);
         for (std::size_t i = 0; i < part.pixels.size(); i += 4)
           part.pixels[i + 1] = part.pixels[i + 3] = 255;
         picture->sprite->texture->WriteRegion(0, 0, part);
       }},
      {"a picture's sprite is cleared", [&] { picture->sprite = std::nullopt; }},
      {"a picture's sprite is set again", [&] { picture->sprite = rows[1]->sprite.get(); }},
      {"a picture's sprite part",
       [&] {
         picture->sprite.edit()->source = {0, 0, 30, 30};
       }},
      {"a picture fills partly",
       [&] {
         picture->type = SpriteMode::Filled;
         picture->fillAmount = 0.4f;
       }},
      {"a group fades", [&] { group->alpha = 0.5f; }},
      {"a button is disabled", [&] { button->SetInteractable(false); }},
      {"a button's tint",
       [&] {
         button->colors.edit().disabled = {255, 0, 0, 255};
       }},
      {"a row moves to another parent",
       [&] { labels[2]->transform().SetParent(&rows[3]->transform()); }},
      {"sibling order",
       [&] {
         rows[5]->transform().Find("badge")->SetAsFirstSibling();  // under the label now
       }},
      {"a child is destroyed", [&] { engine().Destroy(&picture->gameObject()); }},
      {"a layout places a new child",
       [&] {
         auto* layout = list->content->gameObject().GetComponent<VerticalLayoutGroup>();
         ASSERT_TRUE(layout);
         CreateImage(&list->content->gameObject(), "late", {250, 250, 250, 255}, {560, 90})
             ->transform()
             .SetAsFirstSibling();
       }},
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
    const int draws = probe->draws;
    Frame();
    EXPECT_FALSE(Show());
    EXPECT_EQ(probe->draws, draws) << "an unmarked frame is not walked";
  }
}

TEST_F(UiRepaintTest, OnlyChangesMarkAndAnInvalidatedOutputDrawsAgain) {
  ASSERT_TRUE(Show());
  // The first frame made the labels' textures while drawing: one more walk.
  Frame();
  EXPECT_FALSE(Show());
  const int draws = probe->draws;
  // Reads, and assignments of the value a property already has, mark nothing.
  const Color colour = rows[2]->color;
  rows[2]->color = colour;
  rows[1]->rectTransform()->anchoredPosition = rows[1]->rectTransform()->anchoredPosition.get();
  labels[3]->SetText(labels[3]->text());
  rows[0]->gameObject().SetActive(true);
  rows[0]->SetEnabled(true);
  EXPECT_GT(rows[2]->color->a + rows[4]->rectTransform()->sizeDelta->x, 0);
  for (int i = 0; i < 5; ++i) {
    Frame();
    EXPECT_FALSE(Show());
  }
  EXPECT_EQ(probe->draws, draws);

  // The renderer asks for a frame itself when invalidated (a window uncovered).
  renderer_->Invalidate();
  EXPECT_TRUE(Show());
  EXPECT_EQ(probe->draws, draws + 1);
  EXPECT_FALSE(Show());

  // A particle effect marks while its particles move, and stops marking
  // when they are gone.
  auto* effect = CreateUiObject(&rows[0]->gameObject(), "sparks", {40, 40})
                     ->AddComponent<anim::ParticleEffect>();
  effect->burstCount = 4;
  effect->startLifetime = 0.1f;
  effect->Play();
  int shown = 0;
  for (int i = 0; i < 30; ++i) {
    Frame();
    shown += Show() ? 1 : 0;
  }
  EXPECT_GT(shown, 2);
  Frame();
  EXPECT_FALSE(Show()) << "nothing moves any more";
}

// A backdrop sliding left by a fortieth of a canvas pixel a step, drawn
// whole at each step: while it has moved less than the left slack its last
// adopted drawing measured, the pixels are those of that drawing.
TEST_F(UiRepaintTest, ASideSlackMoveLandsOnThePixelsOfTheLastDrawingAtAnyOutputSize) {
  // Only the backdrop is drawn.
  rows[0]->transform().parent()->parent()->gameObject().SetActive(false);
  Canvas* backdrop = CreateCanvas(engine(), "backdrop", -1);
  backdrop->measuresSideSlack = true;
  GameObject* strip = CreateUiObject(&backdrop->gameObject(), "strip", {1400, 600});
  auto* stripRect = strip->GetComponent<RectTransform>();
  OffsetFromParent(stripRect, {-100.3f, -500});
  // Edges on whole canvas pixels and between them, a sliced picture, a text.
  OffsetFromParent(CreateImage(strip, "band", {90, 60, 60, 255}, {400.6f, 300}), {-300.7f, 0});
  Image* cloud = CreateImage(strip, "cloud", {200, 200, 220, 255}, {261, 110});
  cloud->sprite = RoundedSprite(48);
  cloud->type = SpriteMode::Sliced;
  OffsetFromParent(cloud, {120.45f, -100});
  OffsetFromParent(CreateText(strip, "label", "آسمان", 48), {400, 150});
  Frame();

  struct Size {
    int width, height;
  } sizes[] = {{1080, 1920}, {540, 960}, {703, 1111}};
  for (const Size size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    RendererOptions options;
    options.surfaceWidth = size.width;
    options.surfaceHeight = size.height;
    auto output = Renderer::Create(options);
    auto drawWhole = [&] {
      output->Invalidate();
      output->BeginFrame({18, 22, 28, 255});
      ui_->Draw(*output);
      RgbaImage pixels = output->ReadPixels();
      output->EndFrame();
      return pixels;
    };
    const float start = stripRect->anchoredPosition->x;
    RgbaImage shown = drawWhole();
    float shownAt = start;
    SideSlack slack = backdrop->sideSlack();
    int alike = 0, differed = 0;
    for (int step = 1; step <= 80; ++step) {
      const float x = start - 0.025f * float(step);
      stripRect->anchoredPosition.edit().x = x;
      RgbaImage now = drawWhole();
      if (shownAt - x < slack.left) {
        ++alike;
        ASSERT_TRUE(now == shown) << "step " << step;
        continue;
      }
      differed += now == shown ? 0 : 1;
      shown = std::move(now);
      shownAt = x;
      slack = backdrop->sideSlack();
    }
    EXPECT_GT(alike, 50) << "most steps land on the same pixels";
    EXPECT_GT(differed, 0) << "the backdrop did move on the output";
    stripRect->anchoredPosition.edit().x = start;
  }

  // A turned picture is drawn as triangles, off the pixel grid: no slack.
  CreateImage(strip, "turned", Color::White(), {50, 50})->transform().localRotation = 10;
  Frame();
  Show();
  EXPECT_EQ(backdrop->sideSlack().left, 0.0f);
  EXPECT_EQ(backdrop->sideSlack().right, 0.0f);
}

}  // namespace
}  // namespace engine::ui
