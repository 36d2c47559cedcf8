#include "game/boot/GameBoot.h"

#include "engine/app/Engine.h"
#include "engine/core/Registry.h"
#include "game/analytics/Integration/AnalyticsBuild.h"
#include "game/backend/BackendBuild.h"
#include "game/board/Board/BoardScene.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/boot/GameProcess.h"
#include "game/city/CityBuild.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/GamePlay/Management/HubServices.h"
#include "game/events/EventBuild.h"
#include "game/rewards/RewardBuild.h"
#include "game/shop/ShopBuild.h"
#include "game/social/SocialBuild.h"
#include "game/tournaments/TournamentBuild.h"
#include "game/ui/UiBuild.h"

namespace game {
namespace {

constexpr const char* kGameplayScene = "Gameplay";

// The UI hub as far as the gameplay scene has its panels; registered while
// the scene lives.
class GameplayUiLinks : public engine::Component, public IUiManager {
 public:
  GameplayUiSlots slots;

  IShopManager* shopManager() override { return slots.shop; }
  IReportManager* reportManager() override { return slots.report; }
  IDailyRewardScript* dailyRewardScript() override { return slots.dailyReward; }
  IFinishedCurrencySpecialOfferManager* finishedCurrencySpecialOfferManager() override {
    return slots.timelessOffers;
  }
  IBottomGameplayMenu* bottomGameplayMenu() override { return slots.bottomMenu; }
  NoticeManager* noticeManager() override { return slots.notice; }
  IRewardManager* rewardManager() override { return slots.reward; }

 protected:
  void Awake() override { engine::Registry::Set<IUiManager>(static_cast<IUiManager*>(this)); }
  void OnDestroy() override { engine::Registry::ClearIf<IUiManager>(this); }
};

void BuildGameplayScene(engine::Scene& scene, GameProcess& process) {
  auto* hub = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
  hub->currencyManager = scene.CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
  auto* ui = scene.CreateGameObject("UiManager")->AddComponent<GameplayUiLinks>();
  GameplaySceneBuild build{scene, *hub, ui->slots, process.services()};

  // Each subsystem builds its own part, lowest layer first.
  BuildUiFeatures(build);
  BuildBackendFeatures(build);
  BuildAnalyticsFeatures(build);
  BuildRewardFeatures(build);
  BuildCityFeatures(build);
  BuildSocialFeatures(build);
  BuildEventFeatures(build);
  BuildTournamentFeatures(build);
  BuildShopFeatures(build);

  // The board: tiles, pawn, dice, roll button and the board's managers.
  BoardSceneOptions boardOptions;
  boardOptions.content = process.services().content;
  BoardSceneParts board = BuildBoardScene(scene, *hub, boardOptions);
  ui->slots.bottomMenu = board.bottomGameplayMenu;
}

}  // namespace

std::string RegisterGameScenes(engine::Engine& engine, GameProcess& process) {
  engine.scenes().RegisterScene("Blank", [](engine::Scene&) {});
  engine.scenes().RegisterScene(
      kGameplayScene, [&process](engine::Scene& scene) { BuildGameplayScene(scene, process); });
  return kGameplayScene;
}

}  // namespace game
