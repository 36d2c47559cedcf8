/*
 * Fills one weekly milestone row and opens or closes its info box. SetRewardDisplay writes the
 * same reward name to the row and the box, and makes the reward button open the box.
 */
#include "game/rewards/QuickWin/QuickWinWeeklyRewardPrefab.h"

#include <cstdlib>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardEntity/RewardDisplay.h"

namespace game {

// The amount is text whose meaning depends on the reward: a quantity for dice, but a pack number
// for an album, so "2" there asks for the name of pack 2. Other rewards get an empty name.
std::string QuickWinWeeklyRewardPrefab::RewardName(config::RewardItems reward,
                                                   const std::string& rewardAmount) {
  switch (reward) {
    case config::RewardItems::Dice:
      return rewardAmount + " تاس";
    case config::RewardItems::Money:
      return rewardAmount;
    case config::RewardItems::PowerUp:
      return "قدرت ویژه " + rewardAmount;
    case config::RewardItems::Album:
      return AlbumPackName(std::atoi(rewardAmount.c_str()));
    default:
      return "";
  }
}

void QuickWinWeeklyRewardPrefab::SetRewardDisplay(config::RewardItems reward,
                                                  const std::string& rewardAmount, int currentToken,
                                                  int requiredToken) {
  const std::string name = RewardName(reward, rewardAmount);
  if (rewardTxt) rewardTxt->SetText(name);
  if (infoTxt) infoTxt->SetText(name);
  // Refreshing the row also closes a box the player had open.
  if (infoBox) infoBox->SetActive(false);
  if (rewardBtn) rewardBtn->onClick.ReplaceListeners([this] { OpenInfoPanel(); });
  // Milestone first: the text reads right to left.
  if (tokenAmount)
    tokenAmount->SetText(std::to_string(requiredToken) + "/" + std::to_string(currentToken));
}

void QuickWinWeeklyRewardPrefab::OpenInfoPanel() {
  // Without a box there is nothing to close, so the close button stays hidden too.
  if (infoBox == nullptr) return;
  infoBox->SetActive(true);
  if (closeRewardBox) closeRewardBox->SetActive(true);
}

void QuickWinWeeklyRewardPrefab::CloseRewardBox() {
  if (infoBox) infoBox->SetActive(false);
}

}  // namespace game
