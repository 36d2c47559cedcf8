/*
 * Fills the invite panel from values the caller hands in and runs its timed parts as coroutines.
 * SetInvitePanel writes the rows, the big reward texts and the counters, stores the share action
 * and decides gotBigReward, which later gates the big reward button. The bar is driven separately:
 * UpdateProgressBar turns two token counts into fill amounts through GetFillAmount and hands them
 * to FillProgressBarIE. The hint, the big reward popup and the bar each have their own routine
 * handle.
 */
#include "game/social/Friends/InviteFriendPanelView.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/social/Friends/InviteFriendRewards.h"

namespace game {

void InviteFriendPanelView::Start() {
  if (shareButton) shareButton->onClick.ReplaceListeners([this] { ShareInvite(); });
  if (bigRewardButton) bigRewardButton->onClick.ReplaceListeners([this] { clickOnBigReward(); });
  if (closeButton) closeButton->onClick.ReplaceListeners([this] { ClosePanel(); });
}

void InviteFriendPanelView::SetInvitePanel(const std::vector<Pairs>& rewards,
                                           int bigRewardDiceAmount,
                                           const std::string& bigRewardPowerUpAmount,
                                           int tournamentPremiumAmount, bool contestRunning,
                                           int invitedCount, int totalRequiredCount,
                                           std::function<void()> inviteAction,
                                           bool doseInvitedFirstPerson) {
  if (firstInvitePanel) firstInvitePanel->SetActive(false);
  inviteButtonAction = std::move(inviteAction);
  // Rows and rewards are matched by index. With 5 rows and 3 rewards, rows 3 and 4 are hidden;
  // rewards beyond the last row are not shown.
  for (std::size_t i = 0; i < InviteRewardsArray.size(); ++i) {
    InviteFriendRewards* row = InviteRewardsArray[i];
    if (row == nullptr) continue;
    row->gameObject().SetActive(i < rewards.size());
    if (i >= rewards.size()) continue;
    // Must be set before SetRewardDisplay, which reads it to decide whether a LiveOps reward
    // shows.
    row->contestRunning = contestRunning;
    row->SetRewardDisplay(rewards[i],
                          [this](const std::string& type) { return GetAlbumSprite(type); });
  }
  if (bigRewardDiceText) bigRewardDiceText->SetText(std::to_string(bigRewardDiceAmount) + " تاس");
  if (bigRewardPowerupText) bigRewardPowerupText->SetText(bigRewardPowerUpAmount);
  const bool crowns = tournamentPremiumAmount != 0 && contestRunning;
  if (tournamentPremiumBigReward) tournamentPremiumBigReward->SetActive(crowns);
  if (crowns && tournamentPremiumBigRewardText)
    tournamentPremiumBigRewardText->SetText(std::to_string(tournamentPremiumAmount));
  // The larger number first: required "/" invited.
  const std::string counter =
      std::to_string(totalRequiredCount) + "/" + std::to_string(invitedCount);
  if (bigRewardInviteCounterText) bigRewardInviteCounterText->SetText(counter);
  if (howManyPersonInvitedText) howManyPersonInvitedText->SetText(counter);
  if (!doseInvitedFirstPerson) StartCoroutine(firstInvite_, ShowFirstInvitePopUpIE());
  // Reached at the last milestone and beyond, not only at exactly it.
  gotBigReward = invitedCount >= totalRequiredCount;
}

// Maps a token count to a fill between 0 and 1, interpolating inside the segment that ends at the
// first milestone above it. With milestones {2, 5} and a target of 0.7, step is 0.35: 3 tokens
// give 0.35 + 0.35 * 1/3, about 0.47, and 5 tokens give 1. The fill therefore jumps from just
// under 0.7 to 1 at the last milestone. Milestones must be in ascending order, since the scan
// stops at the first one not below the token.
float InviteFriendPanelView::GetFillAmount(int token, const std::vector<int>& rewardMilestones,
                                           float normalizedTargetFill) {
  if (rewardMilestones.empty()) return 0;
  if (token >= rewardMilestones.back()) return 1;
  const float step = normalizedTargetFill / float(rewardMilestones.size());
  for (std::size_t i = 0; i < rewardMilestones.size(); ++i) {
    const int m = rewardMilestones[i];
    if (m == token) return step * float(i + 1);
    if (m > token) {
      // The first segment starts from 0 tokens. The equality test avoids a division by zero, and
      // the clamp keeps a negative token at the start of the bar.
      const int prev = i == 0 ? 0 : rewardMilestones[i - 1];
      const float f =
          m == prev ? 1.0f : std::clamp(float(token - prev) / float(m - prev), 0.0f, 1.0f);
      return step * float(i) + step * f;
    }
  }
  return 1;
}

void InviteFriendPanelView::UpdateProgressBar(int currentToken, int tokenReceive, int /*maxToken*/,
                                              std::vector<int> rewardMilestones,
                                              std::function<void()> checkRewardAction,
                                              bool hasAnime) {
  const float start = GetFillAmount(currentToken, rewardMilestones, 0.7f);
  const float end = GetFillAmount(currentToken + tokenReceive, rewardMilestones, 0.7f);
  StartCoroutine(fill_, FillProgressBarIE(start, end, std::move(checkRewardAction), hasAnime));
}

engine::Routine InviteFriendPanelView::FillProgressBarIE(float start, float end,
                                                         std::function<void()> action,
                                                         bool hasAnime) {
  // The start fill is set before the wait, so the bar does not show an older value during the 0.6
  // s pause.
  if (hasAnime && progressBarFill) progressBarFill->fillAmount = start;
  co_await engine::Wait(0.6);
  if (hasAnime) {
    double elapsed = 0;
    // A fillBarDuration of 0 skips the loop, so the division by it never runs.
    while (elapsed < fillBarDuration) {
      const float t = float(std::clamp(elapsed / fillBarDuration, 0.0, 1.0));
      if (progressBarFill) progressBarFill->fillAmount = start + t * (end - start);
      co_await engine::NextFrame();
      elapsed += engine().clock().deltaTime();
    }
  }
  // The loop can end with t still below 1, so the exact end value is set here; without animation
  // this is the only write to the bar.
  if (progressBarFill) progressBarFill->fillAmount = end;
  co_await engine::Wait(0.4);
  // Runs even when there is no bar image, so the caller's reward check does not depend on it.
  if (action) action();
}

void InviteFriendPanelView::ShareInvite() {
  if (inviteButtonAction) inviteButtonAction();
}

void InviteFriendPanelView::clickOnBigReward() {
  if (gotBigReward || isBigRewardOpen) return;
  StartCoroutine(bigReward_, ShowBigRewardPopUpIE());
}

std::string InviteFriendPanelView::GetAlbumSprite(const std::string& albumType) const {
  int index = 0;
  // std::stoi throws on text without a leading number or out of int range; both give an empty key,
  // as does an index outside albumSprites. With the four default sprites, "3" gives the last one
  // and "4" gives "".
  try {
    index = std::stoi(albumType);
  } catch (...) {
    return "";
  }
  return index >= 0 && index < int(albumSprites.size()) ? albumSprites[std::size_t(index)] : "";
}

engine::Routine InviteFriendPanelView::ShowFirstInvitePopUpIE() {
  if (firstInvitePanel == nullptr) co_return;
  firstInvitePanel->SetActive(true);
  co_await engine::Wait(5.0);
  co_await engine::Wait(0.5);  // the closing clip
  firstInvitePanel->SetActive(false);
}

engine::Routine InviteFriendPanelView::ShowBigRewardPopUpIE() {
  if (bigRewardPanel == nullptr) co_return;
  bigRewardPanel->SetActive(true);
  // Stays set for the 5.5 s the popup is up, so clickOnBigReward ignores further clicks until it
  // is hidden again.
  isBigRewardOpen = true;
  co_await engine::Wait(5.0);
  co_await engine::Wait(0.5);  // the closing clip
  bigRewardPanel->SetActive(false);
  isBigRewardOpen = false;
}

}  // namespace game
