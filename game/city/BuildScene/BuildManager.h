#pragma once
// The build view of one city, present while the build scene is loaded (it
// registers itself as the hub's buildManager). It places the city's model,
// sets up one card per landmark, counts the built levels, zooms the camera
// onto each build, checks whether the city is complete and, when it is,
// raises the city level and hands over to the completion panel and the
// map's unlock sequence. A city other than the current one (a visit from the
// map) is only shown, without cards.
//
// States: entered (back button locked), idle, zooming on a landmark (leaving
// waits for the zoom's end), completing (bottom panel closed, completion
// panel, then the map), left.

#include <functional>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/City/IBuildAndShutdownCamera.h"
#include "game/core/Features/City/IBuildManager.h"

namespace engine {
class Transform;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {
namespace config {
struct ArtDataSO;
struct BuildingsDataSO;
struct CitiesMapSO;
}  // namespace config

class IBuildAndShutdownCamera;
class BuildingCard;
class CityPrefabScript;
class FullUpgradedCity;
class MapPanelScript;

class BuildManager : public engine::Component, public IBuildManager {
 public:
  using Action = std::function<void()>;

  static constexpr float kBackToBoardUnloadDelay = 1.0f;
  static constexpr float kBackToBoardTransitionDelay = 0.6f;
  static constexpr double kBoardFadeSeconds = 0.3;
  static constexpr double kCityFadeSeconds = 0.4;
  static constexpr const char* kLastCityNotice =
      "شهر های دیگر در حال آماده سازی هستند. لطفا صبور باشید. ";

  // ---- scene references ----
  std::vector<BuildingCard*> createdCards;
  engine::GameObject* buildingPanel = nullptr;
  engine::GameObject* buildingCardParent = nullptr;
  engine::GameObject* buildingParent = nullptr;
  engine::Transform* TutorialBoxPos = nullptr;
  engine::Transform* TutorialHandPos = nullptr;
  engine::Transform* TutorialHandPosClose = nullptr;
  engine::GameObject* BottomClosePanel = nullptr;
  engine::anim::Animator* BottomClosePanelAnimator = nullptr;
  engine::ui::Button* backToBoardButton = nullptr;
  engine::ui::Text* cityName = nullptr;
  engine::ui::Text* totalUpgradeCount = nullptr;
  FullUpgradedCity* fullUpgradedCity = nullptr;
  // Makes a card for one more landmark under buildingCardParent (the scene's
  // template); used when the city has more landmarks than cards.
  std::function<BuildingCard*(int index)> cardTemplate;

  // ---- configuration ----
  const config::BuildingsDataSO* buildingsDataSO = nullptr;
  const config::CitiesMapSO* citiesMapSO = nullptr;
  const config::ArtDataSO* artDataSO = nullptr;
  int systemMemoryMb = 4096;

  // ---- state ----
  bool visitingMode = false;
  CityPrefabScript* createdCity = nullptr;
  int maxTotalUpgradeCount = 0;
  int currentTotalUpgradeCount = 0;
  int pendXP = 0;
  engine::RoutineHandle changeVolumeCoroutine;

  // ---- IBuildManager ----
  void Initialize() override;
  void ChangeCityVolume(bool backToBoard) override;
  bool GetIsInBuildProgress() const override;
  engine::Transform* TutorialAnchorTransform(TutorialAnchor anchor) override;
  engine::ui::Button* CardUpgradeButton(int cardIndex) override;
  void SetCardsShown(bool shown) override;
  engine::ui::Button* BackToBoardButton() override { return backToBoardButton; }
  void ZoomToBuilding(int buildingIndex) override;

  void CheckIfCityFinished(bool checkUpgradeProcess);
  bool IsCityFinished(bool checkUpgradeProcess) const;
  void GoToBoard();
  // The bottom panel slides away and back; closed, it shows nothing and
  // takes no tap, while its cards go on running.
  void OpenBottomPanel();
  void CloseBottomPanel();
  bool IsBottomPanelOpen() const { return bottomPanelOpen_; }
  void BuildZoomCamera(int buildingIndex, Action afterZoomCameraAction, Action instantUpgrade,
                       Action setDoAfterAction);
  void SpawnBashParticles(int buildingIndex);

  // The city shown (the visited city, or the current one).
  int ShownCity() const { return shownCity_; }
  // The number of cities (the art data's list).
  int CityCount() const;

 protected:
  void Awake() override;

 private:
  IBuildAndShutdownCamera* Camera() const;
  void UnloadToBoard(bool afterZoom);
  void RefreshCounter();
  engine::Routine EnableBackButton(double delay);
  engine::Routine FadeToBoard();
  engine::Routine FadeToCity();

  void ShowBottomPanel(bool open);

  int shownCity_ = 0;
  bool bottomPanelOpen_ = true;
  engine::RoutineHandle backButtonCor_;
};

}  // namespace game
