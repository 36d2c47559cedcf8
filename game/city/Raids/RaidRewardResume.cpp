#include "game/city/Raids/RaidRewardResume.h"

#include "game/city/Raids/RaidRewardRecord.h"
#include "game/core/Features/Ui/IUiManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void RaidRewardResume::Start() {
  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  if (hub == nullptr || data == nullptr) return;
  // A raid whose scene is open collects its own reward.
  if (hub->heistManager || hub->shutDownManager) return;
  RaidRewardRecord::PayLeftOver(*data, IUiManager::Current().rewardManager(), hub->currencyManager);
}

}  // namespace game
