// A report card as drawn: the amount's coin is a picture in the text, not
// the markup's letters.

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/city/Reports/ReportCard.h"
#include "game/city/Reports/ReportManager.h"
#include "game/city/Reports/ReportPanelBuild.h"
#include "tests/engine/ui/UiFixture.h"

namespace game {
namespace {

// Builds the real report panel on a canvas, fills one card's action text with an amount, draws it
// and checks the resulting text layout for one icon and no leftover tag.
class ReportCardLookTest : public testsupport::UiFixture {
 protected:
  bool Draws() const override { return true; }
};

TEST_F(ReportCardLookTest, TheActionTextShowsItsCoinAsAnInlinePicture) {
  engine::GameObject* root = &engine::ui::CreateCanvas(engine(), "canvas")->gameObject();
  engine::Scene* scene = engine().scenes().GetActiveScene();
  ASSERT_TRUE(scene);
  ReportManager* panel = BuildReportPanel(*scene, root);
  ASSERT_TRUE(panel && panel->reportCardPrefab);
  ReportCard* card = panel->reportCardPrefab(root);
  ASSERT_TRUE(card && card->playerActionText);
  std::string text = ReportManager::kHeistText;
  // The length 3 covers the placeholder "{0}". If the text had none, find would return npos and
  // replace would throw.
  text.replace(text.find("{0}"), 3, "19000");
  card->playerActionText->SetText(text);
  // The layout is read only after a frame and a draw have run with the new text.
  Frame();
  DrawFrame();
  const engine::text::TextLayout* layout = card->playerActionText->lastLayout();
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->icons.size(), 1u);
  EXPECT_EQ(layout->text.find(U'<'), std::u32string::npos) << "no markup letters shown";
}

}  // namespace
}  // namespace game
