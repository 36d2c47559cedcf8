/*
 * Shows one day slot in one of three states and passes on its clicks. The panel script calls Setup
 * at each refresh and again after a claim; Setup resets the slot's look and listener, and
 * SetAmount fills the reward lines for days not yet collected. The pawn type is kept between calls
 * so that the info button can open the matching panel later.
 */
#include "game/rewards/DailyReward/DayModel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/rewards/DailyReward/DailyRewardScript.h"
#include "game/rewards/RewardEntity/RewardDisplay.h"

namespace game {

namespace {

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void DayModel::Setup(DayState state, engine::Color bgDay, std::function<void()> claimAction,
                     int diceRewardAmount, uint64_t moneyRewardAmount,
                     std::optional<config::AlbumType> album, config::PawnType pawnType) {
  if (dayBackground) dayBackground->color = bgDay;
  // Setup runs repeatedly on the same slot. Without this, old claim actions would pile up, and a
  // collected or locked day would still react to clicks.
  if (btnClaim) btnClaim->onClick.RemoveAllListeners();
  switch (state) {
    case DayState::Collected:
      // All reward lines give way to the tick, and the amounts are not read, which is why callers
      // pass zeros for this state.
      Show(diceRewardIcon, false);
      Show(moneyRewardIcon, false);
      Show(albumRewardIcon, false);
      Show(pawnParent, false);
      Show(tikIcon, true);
      Show(light, false);
      PlayAnimation("selected");
      break;
    case DayState::Collectable:
      SetAmount(diceRewardAmount, moneyRewardAmount, album, pawnType);
      Show(tikIcon, false);
      Show(light, true);
      PlayAnimation("unselected");
      // The only state that gets a listener, and only if an action was supplied.
      if (btnClaim && claimAction) btnClaim->onClick.AddListener(std::move(claimAction));
      break;
    case DayState::NotCollectable:
      SetAmount(diceRewardAmount, moneyRewardAmount, album, pawnType);
      Show(tikIcon, false);
      Show(light, false);
      break;
  }
}

void DayModel::SetAmount(int diceRewardAmount, uint64_t moneyRewardAmount,
                         std::optional<config::AlbumType> album, config::PawnType pawnType) {
  // Each line is visible only if the day pays that reward. A hidden line keeps its former text,
  // which is replaced before it is shown again.
  Show(diceRewardIcon, diceRewardAmount > 0);
  if (diceRewardAmount > 0 && diceAmountTxt)
    diceAmountTxt->SetText(std::to_string(diceRewardAmount) + " تاس");
  Show(moneyRewardIcon, moneyRewardAmount != 0);
  if (moneyRewardAmount != 0 && moneyAmountTxt)
    moneyAmountTxt->SetText(CurrencyManager::GetShortedVersionNumber(moneyRewardAmount));
  Show(albumRewardIcon, album.has_value());
  if (album && albumTxt) albumTxt->SetText(AlbumPackName(int(*album)));
  // Stored even when it is None, so a pawn from an earlier setup cannot be opened through
  // OpenPanelPawnInfo.
  pawnTypeTemp = pawnType;
  Show(pawnParent, pawnType != config::PawnType::None);
  if (pawnType != config::PawnType::None && pawnTxt) pawnTxt->SetText("مهره جدید");
}

void DayModel::OpenPanelPawnInfo() {
  if (pawnTypeTemp != config::PawnType::None) IUiPanels::Current().ShowPawnInfo(pawnTypeTemp);
}

void DayModel::PlayAnimation(const std::string& animationName) {
  if (DayAnimation) DayAnimation->Play(animationName);
}

}  // namespace game
