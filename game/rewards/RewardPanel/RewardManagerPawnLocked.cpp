/*
 * Shows a won pawn as a row item and grants it when it is opened, not when it is collected. Claim
 * only closes the row view. Open claims the pawn, reports the grant and then sets the panel up
 * again in the Pawn style.
 */
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"

#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/RewardItemShow.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

std::string PawnSprite(config::PawnType pawnType) {
  GameManager* hub = GameManager::instance();
  IPawnController* pawns = hub ? hub->pawnController : nullptr;
  const config::PawnDataSO::PawnTheme* theme = pawns ? pawns->GetPawnTheme(pawnType) : nullptr;
  // Empty when the hub, the pawn controller or the theme is absent, so callers must be ready for
  // an empty sprite name.
  return theme ? theme->pawnSprite : std::string();
}

bool RewardManagerPawnLocked::IsValid() const {
  return pawnReward != nullptr && pawnReward->pawnType != config::PawnType::None;
}

void RewardManagerPawnLocked::SetParent(RewardItemsLayoutGroup* row) {
  PawnRewardItemsLayoutGroup = row;
  auto* view = row ? row->InstantiteItem(row->pawnRewardItem) : nullptr;
  if (view == nullptr) return;
  pawnGameonject = &view->gameObject();
  pawnAnimator = view->rewardAnimator;
  if (pawnReward) SetSpriteKey(view->pawnImage, PawnSprite(pawnReward->pawnType));
  pawnGameonject->SetActive(true);
}

engine::Routine RewardManagerPawnLocked::Show(RewardStyle style) {
  co_await rewarditem::Show(pawnGameonject, pawnAnimator, nullptr, {}, style);
}

void RewardManagerPawnLocked::InstantShow(RewardStyle /*style*/) {
  rewarditem::PlayState(pawnAnimator, "open");
}

engine::Routine RewardManagerPawnLocked::Claim() {
  rewarditem::PlayState(pawnAnimator, "close");
  co_await engine::Wait(kClaimTime);
}

void RewardManagerPawnLocked::Open() {
  if (!pawnReward) return;
  // Claim and report both come before the pawn screen is set up, so the pawn is the player's
  // whichever button is pressed there, and also when there is no panel.
  pawnReward->Claim({});
  NotifyGranted();
  if (rewardManager == nullptr) return;
  // The item list is empty on purpose: the pawn reaches the panel by its type, the last argument,
  // and not as an item.
  rewardManager->SetupComplexReward({}, RewardStyle::Pawn, false, config::AlbumType::Basic, nullptr,
                                    pawnReward->pawnType);
}

}  // namespace game
