#pragma once
// What a subsystem's build entry receives when the gameplay scene is built:
// the scene, the hub it wires its components into, the UI hub's panel slots
// and the process services. Each subsystem has one entry (for example
// BuildCityFeatures in game/city/CityBuild.h) that creates its components and
// sets the hub's references to them; the boot calls the entries in order.

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

class GameManager;
class IAlbumInfoPanel;
class IBottomGameplayMenu;
class IDailyRewardScript;
class IFinishedCurrencySpecialOfferManager;
class IMapPanelScript;
class IQuickWinViewPanel;
class IReportManager;
class IRewardManager;
class IShopManager;
class IStopActionsManager;
class ITransitionPanelManager;
class NoticeManager;
struct ProcessServices;

// The panels the UI hub hands out, as far as the scene has them.
struct GameplayUiSlots {
  IShopManager* shop = nullptr;
  IReportManager* report = nullptr;
  IDailyRewardScript* dailyReward = nullptr;
  IFinishedCurrencySpecialOfferManager* timelessOffers = nullptr;
  IBottomGameplayMenu* bottomMenu = nullptr;
  IQuickWinViewPanel* quickWin = nullptr;
  NoticeManager* notice = nullptr;
  IRewardManager* reward = nullptr;
  ITransitionPanelManager* transition = nullptr;
  IStopActionsManager* stopActions = nullptr;
  IMapPanelScript* map = nullptr;
  IAlbumInfoPanel* albumInfo = nullptr;
};

struct GameplaySceneBuild {
  engine::Scene& scene;
  GameManager& hub;
  GameplayUiSlots& ui;
  const ProcessServices& process;

  // A component of type T on a new top-level object of the scene.
  template <typename T>
  T* Add(const char* name) {
    return scene.CreateGameObject(name)->AddComponent<T>();
  }
};

}  // namespace game
