/*
 * Counts the landmarks of the current city that a given amount of cash could pay for and shows the
 * count as a badge on the Build button. SetData has to pick the city first; until it does, the
 * count is 0 and a check changes nothing. CheckForAvailableBuild then passes the count to
 * SetBuildIconState, which remembers it, reports it and updates the badge and the animation.
 * Because the state lives in fields and not in the widgets, AttachToBuildButton may run before or
 * after the first count.
 */
#include "game/city/BuildScene/BuildingIconManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/CitiesMapSO.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

// The badge pointer doubles as the "already attached" mark. It is set only once the badge is
// built, so a call that finds no menu or no button changes nothing and can be repeated.
void BuildingIconManager::AttachToBuildButton(IBottomGameplayMenu* menu) {
  if (buildButtonNotifGO != nullptr || menu == nullptr) return;
  engine::GameObject* buildButton = menu->BuildButton();
  if (buildButton == nullptr) return;
  engine::GameObject& button = *buildButton;
  buildButtonAnim = button.GetComponent<engine::anim::Animator>();
  if (buildButtonAnim == nullptr) {
    buildButtonAnim = button.AddComponent<engine::anim::Animator>();
    buildButtonAnim->SetController("HudButton");
  }
  auto* badge = engine::ui::CreateImage(&button, "buildButtonNotifGO",
                                        engine::Color{229, 57, 53, 255}, {52, 52});
  badge->sprite = engine::ui::CircleSprite(96);
  badge->raycastTarget = false;
  badge->GetComponent<engine::ui::RectTransform>()->anchoredPosition = {-50, -44};
  notifNumberTxt = engine::ui::CreateText(&badge->gameObject(), "notifNumberTxt", "", 30,
                                          engine::ui::WidgetColors::kText, {52, 44});
  notifNumberTxt->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  notifNumberTxt->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  buildButtonNotifGO = &badge->gameObject();
  buildButtonNotifGO->SetActive(currenBuildIconState);
  // A count set before the badge existed is caught up here; the text is empty only until the first
  // SetBuildIconState.
  if (!shownNumber_.empty()) notifNumberTxt->SetText(shownNumber_);
}

void BuildingIconManager::SetData() {
  DataManager* data = DataManager::Instance();
  // Cleared before the checks, so an invalid city level leaves no city selected instead of the
  // previous one. The pointer refers into the config's own list and is not owned.
  currentCity = nullptr;
  cityName.clear();
  if (data == nullptr || data->buildingsDataSO == nullptr) return;
  const int city = data->GetCityLevel();
  const auto& cities = data->buildingsDataSO->citiesBuildingData;
  if (city < 0 || city >= int(cities.size())) return;
  currentCity = &cities[std::size_t(city)];
  if (data->citiesMapSO && city < int(data->citiesMapSO->cityMapDatas.size()))
    cityName = data->citiesMapSO->cityMapDatas[std::size_t(city)].cityName;
}

// Each landmark is compared with the whole sum, not with what earlier ones would leave: 100 cash
// against costs of 80 and 90 gives 2.
int32_t BuildingIconManager::GetBuildNotifCount(uint64_t totalMoney) {
  DataManager* data = DataManager::Instance();
  if (currentCity == nullptr || data == nullptr) return 0;
  int32_t count = 0;
  for (const auto& building : currentCity->buildings) {
    const int top = int(building.upgradeCost.size());
    const int level = std::clamp(data->GetBuildingLevel(cityName, building.buildingName), 0, top);
    const bool damaged = data->GetBuildingDamaged(cityName, building.buildingName) == 1;
    // -1 means nothing to buy: an undamaged landmark at its top level, or a repair with no price
    // listed.
    int64_t cost = -1;
    if (damaged) {
      // What the card charges for the repair, at any level.
      const std::size_t at = std::size_t(std::max(level - 1, 0));
      if (at < building.repairCost.size()) cost = building.repairCost[at];
    } else if (level < top) {
      cost = building.upgradeCost[std::size_t(level)];
    }
    // The sign is tested before the cast, since -1 as uint64_t would be the largest value. A cost
    // of 0 counts even with no cash.
    if (cost >= 0 && totalMoney >= uint64_t(cost)) ++count;
  }
  return count;
}

void BuildingIconManager::CheckForAvailableBuild(uint64_t totalMoney) {
  if (currentCity == nullptr) return;
  GameManager* hub = GameManager::instance();
  // While the tutorial is active the badge keeps its last state.
  if (hub && hub->tutorialManager && hub->tutorialManager->IsActive()) return;
  const int32_t number = GetBuildNotifCount(totalMoney);
  SetBuildIconState(number > 0, number);
}

void BuildingIconManager::SetBuildIconState(bool state, int32_t number) {
  const std::string text = std::to_string(number);
  // An unchanged state and number sends no second event. The first call passes even with false and
  // 0, because "0" differs from the initial empty text.
  if (state == currenBuildIconState && shownNumber_ == text) return;
  DataManager* data = DataManager::Instance();
  Vevivediv::SendGameplayEvent("Gameplay/BuildNotif",
                               {{"Count", number}, {"City", data ? data->GetCityLevel() : 0}});
  currenBuildIconState = state;
  shownNumber_ = text;
  if (notifNumberTxt) notifNumberTxt->SetText(text);
  if (buildButtonNotifGO) buildButtonNotifGO->SetActive(state);
  PlayCorrectBuildAnimation();
}

void BuildingIconManager::PlayCorrectBuildAnimation() {
  if (buildButtonAnim) buildButtonAnim->Play(currenBuildIconState ? "move" : "idle");
}

}  // namespace game
