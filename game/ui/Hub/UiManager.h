#pragma once
// The hub of the gameplay scene's user interface, published as
// UiManager::instance(): the cameras on their rig, the HUD (top bar, side
// menus, bottom bar) and the shared panels. It moves the view from the board
// to a scene loaded over it and back (cameras, menus, the board's light and
// environment) and restarts the popup queue afterwards; it runs the new-city
// sequence; it reveals the side menus button by button; it animates the pawn
// camera's offset and zoom; it turns the Back key (Escape) into the exit
// dialog on the board; and it builds the test-dice tools behind their tester
// flag. One lives in the gameplay scene and goes with it.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"
#include "engine/render/CameraRig.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Template.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/config/ConfigEnums.h"

namespace engine {
class Transform;
}

namespace game {

class AddressableDownloadContentPanel;
class ConnectSupport;
class IAlbumInfoPanel;
class IFinishedCurrencySpecialOfferManager;
class IMapPanelScript;
class IReportManager;
class IShopManager;
class NoticeManager;
class UiManagerRoles;
class CreatorsPanel;
class ExitPanelScript;
class InAppReviewPanel;
class PawnInfoPanelView;
class SettingPanelScript;
class IBottomGameplayMenu;
class IDailyRewardScript;
class IQuickWinViewPanel;
class IRewardManager;
class IStopActionsManager;
class ITransitionPanelManager;
class FadePanel;
class LeftMenu;
class RightMenu;
class TestDicePanelScript;
class TopMenu;
class TransitionPanelManager;

class UiManager : public engine::Component {
 public:
  UiManager();
  ~UiManager() override;
  static constexpr double kReservedPanelsDelayAtStart = 0.5;
  static constexpr double kMoveFromBoardDelay = 0.1;
  static constexpr double kMoveFromBoardEnvironmentDelay = 0.7;
  static constexpr double kLightChangeDelay = 0.4;
  static constexpr double kSideButtonDelay = 0.1;
  static constexpr double kRollMatchCameraWait = 0.7;
  static constexpr const char* kCustomDiceTestKey = "CustomDiceTest";
  static constexpr const char* kInstantHeistAndShutdownKey = "InstantHeistAndShutdown";

  // The hub of the live gameplay scene, or nothing.
  static UiManager* instance();
  // A hub on a new object of `scene`, published at once: the scene's build
  // wires into it before anything wakes.
  static UiManager* Create(engine::Scene& scene);

  // ---- cameras ----
  // The rendering camera: where world positions are on the screen.
  engine::Camera2D activeCamera;
  // The rig's brain: the virtual cameras and the default blend.
  engine::CameraRig cameraBrain;
  engine::VirtualCamera* pawnCamera = nullptr;
  engine::VirtualCamera* buildCamera = nullptr;
  engine::VirtualCamera* fullBoardCamera = nullptr;
  engine::VirtualCamera* rollMatchCamera = nullptr;
  // The offset extension of the pawn camera, which the animations move.
  struct CameraOffset {
    engine::Vector3 m_Offset;
  };
  CameraOffset pawnCameraOfset;
  engine::anim::AnimationCurve animationCurve = engine::anim::AnimationCurve::EaseInOut(0, 0, 1, 1);

  // ---- HUD and panels ----
  TopMenu* topMenu = nullptr;
  LeftMenu* leftMenu = nullptr;
  RightMenu* rightMenu = nullptr;
  // The panels that features of other subsystems put here, and the shell's.
  GameplayUiSlots slots;
  TransitionPanelManager* transitions = nullptr;
  FadePanel* fadePanel = nullptr;
  ExitPanelScript* exitPanelScript = nullptr;
  SettingPanelScript* settingPanelScript = nullptr;
  InAppReviewPanel* inAppReviewPanel = nullptr;
  ConnectSupport* connectSupport = nullptr;
  CreatorsPanel* creatorPanel = nullptr;
  PawnInfoPanelView* pawnInfoPanelView = nullptr;
  AddressableDownloadContentPanel* addressableDownloadContentPanel_ = nullptr;
  engine::GameObject* boardTopPanel = nullptr;
  engine::GameObject* boardBottomPanel = nullptr;
  engine::GameObject* boardLeftPanel = nullptr;
  engine::GameObject* boardRightPanel = nullptr;
  // The board's first directional light (its object's active flag is the
  // light being on).
  engine::GameObject* boardLight = nullptr;
  // Builds the test dice panel under `panelsParent` when the flag is on.
  engine::ui::Template testDicePanelTemplate;
  engine::GameObject* panelsParent = nullptr;
  TestDicePanelScript* testDicePanel = nullptr;
  engine::RoutineHandle leftPanelOpeningCor;
  engine::RoutineHandle rightPanelOpeningCor;

  // ---- camera offsets and zooms ----
  engine::Vector3 jailCameraOfSet{-0.85f, 0.85f, 0};
  engine::Vector3 changePawnOfset{0, -0.5f, 0};
  // One per side of the board, indexed by the board's camera side.
  std::vector<engine::Vector3> normalCameraOfset;
  float defaultZoom = 3.81f;
  float changePawnZoom = 2;
  // For the community chest tutorial's tiles 2, 17 and 33.
  std::vector<engine::Vector3> communityChestToturialOffset;

  // ---- what the features call, through the roles in game/core/Features/Ui ----
  void MoveFromBoard();
  void BackToBoard(bool newCity, bool distributeHouse);
  void SetEnvironmentState(bool state);
  void SetActiveBoardTopPanel(bool state);
  void SetActiveBoardBottomPanel(bool state);
  void SetActiveSidePanel(bool state);
  void ActiveSingleTournamentPanel(bool state);
  void ActivateHouse();
  void ActivateShield();
  engine::Vector3 ScreenPointOfBoard(engine::Vector3 world);
  void ActivateDice();
  void SetCameraToNomrmalZoom();
  void SetCameraToNomrmalZoomWithCurve();
  void UpdateDiceText();
  void CheckToOpenInAppReview();
  void ShowPawnInfo(config::PawnType pawnType);

  IShopManager* shopManager() { return slots.shop; }
  IReportManager* reportManager() { return slots.report; }
  IDailyRewardScript* dailyRewardScript() { return slots.dailyReward; }
  IFinishedCurrencySpecialOfferManager* finishedCurrencySpecialOfferManager() {
    return slots.timelessOffers;
  }
  IBottomGameplayMenu* bottomGameplayMenu() { return slots.bottomMenu; }
  IQuickWinViewPanel* quickWinViewPanel() { return slots.quickWin; }
  engine::Transform* quickWinBarToken();
  NoticeManager* noticeManager() { return slots.notice; }
  void SetupDownloadContentPanel(std::function<void()> buttonAction);
  AddressableDownloadContentPanel* addressableDownloadContentPanel() {
    return addressableDownloadContentPanel_;
  }
  IRewardManager* rewardManager() { return slots.reward; }
  ITransitionPanelManager* transitionPanelManager() { return slots.transition; }
  IStopActionsManager* stopActionsManager() { return slots.stopActions; }
  IAlbumInfoPanel* albumInfoPanel() { return slots.albumInfo; }
  IMapPanelScript* mapPanelScript() { return slots.map; }

  // ---- cameras ----
  // Activates exactly the named virtual cameras; the rig blends to the live one.
  void ManageCameras(bool pawn, bool build, bool fullBoard);
  engine::Routine SwitchToRollMatchCameraIE(bool isZoom);
  void SwitchToRollMatchCamera(bool isZoom);
  void SetCameraForJail();
  void SetCameraForChangePawn();
  void SetCameraForCommunityChestToturial(int index);
  engine::Routine SetOfSetForCamera(engine::Vector3 transferToThisPos, float learpSpeed,
                                    float zoomDiffrence);
  void ToggleSettingIcon(bool state);

  // ---- routines of the view changes (the callers do not wait for them) ----
  engine::Routine MoveFromBoardIE();
  engine::Routine BackToBoardIE(bool newCity, bool distributeHouse);
  engine::Routine NewCitySequence();
  engine::Routine ChangeLight(bool on, double delay);
  // The own active flags of a side panel's buttons, restored one by one.
  struct SideReveal {
    std::vector<std::pair<engine::GameObject*, bool>> recorded;
    std::size_t restored = 0;
  };
  engine::Routine RevealSidePanel(engine::GameObject* panel, SideReveal& reveal);

  // Builds the test dice panel and its button (the "CustomDiceTest" tools).
  void CreateDicePanel();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine ActivateReservedPanelsAfter(double delay);
  void ShowCurrencySection(engine::GameObject* section, bool menuButton);
  void WatchBackKey();
  // The normal offset of the board side the pawn is on.
  engine::Vector3 NormalOffset() const;
  static void Publish(UiManager* hub);
  void FinishCutReveal(SideReveal& reveal);

  // The hub's roles as the features see them, registered while it lives.
  std::unique_ptr<UiManagerRoles> roles_;
  engine::RoutineHandle returnToNormalCor_;
  engine::RoutineHandle lightCor_;
  SideReveal leftReveal_;
  SideReveal rightReveal_;
};

}  // namespace game
