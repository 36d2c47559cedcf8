/*
 * Forwards queries and taps to the reward panel's own members, keeping no state here, so each
 * answer is the panel's state at that moment. CollectRewardPanel joins the tap check, the tap and
 * the finish check into one step for a polling loop.
 */
#include "tests/support/RewardPanelDriver.h"

#include "engine/ui/Button.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/rewards/RewardPanel/RewardManager.h"

namespace testsupport {

game::RewardManager* FindRewardPanel() {
  return AsRewardPanel(game::IUiRewardPanel::Current().rewardManager());
}

// The cast gives null both for a null argument and for another implementation of the interface.
game::RewardManager* AsRewardPanel(game::IRewardManager* rewards) {
  return dynamic_cast<game::RewardManager*>(rewards);
}

game::IRewardManager* AsRewards(game::RewardManager& panel) {
  return &panel;
}

bool PanelShown(const game::RewardManager& panel) {
  return panel.IsShown();
}
bool RewardsShowing(const game::RewardManager& panel) {
  return panel.IsShowingRewards();
}
int PendingSets(game::RewardManager& panel) {
  return panel.PendingRewardSetCount();
}
bool ShowPlaying(const game::RewardManager& panel) {
  return panel.showCoroutine.IsRunning();
}
bool ClaimPlaying(const game::RewardManager& panel) {
  return panel.claimCoroutine.IsRunning();
}
bool CollectInteractable(const game::RewardManager& panel) {
  return panel.collectBtn->interactable();
}

// The button's flag alone is not enough: the panel must also be up with neither routine running.
// The button is read last, only once the other three conditions hold.
bool CollectTakesTap(const game::RewardManager& panel) {
  return panel.IsShown() && !panel.showCoroutine.IsRunning() && !panel.claimCoroutine.IsRunning() &&
         panel.collectBtn->interactable();
}

// Calls the click handler directly, past the input system and the button's interactable flag, so
// check CollectTakesTap first.
void TapCollect(game::RewardManager& panel) {
  panel.ButtonClick();
}

// This refers to the panel's own list, not a copy; copy it to compare sets across frames.
const std::vector<std::shared_ptr<game::IRewardManagerItemType>>& ShownItems(
    const game::RewardManager& panel) {
  return panel.rewards;
}
game::RewardStyle ShownStyle(const game::RewardManager& panel) {
  return panel.style;
}
engine::ui::Text* HeaderText(const game::RewardManager& panel) {
  return panel.headerText;
}
engine::ui::Button* SkipPawnButton(const game::RewardManager& panel) {
  return panel.skipPawnButton;
}

void TapSkipPawn(game::RewardManager& panel) {
  panel.PawnSkipButton();
}

// Taps at most once per call, then reads the state again. A hidden panel with one set still
// pending gives false, so the caller keeps polling between sets.
bool CollectRewardPanel(game::RewardManager& panel) {
  if (CollectTakesTap(panel)) panel.ButtonClick();
  return !panel.IsShowingRewards() && !panel.IsShown() && panel.PendingRewardSetCount() == 0;
}

}  // namespace testsupport
