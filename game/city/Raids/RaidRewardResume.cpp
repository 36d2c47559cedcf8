/*
 * Settles what an interrupted raid left in the player state: a recorded reward first, then a raid
 * still owed. Start makes its checks in one pass and hands an owed raid to a routine, which waits
 * for an idle board and then loads the raid's scene. State can change during that wait, so the
 * routine fetches the hub and the player state again instead of keeping Start's pointers.
 */
#include "game/city/Raids/RaidRewardResume.h"

#include "engine/core/Log.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void RaidRewardResume::Start() {
  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  if (hub == nullptr || data == nullptr) return;
  // A raid whose scene is open collects its own reward.
  if (hub->heistManager() || hub->shutDownManager()) return;
  // A record that was found ends the start here, so a raid is not paid and replayed in the same
  // start.
  if (RaidRewardRecord::PayLeftOver(*data, IUiRewardPanel::Current().rewardManager(),
                                    hub->currencyManager))
    return;
  const int owed = data->GetRaidOwed();
  if (owed == 0) return;
  // 1 is a shutdown, 2 a heist and 0 nothing owed. Other values are deleted and committed, so the
  // warning does not return at the next start.
  if (owed != 1 && owed != 2) {
    engine::Log::Warning("Saved raid owed ", owed, " is no raid; it is dropped");
    data->DeleteRaidOwed();
    data->CommitPlayerState();
    return;
  }
  StartCoroutine(owedCor_, PlayOwedRaid(owed == 1));
}

engine::Routine RaidRewardResume::PlayOwedRaid(bool shutdown) {
  // As a landing would: once the board is the player's and nothing switches.
  co_await engine::WaitUntil([] {
    GameManager* hub = GameManager::instance();
    IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
    return hub && hub->sceneController && hub->SceneNotChanging() && hub->canRollAgain &&
           !(panel && panel->IsShowingRewards());
  });
  GameManager* hub = GameManager::instance();
  // Meanwhile the start may have given the raid to a tutorial that plays it.
  DataManager* data = DataManager::Instance();
  if (data == nullptr || data->GetRaidOwed() != (shutdown ? 1 : 2)) co_return;
  engine::Log::Info("The ", shutdown ? "shutdown" : "heist",
                    " a railroad landing started was cut short; it is played now");
  // Holds further rolls back while the scene loads; if the load is refused, the callback below
  // allows them again.
  hub->canRollAgain = false;
  // Captures nothing and looks the singletons up when called, since it can run after this routine
  // has ended. Dropping the owed raid keeps the next start from trying it again.
  auto refused = [] {
    if (DataManager* data = DataManager::Instance()) {
      data->DeleteRaidOwed();
      data->CommitPlayerState();
    }
    if (GameManager* h = GameManager::instance()) h->setCanRollAgain(true, 0, true);
  };
  if (shutdown)
    hub->sceneController->LoadSceneShutdown({}, {}, refused);
  else
    hub->sceneController->LoadSceneHeist({}, {}, refused);
}

}  // namespace game
