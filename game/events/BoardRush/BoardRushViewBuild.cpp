/*
 * Assembles the panel in code: a card with title, description, three reward rows, a countdown and
 * an OK button, then links the widgets to the view's fields. The view's Start adds listeners only
 * to buttons it finds, so the fields must be filled before it runs. Amounts and times start empty
 * and are written later through SetRewards and ShowTime.
 */
#include "game/events/BoardRush/BoardRushViewBuild.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/events/BoardRush/BoardRushView.h"
#include "game/ui/Hub/SideMenuPill.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// The offsets below are laid out for this size: the title sits at -400 and the OK button at 390,
// both within half the height, 490.
constexpr Vector2 kCard{860, 980};
constexpr Color kRow{55, 71, 79, 255};
constexpr Color kCoin{255, 193, 7, 255};
constexpr Color kDice{250, 250, 250, 255};
constexpr Color kOk{46, 125, 50, 255};
constexpr Color kTimer{255, 241, 118, 255};

// One reward row: a picture at the right (where the line starts) and the
// amount beside it.
engine::GameObject* Row(engine::GameObject* card, const char* name, float y, Color icon,
                        ui::Image** picture, ui::Text** amount) {
  ui::Image* row = ui::CreatePanel(card, name, {700, 130}, kRow, 28);
  // Neither the row nor its picture takes part in pointer hits.
  row->raycastTarget = false;
  ui::OffsetFromParent(row, {0, y});
  ui::Image* image = ui::CreateImage(&row->gameObject(), "Icon", icon, {90, 90});
  image->sprite = ui::CircleSprite(96);
  image->raycastTarget = false;
  ui::OffsetFromParent(image, {270, 0});
  // Both outputs are optional: the money and dice rows ask only for the amount label, the album
  // row only for its picture.
  if (picture) *picture = image;
  if (amount) {
    *amount = CenteredLabel(&row->gameObject(), "Amount", "", 52, {480, 100});
    ui::OffsetFromParent(*amount, {-40, 0});
  }
  return &row->gameObject();
}

}  // namespace

BoardRushView* BuildBoardRushView(engine::Scene& scene, engine::GameObject* panels,
                                  ui::Button* icon) {
  auto* view = scene.CreateGameObject("BoardRushView", panels ? &panels->transform() : nullptr)
                   ->AddComponent<BoardRushView>();
  view->PanelId = "BoardRush";
  PanelFrame frame = BuildPanelFrame(*view, kCard);
  ui::OffsetFromParent(CenteredLabel(frame.card, "Title", "رالی شهرها", 60, {760, 90}), {0, -400});
  ui::OffsetFromParent(
      CenteredLabel(frame.card, "Description",
                    "هر شهر تازه‌ای که باز کنی این جایزه‌ها را "
                    "می‌دهد",
                    34, {760, 70}),
      {0, -310});
  // The rows are 130 high and placed 150 apart, which leaves a gap of 20 between them. A new row
  // needs the same step, and the timer and button moved down.
  view->PanelMoneyObjectReward =
      Row(frame.card, "PanelMoneyObjectReward", -170, kCoin, nullptr, &view->PanelMoneyRewardText);
  view->PanelDiceObjectReward =
      Row(frame.card, "PanelDiceObjectReward", -20, kDice, nullptr, &view->PanelDiceRewardText);
  view->PanelAlbumObjectReward =
      Row(frame.card, "PanelAlbumObjectReward", 130, kCoin, &view->albumImage, nullptr);
  // The album row has a fixed caption in place of an amount, so SetRewards changes only its
  // picture.
  ui::OffsetFromParent(CenteredLabel(view->PanelAlbumObjectReward, "Caption",
                                     "بسته‌ی آلبوم", 44, {480, 100}),
                       {-40, 0});
  // The order matters, because SetRewards uses the pack type as the index: type 2 shows
  // "album/pack_pro".
  view->albumSprites = {"album/pack_basic", "album/pack_standard", "album/pack_pro",
                        "album/pack_golden"};
  view->PanelTimerText = CenteredLabel(frame.card, "PanelTimerText", "", 44, {700, 70}, kTimer);
  ui::OffsetFromParent(view->PanelTimerText, {0, 270});
  view->BtnOk = ui::CreateButton(frame.card, "BtnOk", "باشه", {360, 120}, kOk);
  ui::OffsetFromParent(view->BtnOk, {0, 390});

  // The button already exists in the HUD and is only borrowed here. Without it the icon and its
  // timer label stay null, which the view checks for.
  if (icon != nullptr) {
    view->BtnBoardRushIcon = icon;
    view->TimerText = sidemenu::CreatePillText(&icon->gameObject(), "TimerPill", "TimerText",
                                               sidemenu::PillRow::First, kTimer);
  }
  return view;
}

}  // namespace game
