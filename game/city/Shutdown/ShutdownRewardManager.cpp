/*
 * Shows an attack's reward, pays it and leaves the shutdown. SetShutDownReward resets the state,
 * fills the texts and opens the panel; Collect then pays and asks the scene controller to unload.
 * They share paid_: filling the panel clears it, paying sets it, and a refused unload leaves it
 * set, so the next tap only leaves.
 */
#include "game/city/Shutdown/ShutdownRewardManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/city/BuildScene/BuildAndShutdownCamera.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/city/Raids/RaidRewardText.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SoundType.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/core/config/QuickWinDataSO.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

// Drops the hook set by SetBeforeCollect, so that hook has to be set after this call, not before
// it.
void ShutdownRewardManager::SetShutDownReward(uint64_t rewardAmount,
                                              ShutdownRewardParticleType type,
                                              const std::string& rewardString,
                                              Action beforeUnloadAction, Action afterUnloadAction) {
  amount_ = rewardAmount;
  paid_ = false;
  beforeUnload_ = std::move(beforeUnloadAction);
  afterUnload_ = std::move(afterUnloadAction);
  beforeCollect_ = {};
  DataManager* data = DataManager::Instance();
  // A multiplier below 1, or no data manager, counts as 1. It shapes only the two texts; amount_
  // keeps the plain amount.
  const uint64_t multiplier = data ? uint64_t(std::max(data->GetGameMultiplier(), 1)) : 1;
  if (rewardText) rewardText->SetText(rewardString);
  // ExplodeRoutine only turns an explosion on, so one left from an earlier opening has to be
  // hidden here.
  if (smallExplode) smallExplode->SetActive(false);
  if (bigExplode) bigExplode->SetActive(false);
  if (reward) reward->SetText(RaidRewardTotalText(rewardAmount, multiplier));
  if (rewardMulti) rewardMulti->SetText(RaidRewardMultiText(rewardAmount, multiplier));
  if (playerPicture && data) ShowPlayerPicture(playerPicture, OwnDisplayPicture());
  if (collectButton) {
    collectButton->SetInteractable(true);
    // Cleared first, so that filling the panel again does not stack a second Collect on one tap.
    collectButton->onClick.RemoveAllListeners();
    collectButton->onClick.AddListener([this] { Collect(); });
  }
  OpenPanel(false);
  StartCoroutine(explodeCor_, ExplodeRoutine(type));
}

engine::Routine ShutdownRewardManager::ExplodeRoutine(ShutdownRewardParticleType type) {
  co_await engine::Wait(kExplosionDelay);
  engine::GameObject* shown =
      type == ShutdownRewardParticleType::BigExplode ? bigExplode : smallExplode;
  if (shown) shown->SetActive(true);
}

// The button is its own guard: once disabled, further taps return at once until a refused unload
// enables it again.
void ShutdownRewardManager::Collect() {
  if (collectButton) {
    if (!collectButton->interactable()) return;
    collectButton->SetInteractable(false);
  }
  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  engine::Transform* from = collectButton ? &collectButton->transform() : nullptr;
  // The hook is taken out of its member before it runs, so it runs once at most. It comes before
  // the saved record is read, so what it changes in the save is seen by Has().
  if (!paid_ && beforeCollect_) std::exchange(beforeCollect_, {})();
  // A missing service lands here too, but leaves paid_ false, so a tap after a refused unload can
  // still pay.
  if (paid_ || hub == nullptr || hub->currencyManager == nullptr || data == nullptr) {
    // A second try at leaving pays nothing more.
  } else if (RaidRewardRecord record(*data); record.Has()) {
    // The attack's saved reward: paid and cleared in one commit.
    paid_ = true;
    record.Collect(*hub->currencyManager, from);
  } else {
    // A reward opened without a saved one (the tutorial's).
    paid_ = true;
    hub->currencyManager->AddMoney(amount_, from, false, true, false, 0);
    RaidRewardRecord::Settle(*data, RaidKind::Shutdown);
    data->DeleteRaidOwed();
    // Committed last, after the money and both raid changes, so that it takes in all three.
    data->CommitPlayerState();
  }
  ISoundManager::Current().PlayAudioClip(SoundType::General_CollectBtn);
  if (hub == nullptr || hub->sceneController == nullptr) {
    engine::Log::Error("Shutdown: no scene switcher to leave the shutdown with");
    return;
  }
  // The panel's scene is gone once the unload completes: the steps hold what
  // they need, not the panel.
  Action before = [beforeUnload = beforeUnload_] {
    GameManager* h = GameManager::instance();
    if (IBuildAndShutdownCamera* camera = h ? h->buildAndShutdownCamera : nullptr)
      camera->ResetCamera();
    if (beforeUnload) beforeUnload();
  };
  // The hub is looked up again when the unload is over, not captured; if it is gone, afterUnload
  // is dropped with the rest.
  Action after = [afterUnload = afterUnload_] {
    GameManager* h = GameManager::instance();
    if (h == nullptr) return;
    h->setCanRollAgain(true, kAutoRollDelay, true);
    if (h->vevivedivScript) h->vevivedivScript->SendPlayerSnapshot("ExitFromShutdown");
    if (afterUnload) afterUnload();
  };
  // Refused (another switch holds the lock): the button is offered again, and
  // a second tap only leaves.
  Action refused = [self = engine::WeakRef<ShutdownRewardManager>(this)] {
    engine::Log::Warning("Shutdown: the way back to the board was refused; collect again to leave");
    if (ShutdownRewardManager* panel = self.Get(); panel && panel->collectButton)
      panel->collectButton->SetInteractable(true);
  };
  // Both steps hold copies of the hooks, not the moved members, so a tap after a refusal still has
  // them to pass on.
  hub->sceneController->UnLoadSceneShutdown(std::move(before), after, std::move(refused));
}

}  // namespace game
