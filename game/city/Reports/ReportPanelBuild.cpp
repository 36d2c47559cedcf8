/*
 * Assembles the report panel in code and wires it to its ReportManager. The panel gets a frame, a
 * title, a scroll view and a close button, while rows are not made here: BuildCard is handed over
 * as the factory the manager calls for each report. Positions are offsets from the parent's
 * centre, with y growing downwards, so sizes and offsets have to be changed together.
 */
#include "game/city/Reports/ReportPanelBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/city/Reports/ReportCard.h"
#include "game/city/Reports/ReportManager.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

// The card's height leaves room for the title, the list and the button. Around the centre, the
// title ends at -660 + 45 = -615, the list spans -580 to 620, and the button starts at 680 - 55 =
// 625.
constexpr Vector2 kCard{960, 1500};
constexpr Vector2 kRow{880, 190};
constexpr Color kRowColor{55, 71, 79, 255};
constexpr Color kAvatar{144, 164, 174, 255};
constexpr Color kIcon{255, 193, 7, 255};
constexpr Color kClose{198, 40, 40, 255};

// A card: the avatar at the right, where the line starts, the name and the
// action beside it, the raid's icon and the time at the left.
ReportCard* BuildCard(engine::GameObject* parent) {
  // The row and its images are no raycast targets, so they do not catch the pointer over the
  // scrolled list.
  ui::Image* row = ui::CreatePanel(parent, "ReportCard", kRow, kRowColor, 28);
  row->raycastTarget = false;
  engine::GameObject* root = &row->gameObject();
  auto* card = root->AddComponent<ReportCard>();
  card->playerAvatarImage = ui::CreateImage(root, "playerAvatarImage", kAvatar, {130, 130});
  card->playerAvatarImage->sprite = ui::CircleSprite(96);
  card->playerAvatarImage->raycastTarget = false;
  // The avatar spans 295 to 425 across, inside the row's half width of 440. The name, centred on
  // 40 and 480 wide, ends at 280 and so stays clear of it.
  ui::OffsetFromParent(card->playerAvatarImage, {360, 0});
  card->playerNameText = CenteredLabel(root, "playerNameText", "", 38, {480, 60});
  ui::OffsetFromParent(card->playerNameText, {40, -45});
  card->playerActionText = CenteredLabel(root, "playerActionText", "", 30, {560, 60});
  ui::OffsetFromParent(card->playerActionText, {0, 30});
  // The amount's coin is an inline icon; the text holds no player input.
  card->playerActionText->style.edit().markup = engine::text::Markup::Rich;
  card->reportIconImage = ui::CreateImage(root, "reportIconImage", kIcon, {80, 80});
  card->reportIconImage->sprite = ui::CircleSprite(96);
  card->reportIconImage->raycastTarget = false;
  ui::OffsetFromParent(card->reportIconImage, {-370, -30});
  card->timeText = CenteredLabel(root, "timeText", "", 26, {180, 40});
  // The time spans 35 to 75 in height, below the icon, which ends at 10.
  ui::OffsetFromParent(card->timeText, {-360, 55});
  // The texts are still empty here; the manager fills them through Initialize and SetupTimePassed.
  return card;
}

}  // namespace

ReportManager* BuildReportPanel(engine::Scene& scene, engine::GameObject* panels) {
  // Without a panels object the manager is created with no parent.
  auto* panel = scene.CreateGameObject("ReportManager", panels ? &panels->transform() : nullptr)
                    ->AddComponent<ReportManager>();
  panel->PanelId = "AttackReports";
  PanelFrame frame = BuildPanelFrame(*panel, kCard);
  ui::OffsetFromParent(
      CenteredLabel(frame.card, "Title", "گزارش حمله‌ها", 56, {700, 90}), {0, -660});
  ui::ScrollRect* scroll = ui::CreateScrollView(frame.card, "ReportScroll", {900, 1200}, true, 18);
  ui::OffsetFromParent(scroll, {0, 20});
  // The manager needs both this parent and the factory below; while either is missing,
  // CreateReport makes no card.
  panel->reportCardParent = &scroll->content->gameObject();
  panel->reportCardPrefab = BuildCard;
  // ReportManager::Start attaches the close action, so the button has to be assigned before Start
  // runs.
  panel->closeButton = ui::CreateButton(frame.card, "ReportCloseBtn", "بستن", {360, 110}, kClose);
  ui::OffsetFromParent(panel->closeButton, {0, 680});
  return panel;
}

}  // namespace game
