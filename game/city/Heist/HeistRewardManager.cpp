/*
 * Shows what a heist won and hands the turn back to the board. SetHeistReward fills the panel,
 * keeps the amount and the two callbacks, and starts the delayed effects. The collect button
 * drives the rest: Collect pays once, guarded by collected_, and Unload asks the scene switcher to
 * remove the heist. FinishOnBoard comes last, when the panel may already be gone, so it works from
 * the hub and a copied callback.
 */
#include "game/city/Heist/HeistRewardManager.h"

#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/city/Raids/RaidRewardText.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Board/IBoardManager.h"
#include "game/core/Features/Board/ICharacterReactionManager.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {
namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void HeistRewardManager::SetHeistReward(uint64_t rewardAmount, HeistRewardParticleType particleType,
                                        const std::string& rewardString,
                                        const std::string& rivalName, bool isMegaHeist,
                                        bool isBankrupt, const std::string& rivalSprite,
                                        Action beforeUnloadAction, Action afterUnloadAction) {
  DataManager* data = DataManager::Instance();
  amount_ = rewardAmount;
  collected_ = false;
  before_ = std::move(beforeUnloadAction);
  after_ = std::move(afterUnloadAction);
  // At least 1, and used only for the two labels: for 5000 at a multiplier of 3 they are given
  // 5000 and 3. The payment applies the multiplier itself, so amount_ stays without it.
  const int multi = data ? std::max(data->GetGameMultiplier(), 1) : 1;

  if (rewardText) rewardText->SetText(rewardString);
  for (engine::GameObject* fountain : fountains) SetActive(fountain, false);
  SetActive(bankruptHeist, false);
  SetActive(bankruptMegaHeist, false);
  if (reward) reward->SetText(RaidRewardTotalText(rewardAmount, uint64_t(multi)));
  if (rewardMulti) rewardMulti->SetText(RaidRewardMultiText(rewardAmount, uint64_t(multi)));
  if (playerImage && data) ShowPlayerPicture(playerImage, OwnDisplayPicture());
  if (collectBtn) {
    collectBtn->SetInteractable(true);
    // Replacing instead of adding keeps one Collect per tap when the panel is filled a second
    // time.
    collectBtn->onClick.ReplaceListeners([this] { Collect(); });
  }
  OpenPanel(false);
  SetActive(megaPanel, isMegaHeist);
  SetActive(normalPanel, !isMegaHeist);
  SetSpriteKey(isMegaHeist ? megaRivalImage : normalRivalImage, rivalSprite);
  if (engine::ui::Text* name = isMegaHeist ? megaRivalName : normalRivalName)
    name->SetText(rivalName);
  StartCoroutine(effectsCor_, EffectsIE(particleType, isBankrupt));
}

// The waits add up: the fountain starts after 0.5 s, the bankrupt overlays after 0.7 s. The enum's
// value is the index into fountains, so its order must match the order in which the builder fills
// them.
engine::Routine HeistRewardManager::EffectsIE(HeistRewardParticleType particleType,
                                              bool isBankrupt) {
  co_await engine::Wait(kFountainDelay);
  SetActive(fountains[std::size_t(particleType)], true);
  co_await engine::Wait(kBankruptDelay);
  if (isBankrupt) {
    SetActive(bankruptHeist, true);
    SetActive(bankruptMegaHeist, true);
  }
}

void HeistRewardManager::Collect() {
  if (collected_) return;
  // Set before anything is paid, so a second tap, or a call that comes back in during the payment,
  // ends at the check above.
  collected_ = true;
  if (collectBtn) collectBtn->SetInteractable(false);
  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  CurrencyManager* wallet = hub ? hub->currencyManager : nullptr;
  engine::Transform* from = collectBtn ? &collectBtn->transform() : nullptr;
  if (wallet && data) {
    // The recorded reward is paid and forgotten in one commit.
    if (!RaidRewardRecord(*data).Collect(*wallet, from)) {
      engine::Log::Warning("Heist collect: the reward was not recorded; ", amount_,
                           " times the multiplier is paid now");
      // The amount goes in without the multiplier because the wallet is told to apply it;
      // multiplying here too would count the dice twice. The commit comes after both the payment
      // and the clearing of the record.
      wallet->AddMoney(amount_, from, false, /*applyMultiplier=*/true, false, 0);
      RaidRewardRecord::Settle(*data, RaidKind::Heist);
      data->DeleteRaidOwed();
      data->CommitPlayerState();
    }
  } else {
    engine::Log::Error("Heist collect: no wallet; the reward stays recorded for the next start");
  }
  ISoundManager::Current().PlayAudioClip(SoundType::General_CollectBtn);
  Unload();
}

void HeistRewardManager::Unload() {
  // The panel goes with the heist scene: what runs after the unload holds
  // nothing of it.
  auto done = std::make_shared<bool>(false);
  // Serves as the normal end and also inside the failure callback. The copies share one flag, so
  // whichever runs first gives the turn back and the other does nothing.
  auto finish = [done, after = after_] {
    if (*done) return;
    *done = true;
    FinishOnBoard(after);
  };
  GameManager* hub = GameManager::instance();
  ISceneController* scenes = hub ? hub->sceneController : nullptr;
  if (scenes == nullptr) {
    engine::Log::Error("Heist: no scene switcher; the board resumes under the heist");
    if (before_) before_();
    finish();
    return;
  }
  scenes->UnLoadSceneHeist(before_, finish, [finish] {
    // The switcher refused or gave up: the turn still comes back.
    engine::Log::Warning("Heist: the heist scene did not unload; the board resumes");
    finish();
  });
}

// Static, so it cannot reach into the destroyed panel. The caller's action runs last, and runs
// even when there is no hub.
void HeistRewardManager::FinishOnBoard(const Action& after) {
  if (GameManager* hub = GameManager::instance()) {
    hub->setCanRollAgain(true, kAutoRollDelay, true);
    if (hub->vevivedivScript) hub->vevivedivScript->SendPlayerSnapshot("ExitFromHeist");
    // The board's figures cheer the win, when its scenery has them.
    if (hub->boardManager)
      if (ICharacterReactionManager* figures = hub->boardManager->CharacterReactions())
        figures->DoReaction();
  }
  if (after) after();
}

}  // namespace game
