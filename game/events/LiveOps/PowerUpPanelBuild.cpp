/*
 * Lays out the card and the optional HUD icon of a power-up event and stores the created widgets
 * in the view's fields. The view reaches its texts and buttons through those fields, so they are
 * filled before the card is returned. Offsets are measured from the parent's centre with y growing
 * downwards.
 */
#include "game/events/LiveOps/PowerUpPanelBuild.h"

#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/events/LiveOps/PowerUpPanel.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

namespace {

// The card reaches 450 above and below its centre. The title at -360 and the OK button at 360 sit
// near its ends; the button, 120 high, spans 300 to 420.
constexpr engine::Vector2 kCard{860, 900};
constexpr Color kIcon{123, 31, 162, 255};
constexpr Color kOk{46, 125, 50, 255};
constexpr Color kTimer{255, 241, 118, 255};

}  // namespace

engine::GameObject* BuildPowerUpPanel(PowerUpPanel& view, engine::GameObject* iconRow,
                                      const PowerUpPanelLook& look) {
  view.PanelId = look.panelId;
  PanelFrame frame = BuildPanelFrame(view, kCard);
  ui::OffsetFromParent(CenteredLabel(frame.card, "Title", look.title, 60, {760, 90}), {0, -360});
  view.descriptionText = CenteredLabel(frame.card, "Description", look.description, 36, {760, 150});
  ui::OffsetFromParent(view.descriptionText, {0, -230});
  view.panelTimerText = CenteredLabel(frame.card, "PanelTimerText", "", 44, {700, 70}, kTimer);
  ui::OffsetFromParent(view.panelTimerText, {0, 250});
  view.BtnOk = ui::CreateButton(frame.card, "BtnOk", "باشه", {360, 120}, kOk);
  ui::OffsetFromParent(view.BtnOk, {0, 360});

  // Without a row the view's icon and iconTimerText are left as they were, and PowerUpPanel skips
  // them while they are null.
  if (iconRow != nullptr) {
    ui::Button* icon = ui::CreateButton(iconRow, look.iconName, "", {100, 100}, kIcon);
    icon->GetComponent<ui::Image>()->sprite = ui::CircleSprite(96);
    icon->GetComponent<ui::Image>()->type = engine::SpriteMode::Simple;
    CenteredLabel(&icon->gameObject(), "Caption", look.iconLabel, 24, {90, 80});
    ui::PlaceOnCanvas(&icon->gameObject(), look.iconAt);
    // The countdown on a pill over the icon's lower edge.
    ui::Image* pill =
        ui::CreatePanel(&icon->gameObject(), "TimerPill", {190, 38}, Color{38, 50, 56, 230}, 19);
    // The pill overlaps the button, so it must not catch the taps meant for the icon.
    pill->raycastTarget = false;
    // The icon's lower edge is at 50, and the pill, 38 high and centred at 44, spans 25 to 63
    // across it.
    ui::OffsetFromParent(pill, {0, 44});
    view.iconTimerText = CenteredLabel(&pill->gameObject(), "TimerText", "", 24, {180, 34}, kTimer);
    view.icon = icon;
    icon->gameObject().SetActive(false);
  }
  return frame.card;
}

}  // namespace game
