#include "game/rewards/RewardBuild.h"

#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/rewards/DailyReward/DailyRewardScript.h"
#include "game/rewards/LevelUp/XpManager.h"
#include "game/rewards/QuickWin/QuickWinController.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardPanelLook.h"
#include "game/rewards/Survey/SurveyController.h"
#include "game/ui/Panels/PanelLoadManager.h"

namespace game {

void BuildRewardFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  hub.xpManager = build.Add<XpManager>("XpManager");
  hub.quickWinController = build.Add<QuickWinController>("QuickWinController");
  hub.surveyController = build.Add<SurveyController>("SurveyController");
  build.ui.dailyReward = build.Add<DailyRewardScript>("DailyRewardScript");
  // The reward panel, with the UI shell's other panels when the scene has them.
  engine::GameObject* panels =
      hub.panelLoadManager ? hub.panelLoadManager->panelParentTransform : nullptr;
  build.ui.reward = BuildRewardPanel(build.scene, panels);
}

}  // namespace game
