/*
 * Shows one milestone's rewards and point count and times its info box: opening the box starts a
 * routine that hides it again, and CloseRewardBox starts the same routine without the display
 * time.
 */
#include "game/rewards/DailyReward/MonthlyRewardModel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void MonthlyRewardModel::SetRewardDisplay(const std::string& diceReward,
                                          const std::string& cashReward, int currentToken,
                                          int requiredToken) {
  if (diceTxt) diceTxt->SetText(diceReward);
  if (cashTxt) cashTxt->SetText(cashReward);
  UpdateGiftInfoButton(currentToken, requiredToken);
}

void MonthlyRewardModel::UpdateGiftInfoButton(int currentToken, int requiredToken) {
  if (giftBtn == nullptr) return;
  // Strictly past the milestone: at 10 of 10 points the button still opens the box, at 11 of 10 it
  // is disabled.
  if (requiredToken < currentToken) {
    giftBtn->SetInteractable(false);
    return;
  }
  giftBtn->SetInteractable(true);
  giftBtn->onClick.ReplaceListeners([this] { OpenInfoPanel(); });
  // Larger number first on the right-to-left text.
  if (tokenAmount)
    tokenAmount->SetText(std::to_string(requiredToken) + "/" + std::to_string(currentToken));
}

void MonthlyRewardModel::OpenInfoPanel() {
  if (infoBox) infoBox->SetActive(true);
  StartCoroutine(infoRoutine_, InfoBoxIE(kInfoShown));
}

void MonthlyRewardModel::CloseRewardBox() {
  StartCoroutine(infoRoutine_, InfoBoxIE(0));
}

// Opening waits 1.0 and then 0.45, so 1.45 in all; closing passes 0 and waits just 0.45.
engine::Routine MonthlyRewardModel::InfoBoxIE(double shown) {
  if (shown > 0) co_await engine::Wait(shown);
  co_await engine::Wait(kInfoClose);
  if (infoBox) infoBox->SetActive(false);
}

}  // namespace game
