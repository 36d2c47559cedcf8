#pragma once
// The whole game with the shutdown scene loaded over the board, its
// configuration replaceable per test, and its parts at hand.

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/city/Shutdown/DestroyerMachine.h"
#include "game/city/Shutdown/ShutdownManager.h"
#include "game/city/Shutdown/ShutdownRewardManager.h"
#include "game/city/Shutdown/ShutdownTargetScript.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/core/config/ShutdownDataSO.h"
#include "tests/game/city/CityWorld.h"

namespace shutdowntest {

class ShutdownWorld : public citytest::CityWorld {
 protected:
  // The game with the shutdown tutorial seen; `shutdown` is the configuration
  // the shutdowns read from then on.
  void StartShutdownGame(uint64_t money, std::function<void(platform::PlayerPrefs&)> more = {}) {
    StartCity(money, [more](platform::PlayerPrefs& p) {
      p.SetInt("SeeShutdownTutorial", 1);
      if (more) more(p);
    });
    shutdown = *data().shutdownDataSO;
    data().shutdownDataSO = &shutdown;
  }

  // Loads a shutdown as the instant-raid button does; true once its targets
  // are up.
  bool OpenShutdown() {
    if (!RunUntil([&] { return scenes().canTransit() && hub()->canRollAgain; }, 20)) return false;
    hub()->sceneController->LoadSceneShutdown(nullptr, nullptr);
    return RunUntil([&] { return manager() && manager()->TargetsShown(); }, 15);
  }

  game::ShutdownManager* manager() {
    return dynamic_cast<game::ShutdownManager*>(hub()->shutDownManager().Get());
  }
  game::ShutdownRewardManager& panel() { return *manager()->shutdownRewardManager; }
  game::DestroyerMachine& machine() { return *camera().destroyerMachine; }
  // The first target, as a tap reaches it.
  game::ShutdownTargetScript& target(std::size_t i = 0) { return *manager()->createdTargets.at(i); }
  void SetCityShield(float chance) {
    for (auto& city : shutdown.cityShutdownDatas) city.shieldChance = chance;
  }
  bool RunUntilPanel() {
    return RunUntil([&] { return panel().IsShown() && panel().collectButton->interactable(); }, 10);
  }
  bool RunUntilBoard() {
    return RunUntil([&] { return manager() == nullptr && hub()->canRollAgain; }, 15);
  }

  game::config::ShutdownDataSO shutdown;
};

}  // namespace shutdowntest
