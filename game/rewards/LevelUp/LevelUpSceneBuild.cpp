#include "game/rewards/LevelUp/LevelUpSceneBuild.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/LevelUpDataSO.h"
#include "game/rewards/LevelUp/LevelUpController.h"
#include "game/rewards/LevelUp/LevelUpViewPanel.h"

namespace game {

namespace {

// Above the board and the HUD, under the panels (the reward panel shows over
// the level-up) and the door.
constexpr int kLevelUpSortOrder = 60;
// Card slots when no level table is registered.
constexpr int kDefaultLevelSlots = 40;

}  // namespace

void BuildLevelUpScene(engine::Scene& scene) {
  engine::GameObject* root = scene.CreateGameObject("LevelUpScene");
  engine::GameObject* canvasObject = engine::ui::CreateUiObject(root, "LevelUpCanvas", {0, 0});
  canvasObject->GetComponent<engine::ui::RectTransform>()->Stretch();
  canvasObject->AddComponent<engine::ui::Canvas>()->sortOrder = kLevelUpSortOrder;
  DataManager* data = DataManager::Instance();
  const int slots = data && data->levelUpDataSO
                        ? std::max(1, int(data->levelUpDataSO->levelUpDatas.size()))
                        : kDefaultLevelSlots;
  LevelUpViewPanel* view = BuildLevelUpViewPanel(canvasObject, slots);
  auto* controller = scene.CreateGameObject("LevelUpController")->AddComponent<LevelUpController>();
  controller->_view = view;
}

}  // namespace game
