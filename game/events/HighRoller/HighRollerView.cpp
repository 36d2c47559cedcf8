/*
 * Switches the badge and icon together and keeps the badge's state name and text in step through
 * SetBadge, either at once or after a short delay.
 */
#include "game/events/HighRoller/HighRollerView.h"

#include "engine/ui/Text.h"

namespace game {

void HighRollerView::SetHighRollerStatus(bool active, bool isMax) {
  // Compares first, so SetActive is called only on a real change.
  if (HighRollerInBottomPanel && HighRollerInBottomPanel->activeSelf() != active)
    HighRollerInBottomPanel->SetActive(active);
  SetIconActive(active);
  SetBadge(isMax);
}

void HighRollerView::ChangeMultiplier(bool isMax) {
  changeCor_.Stop();
  StartCoroutine(changeCor_, PlayBadge(isMax));
}

engine::Routine HighRollerView::PlayBadge(bool isMax) {
  co_await engine::Wait(0.1);
  SetBadge(isMax);
}

void HighRollerView::SetBadge(bool isMax) {
  badgeState_ = isMax ? kIdleMax : kIdle;
  if (badgeText)
    badgeText->SetText(isMax ? "تاس‌باز قهار: حداکثر"
                             : "تاس‌باز قهار");
}

}  // namespace game
