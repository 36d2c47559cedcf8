/*
 * Creates the panel with its two sub-panels and fills in the icon widgets, storing the pointers
 * the controller later writes through in the returned view. The sub-panels come first and need no
 * icon; DressIcon then works on the given button and on a second one made beside it. Without a
 * given button both Icon structs keep their null pointers.
 */
#include "game/city/Heist/NextHeistViewBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/city/Heist/NextHeistView.h"
#include "game/ui/Hub/SideMenuPill.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

constexpr Vector2 kCard{860, 900};
constexpr Color kGold{255, 213, 79, 255};
constexpr Color kMega{142, 36, 170, 255};
constexpr Color kAvatar{144, 164, 174, 255};
constexpr Color kOk{46, 125, 50, 255};

// Takes no touches, so a press on a disc laid over a button still reaches that button.
ui::Image* Disc(engine::GameObject* parent, const char* name, Color color, float size) {
  ui::Image* disc = ui::CreateImage(parent, name, color, {size, size});
  disc->sprite = ui::CircleSprite(96);
  disc->raycastTarget = false;
  return disc;
}

// The rival's picture, the name above the icon, the reward under it (in the
// row `rewardRow`, under a countdown if the icon has one) and the multiplier
// badge at its corner.
void DressIcon(ui::Button* button, NextHeistView::Icon& icon, sidemenu::PillRow rewardRow) {
  engine::GameObject* root = &button->gameObject();
  icon.button = button;
  icon.picture = Disc(root, "RivalPicture", kAvatar, 44);
  ui::OffsetFromParent(icon.picture, {0, -18});
  // Narrow enough to stay on screen above the menu's outermost icon.
  icon.name = CenteredLabel(root, "RivalName", "", 22, {140, 30});
  ui::OffsetFromParent(icon.name, {0, -66});
  icon.reward = sidemenu::CreatePillText(root, "RewardTextPill", "RewardText", rewardRow, kGold);
  // Starts in the same orange as the view's multiplierSprite; BadgeChange recolours it later
  // through badgeBackground.
  ui::Image* badge = Disc(root, "MultiplierBadge", Color{255, 143, 0, 255}, 44);
  ui::OffsetFromParent(badge, {-42, -38});
  icon.badge = &badge->gameObject();
  icon.badgeBackground = badge;
  icon.badgeText = CenteredLabel(icon.badge, "MultiplierText", "", 22, {40, 30});
}

// Negative y is up: the title sits at -300 and the reward at 110. The normal variant leaves
// rivalLabel and countdown null, and the code that fills those two labels touches the mega panel
// alone.
NextHeistView::SubPanel BuildSubPanel(engine::GameObject* card, const char* name, bool mega) {
  NextHeistView::SubPanel sub;
  sub.root = ui::CreateUiObject(card, name, {800, 700});
  ui::OffsetFromParent(sub.root, {0, -40});
  ui::OffsetFromParent(
      CenteredLabel(sub.root, "Title", mega ? "دزدی بزرگ" : "دزدی بعدی", 56, {700, 90}), {0, -300});
  sub.picture = Disc(sub.root, "RivalPicture", kAvatar, 200);
  ui::OffsetFromParent(sub.picture, {0, -120});
  if (mega) {
    sub.rivalLabel = CenteredLabel(sub.root, "RivalLabel", "", 40, {700, 60});
    ui::OffsetFromParent(sub.rivalLabel, {0, 20});
  }
  sub.reward = CenteredLabel(sub.root, "RewardText", "", 52, {700, 80}, kGold);
  ui::OffsetFromParent(sub.reward, {0, 110});
  if (mega) {
    sub.countdown = CenteredLabel(sub.root, "TimerText", "", 40, {700, 60});
    ui::OffsetFromParent(sub.countdown, {0, 200});
  }
  return sub;
}

}  // namespace

NextHeistView* BuildNextHeistView(engine::Scene& scene, engine::GameObject* panels,
                                  ui::Button* nextHeistIcon) {
  auto* view = scene.CreateGameObject("NextHeistView", panels ? &panels->transform() : nullptr)
                   ->AddComponent<NextHeistView>();
  view->PanelId = "NextHeist";
  PanelFrame frame = BuildPanelFrame(*view, kCard);
  view->normalPanel = BuildSubPanel(frame.card, "NormalHeistPanel", false);
  view->megaPanel = BuildSubPanel(frame.card, "MegaHeistPanel", true);
  // Just the starting state, as OpenPanel sets both roots at each opening.
  view->megaPanel.root->SetActive(false);
  view->closeButton = ui::CreateButton(frame.card, "NextHeistCloseBtn", "باشه", {360, 120}, kOk);
  // The sub-panels sit 40 higher than the card's centre, so the timer's lower edge is at 200 - 40
  // + 30 = 190, clear of this button's top at 360 - 60 = 300.
  ui::OffsetFromParent(view->closeButton, {0, 360});

  if (nextHeistIcon != nullptr) {
    DressIcon(nextHeistIcon, view->normalIcon, sidemenu::PillRow::First);
    // The mega button shares the normal icon's parent, so the position copied below means the same
    // place for both.
    engine::GameObject* row = nextHeistIcon->gameObject().transform().parent()
                                  ? &nextHeistIcon->gameObject().transform().parent()->gameObject()
                                  : nullptr;
    ui::Button* mega = ui::CreateButton(row, "megaHeistBtn", "", {100, 100}, kMega);
    mega->GetComponent<ui::Image>()->sprite = ui::CircleSprite(96);
    mega->GetComponent<ui::Image>()->type = engine::SpriteMode::Simple;
    CenteredLabel(&mega->gameObject(), "Caption", "دزدی بزرگ", 22, {90, 40});
    auto* from = nextHeistIcon->GetComponent<ui::RectTransform>();
    auto* to = mega->GetComponent<ui::RectTransform>();
    if (from && to) to->SetPosition(from->position());
    DressIcon(mega, view->megaIcon, sidemenu::PillRow::Second);
    // Takes the first row, which is why the mega icon's reward was put in the second.
    view->megaIcon.countdown = sidemenu::CreatePillText(
        &mega->gameObject(), "TimerTextPill", "TimerText", sidemenu::PillRow::First, kGold);
    // Hidden until the controller's Activate finds the event running, since both icons stand in
    // one place.
    mega->gameObject().SetActive(false);
  }
  return view;
}

}  // namespace game
