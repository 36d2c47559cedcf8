#pragma once
// The badge on the board's Build button: how many landmarks of the current
// city the cash would build or repair now. A damaged landmark counts with
// the repair its card charges (repairCost[max(L - 1, 0)]), at any level; an
// undamaged one below its top level with its next upgrade cost (before any
// discount). The Build button moves while the badge shows.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/Features/City/IBuildingIconManager.h"
#include "game/core/config/BuildingsDataSO.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Text;
}

namespace game {

class IBottomGameplayMenu;

class BuildingIconManager : public engine::Component, public IBuildingIconManager {
 public:
  engine::GameObject* buildButtonNotifGO = nullptr;
  engine::ui::Text* notifNumberTxt = nullptr;
  engine::anim::Animator* buildButtonAnim = nullptr;
  const config::BuildingsDataSO::CityBuildingsData* currentCity = nullptr;
  std::string cityName;
  bool currenBuildIconState = false;

  void SetData() override;
  int32_t GetBuildNotifCount(uint64_t totalMoney) override;
  void CheckForAvailableBuild(uint64_t totalMoney) override;
  void SetBuildIconState(bool state, int32_t number) override;
  void PlayCorrectBuildAnimation() override;
  // Puts the badge on the board's Build button when the bar has one; the
  // city's build entry calls it once the board is built.
  void AttachToBuildButton(IBottomGameplayMenu* menu);

 private:
  std::string shownNumber_;
};

}  // namespace game
