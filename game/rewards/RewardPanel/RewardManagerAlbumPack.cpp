/*
 * Shows an album pack as a row item and, once opened, turns it into a set of card items. Claim
 * only closes the row view and leaves the pack unpaid. Open draws the cards, grants the pack
 * through the panel and then has the same panel refilled with the cards.
 */
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"

#include <algorithm>

#include "game/core/Features/Reward/RewardStyle.h"
#include "game/rewards/RewardPanel/RewardItemShow.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumCard.h"

namespace game {

void RewardManagerAlbumPack::SetParent(RewardItemsLayoutGroup* row) {
  albumRewardItemsLayoutGroup = row;
  auto* view = row ? row->InstantiteItem(row->albumPackRewardItem) : nullptr;
  if (view == nullptr) return;
  albumPackObject = &view->gameObject();
  albumAnimator = view->rewardAnimator;
  if (albumReward) view->SetAlbumStar(static_cast<int>(albumReward->albumType));
  albumPackObject->SetActive(true);
}

engine::Routine RewardManagerAlbumPack::Show(RewardStyle style) {
  co_await rewarditem::Show(albumPackObject, albumAnimator, nullptr, {}, style);
}

void RewardManagerAlbumPack::InstantShow(RewardStyle /*style*/) {
  rewarditem::PlayState(albumAnimator, "open");
}

engine::Routine RewardManagerAlbumPack::Claim() {
  rewarditem::PlayState(albumAnimator, "close");
  co_await engine::Wait(kClaimTime);
}

void RewardManagerAlbumPack::Open() {
  if (!albumReward) return;
  const std::vector<AlbumReward::AlbumCard> cards = albumReward->GetCards();
  std::vector<std::shared_ptr<RewardManagerAlbumCard>> items;
  for (const auto& card : cards) items.push_back(std::make_shared<RewardManagerAlbumCard>(card));
  // Stable, so each half keeps the order of the draw: old A, new B, old C, new D becomes B, D, A,
  // C. The cards share one priority, so a later stable sort by priority leaves this order alone.
  std::stable_partition(items.begin(), items.end(),
                        [](const auto& item) { return item->IsNewCard(); });
  // Exactly the cards about to be revealed, saved with the pack forgotten.
  if (rewardManager == nullptr) {
    // With no panel there is nothing to reveal on, but the pack is still granted.
    albumReward->Claim({});
    return;
  }
  // The grant comes before the reveal, so what follows is only display and the cards do not depend
  // on its being played to the end.
  rewardManager->GrantAndForget(this, [this] { albumReward->Claim({}); });
  std::vector<RewardManager::ItemPtr> reveal(items.begin(), items.end());
  rewardManager->SetupComplexReward(reveal, RewardStyle::Album, false, albumReward->albumType,
                                    nullptr, config::PawnType::None);
}

}  // namespace game
