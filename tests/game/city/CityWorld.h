#pragma once
// The whole game with the city's build view opened by the board's Build
// button, a small XP keeper in place of the level feature (it stores the XP
// through the wallet and reports a level-up when a gain reaches the
// threshold), and the design events and analytics events recorded.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/city/BuildScene/BuildAndShutdownCamera.h"
#include "game/city/BuildScene/BuildManager.h"
#include "game/city/BuildScene/BuildingCard.h"
#include "game/city/BuildScene/BuildingIconManager.h"
#include "game/city/BuildScene/BuildingModel.h"
#include "game/city/BuildScene/CityPrefabScript.h"
#include "game/city/BuildScene/DamagedBuildingByPlayer.h"
#include "game/city/BuildScene/FullUpgradedCity.h"
#include "game/city/Map/MapPanelScript.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Reward/IXpManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/config/ArtDataSO.h"
#include "game/core/config/BuildingsDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/VevivedivRecorder.h"

namespace citytest {

// Stores XP through the wallet; a gain that reaches the threshold counts as a
// level-up, which this keeper finishes at once (fromLevelUp true).
class FakeXp : public game::IXpManager {
 public:
  bool topLevel = false;
  std::vector<std::string> reasons;
  void GainXp(int count, engine::Vector3 fromPos, const std::string& reason,
              std::function<void(bool)> after, bool showAnim) override {
    reasons.push_back(reason);
    game::DataManager& data = *game::DataManager::Instance();
    const bool levelUp = !topLevel && data.GetXP() + count >= data.GetNextLevelXp();
    game::GameManager::instance()->currencyManager->AddXp(count, fromPos, levelUp, showAnim);
    if (after) after(levelUp);
  }
  bool ReachedMaxLevel() override { return topLevel; }
};

// The tutorial as a test steers it: one runs while `active`, and `steps`
// counts the times the game moved it on.
struct FakeTutorial {
  bool active = false;
  int steps = 0;
};

// The game-analytics design and resource events.
struct RecordedOutside {
  std::vector<std::string> designs;
  std::vector<std::string> resources;
  int Count(const std::string& name) const {
    return int(std::count(designs.begin(), designs.end(), name));
  }
};

// Registers, in place of the outside services, a recorder that writes into
// `rec`; it stays registered while the handle lives (CityWorld.cpp).
std::shared_ptr<void> RecordOutside(RecordedOutside& rec);

class CityWorld : public gametest::GameWorld {
 protected:
  CityWorld();
  ~CityWorld() override;

  void TearDown() override {
    sdk_.reset();
    GameWorld::TearDown();
  }

  // Starts the game with `money` cash, the XP keeper and the recorders.
  void StartCity(uint64_t money, std::function<void(platform::PlayerPrefs&)> more = {}) {
    // The recording event path is in place before the game registers its own.
    sdk_ = std::make_unique<testsupport::VevivedivRecorder>();
    StartGame([money, more](platform::PlayerPrefs& p) {
      p.SetString("TotalMoney", std::to_string(money));
      p.SetInt("NextLevelXp", 1000);
      if (more) more(p);
    });
    hub()->xpManager = &xp;
    // The level feature set its threshold at the start; this keeper's is far.
    data().SetNextLevelXp(1000);
    AttachTutorial();
    outsideHandle_ = RecordOutside(outside);
    RunFor(1.5);
  }

  // Opens the build view with the board's Build button; true once set up.
  bool OpenBuild() {
    if (!hub()->canRollAgain && !RunUntil([&] { return hub()->canRollAgain; }, 20)) return false;
    hub()->LoadSceneBuildButton();
    // During a tutorial the tutorial unlocks the back button.
    return RunUntil([&] {
      game::BuildManager* m = manager();
      return m && m->createdCity && (m->backToBoardButton->interactable() || tutorial.active);
    });
  }

  game::BuildManager* manager() {
    return dynamic_cast<game::BuildManager*>(hub()->buildManager().Get());
  }
  game::BuildingCard& card(int i) { return *manager()->createdCards[std::size_t(i)]; }
  game::BuildAndShutdownCamera& camera() {
    return *dynamic_cast<game::BuildAndShutdownCamera*>(hub()->buildAndShutdownCamera);
  }
  game::BuildingIconManager& badge() {
    return *dynamic_cast<game::BuildingIconManager*>(hub()->buildingIconManager);
  }
  game::MapPanelScript& map() {
    return *dynamic_cast<game::MapPanelScript*>(ui().mapPanelScript());
  }
  const game::config::BuildingsDataSO::CityBuildingsData& City(int city) {
    return data().buildingsDataSO->citiesBuildingData[std::size_t(city)];
  }
  std::string CityName(int city) {
    return data().citiesMapSO->cityMapDatas[std::size_t(city)].cityName;
  }
  // Taps a card's button as a player would, then lets its busy time pass.
  void Tap(int i, double wait = 2.3) {
    card(i).upgradeButton->onClick.Invoke();
    RunFor(wait);
  }
  // The saved state, as the next start reads it.
  std::unique_ptr<platform::PlayerPrefs> SavedPrefs() {
    return std::make_unique<platform::PlayerPrefs>(dataDir() / "PlayerPrefs.sqlite");
  }

  FakeXp xp;
  FakeTutorial tutorial;
  RecordedOutside outside;
  std::unique_ptr<testsupport::VevivedivRecorder> sdk_;

 private:
  // The tutorial handed to the game, which reads and writes `tutorial`
  // (CityWorld.cpp).
  class SteeredTutorial;
  void AttachTutorial();
  std::unique_ptr<SteeredTutorial> steeredTutorial_;
  std::shared_ptr<void> outsideHandle_;
};

}  // namespace citytest
