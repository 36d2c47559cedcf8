/*
 * Shows how many crowns something earns and pops when they are received. The builder makes the
 * panel and its label and leaves the badge hidden; SetActive then sets both visibility and count,
 * and GetReward only animates the scale.
 */
#include "game/ui/Badges/TournamentPremiumCrownReward.h"

#include "engine/anim/Tweens.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Pictures/InlineIcons.h"

namespace game {
namespace {

namespace ui = engine::ui;

constexpr engine::Color kGold{255, 193, 7, 255};
constexpr engine::Color kBadge{69, 39, 160, 235};

}  // namespace

void TournamentPremiumCrownReward::SetActive(bool isActive, const std::string& crownCount) {
  if (gameObject().activeSelf() != isActive) gameObject().SetActive(isActive);
  // The prefix's sprite tag becomes the crown picture through the icons set up in the builder, so
  // a count of "3" gives "<sprite=0> + 3".
  if (numToAddText) numToAddText->SetText(kCrownPrefix + crownCount);
}

void TournamentPremiumCrownReward::GetReward() {
  engine::Transform* transform = &gameObject().transform();
  // A pop still running is ended first, so that two tweens do not pull at the same scale.
  engine::anim::Kill(&gameObject(), true);
  // Half of the 0.4 seconds goes into growing to 1.3 and half into returning to 1, the second
  // tween starting only when the first completes.
  engine::anim::ScaleTo(transform, 1.3f, kGetRewardSeconds / 2)->OnComplete([transform] {
    engine::anim::ScaleTo(transform, 1.0f, kGetRewardSeconds / 2);
  });
}

TournamentPremiumCrownReward* BuildTournamentPremiumCrownReward(engine::GameObject* parent,
                                                                engine::Vector2 offset) {
  ui::Image* back = ui::CreatePanel(parent, "TournamentPremiumCrownReward", {150, 48}, kBadge, 24);
  back->raycastTarget = false;
  ui::OffsetFromParent(back, offset);
  auto* badge = back->gameObject().AddComponent<TournamentPremiumCrownReward>();
  badge->numToAddText =
      ui::CreateText(&back->gameObject(), "numToAddText", "", 26, kGold, {140, 44});
  ShowCrownIcons(badge->numToAddText);
  badge->numToAddText->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  badge->numToAddText->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  back->gameObject().SetActive(false);
  return badge;
}

}  // namespace game
