/*
 * Builds the view of one city, follows its upgrades and moves the player on when the city is
 * complete. Initialize picks the city, places its model, fills one card per landmark and hands
 * each card callbacks into this class; the other methods rely on the cards, model and city index
 * it leaves behind. A card's build goes through BuildZoomCamera to the camera rig, and its checks
 * come back to CheckIfCityFinished, which saves the step to the next city. GoToBoard leaves the
 * view, at once or after a running zoom. Managers reached through the game hub are looked up at
 * each use and checked for null.
 */
#include "game/city/BuildScene/BuildManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/city/BuildScene/BuildAndShutdownCamera.h"
#include "game/city/BuildScene/BuildingCard.h"
#include "game/city/BuildScene/BuildingModel.h"
#include "game/city/BuildScene/CityModelData.h"
#include "game/city/BuildScene/CityPrefabScript.h"
#include "game/city/BuildScene/FullUpgradedCity.h"
#include "game/core/Features/Analytics/IVevivedivManager.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/City/IBuildAndShutdownCamera.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/Event/IBuilderBashController.h"
#include "game/core/Features/Event/ILandmarkRushController.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ArtDataSO.h"
#include "game/core/config/BuildingsDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/ui/Notice/NoticeManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

bool TutorialActive() {
  GameManager* hub = GameManager::instance();
  return hub && hub->tutorialManager && hub->tutorialManager->IsActive();
}

// An index outside the map gives an empty name, so callers need no range check of their own.
std::string MapName(const config::CitiesMapSO* map, int city) {
  if (map == nullptr || city < 0 || city >= int(map->cityMapDatas.size())) return {};
  return map->cityMapDatas[std::size_t(city)].cityName;
}

}  // namespace

void BuildManager::Awake() {
  if (GameManager* hub = GameManager::instance()) hub->buildManager() = this;
}

IBuildAndShutdownCamera* BuildManager::Camera() const {
  GameManager* hub = GameManager::instance();
  return hub ? hub->buildAndShutdownCamera : nullptr;
}

// The art list decides which city is the last one: index CityCount() - 1, or -1 when there is no
// art.
int BuildManager::CityCount() const {
  return artDataSO ? int(artDataSO->cityArtDatas.size()) : 0;
}

// ---- set-up -----------------------------------------------------------------------------

void BuildManager::Initialize() {
  DataManager& data = *DataManager::Instance();
  buildingsDataSO = data.buildingsDataSO;
  citiesMapSO = data.citiesMapSO;
  artDataSO = data.GetArtDataSO();
  const int current = data.GetCityLevel();
  int city = data.GetVisitCityLevel();
  const int cities = buildingsDataSO ? int(buildingsDataSO->citiesBuildingData.size()) : 0;
  // A city needs both landmark data and art to be shown. With five cities, a visit to index 7
  // falls back to the player's own city, which then has to pass the same test below.
  if (city < 0 || city >= cities || artDataSO == nullptr ||
      city >= int(artDataSO->cityArtDatas.size())) {
    engine::Log::Error("Build view: city ", city, " has no landmarks or art; the current city ",
                       current, " is shown");
    city = current;
  }
  if (city < 0 || city >= cities || artDataSO == nullptr ||
      city >= int(artDataSO->cityArtDatas.size())) {
    engine::Log::Error("Build view: no landmarks or art for city ", city, "; nothing is shown");
    return;
  }
  shownCity_ = city;
  // Compared after the fallback, so a failed visit counts as being at home and keeps the cards
  // usable.
  visitingMode = city != current;

  const auto& landmarks = buildingsDataSO->citiesBuildingData[std::size_t(city)].buildings;
  const auto& art = artDataSO->cityArtDatas[std::size_t(city)];
  std::shared_ptr<const CityModelData> model = CityModelOf(art.cityPrefab);
  if (model == nullptr) {
    engine::Log::Warning("Build view: the model of ", art.cityName,
                         " is not a city model; a plain one is shown");
    // The plain model gets as many parts as the city has landmarks, so the cards can still be
    // paired with buildings by index.
    model =
        std::make_shared<CityModelData>(CityModelData::Fallback(art.cityName, landmarks.size()));
  }
  if (buildingParent) {
    createdCity = InstantiateCityModel(buildingParent, *model, landmarks.size());
    createdCity->Adjustlight(systemMemoryMb);
  }
  ChangeCityVolume(false);

  const std::string mapName = MapName(citiesMapSO, city);
  std::vector<engine::Vector2> focus;
  // Cards are kept between calls and created only when the list is too short. Without a template
  // the loop ends at the first landmark that has no card.
  for (std::size_t i = 0; i < landmarks.size(); ++i) {
    while (createdCards.size() <= i && cardTemplate) createdCards.push_back(cardTemplate(int(i)));
    if (i >= createdCards.size() || createdCards[i] == nullptr) break;
    BuildingCard* card = createdCards[i];
    card->gameObject().SetActive(true);
    card->buildManager = this;
    BuildingModel* building = createdCity ? createdCity->parents[i] : nullptr;
    if (building) {
      const engine::Vector3 top = building->TargetPosition(2);
      // Shifts the target point so that (540, 960) becomes the origin, where the overview camera
      // sits. A target at (740, 1260) gives the focus (200, 300).
      focus.push_back({top.x - 540, top.y - 960});
    }
    std::vector<std::string> sprites;
    // Where the art lists fewer buildings than there are landmarks, the card gets an empty sprite
    // list.
    if (i < art.buildingDatas.size()) sprites = art.buildingDatas[i].buildingIcon;
    const int index = int(i);
    // The card reports back through three callbacks: one counts a finished upgrade, one asks
    // whether the city is complete, and one runs the camera zoom.
    card->Initialize(
        mapName, city, landmarks[i].buildingName, index, landmarks[i].upgradeCost,
        landmarks[i].repairCost, building, sprites,
        [this] {
          ++currentTotalUpgradeCount;
          RefreshCounter();
        },
        [this](bool checkUpgradeProcess) { CheckIfCityFinished(checkUpgradeProcess); },
        [this, index](Action afterZoomIn, Action instant, Action setDoAfter) {
          // Card indexes start at 0, while the camera keeps 0 for the overview, so landmark 0
          // zooms as 1.
          BuildZoomCamera(index + 1, std::move(afterZoomIn), std::move(instant),
                          std::move(setDoAfter));
        });
    if (card->upgradeButton) {
      // A reused card still has its old listener; without the removal one press would call Click
      // twice after a second Initialize.
      card->upgradeButton->onClick.RemoveAllListeners();
      card->upgradeButton->onClick.AddListener([card] { card->Click(); });
    }
  }
  // Cards left over from a city with more landmarks are hidden, not destroyed. The progress and
  // completion checks skip inactive cards, so their old state does not count.
  for (std::size_t i = landmarks.size(); i < createdCards.size(); ++i)
    if (createdCards[i]) createdCards[i]->gameObject().SetActive(false);
  if (IBuildAndShutdownCamera* camera = Camera()) {
    auto* view =
        buildingParent ? buildingParent->GetComponent<engine::ui::RectTransform>() : nullptr;
    camera->SetCityView(view, focus);
    camera->ResetCamera();
  }

  maxTotalUpgradeCount = 0;
  // The target is the number of upgrade steps in the whole city: four landmarks with five costs
  // each make 20.
  for (const auto& landmark : landmarks) maxTotalUpgradeCount += int(landmark.upgradeCost.size());
  if (cityName) cityName->SetText(art.cityPersianName);
  // Counted from zero out of the card levels, after every card has been initialized, so a repeated
  // call does not add to the old total.
  currentTotalUpgradeCount = 0;
  for (std::size_t i = 0; i < landmarks.size() && i < createdCards.size(); ++i)
    if (createdCards[i]) currentTotalUpgradeCount += createdCards[i]->currentLevel;
  RefreshCounter();

  if (visitingMode) {
    // A visited city is for looking only: its cards are hidden and completion is not checked.
    if (buildingCardParent) buildingCardParent->SetActive(false);
  } else if (city != CityCount() - 1) {
    // Catches a city that was already complete when the view opened, for example after the game
    // closed before the step to the next city was saved. The last city is left out, or its notice
    // would come up at every opening.
    CheckIfCityFinished(true);
  }
  if (backToBoardButton) {
    backToBoardButton->onClick.RemoveAllListeners();
    backToBoardButton->onClick.AddListener([this] { GoToBoard(); });
    // The button stays off until the camera has had time to settle: the blend plus 0.1 s, so 0.6 s
    // with the 0.5 s default. During a tutorial no timer is started here.
    backToBoardButton->SetInteractable(false);
  }
  if (!TutorialActive()) {
    IBuildAndShutdownCamera* camera = Camera();
    const double blend = camera ? camera->DefaultBlendTime() : 0.5;
    StartCoroutine(backButtonCor_, EnableBackButton(blend + 0.1));
  }
}

engine::Transform* BuildManager::TutorialAnchorTransform(TutorialAnchor anchor) {
  switch (anchor) {
    case TutorialAnchor::Box:
      return TutorialBoxPos;
    case TutorialAnchor::Hand:
      return TutorialHandPos;
    case TutorialAnchor::HandClose:
      return TutorialHandPosClose;
  }
  return nullptr;
}

engine::ui::Button* BuildManager::CardUpgradeButton(int cardIndex) {
  if (cardIndex < 0 || cardIndex >= int(createdCards.size()) || !createdCards[cardIndex])
    return nullptr;
  return createdCards[cardIndex]->upgradeButton;
}

void BuildManager::SetCardsShown(bool shown) {
  if (buildingCardParent) buildingCardParent->SetActive(shown);
}

// The index goes to the camera unchanged, so it counts from 1. The callbacks are empty, but a
// build zoom already running is still finished first.
void BuildManager::ZoomToBuilding(int buildingIndex) {
  if (IBuildAndShutdownCamera* camera = Camera())
    camera->buildZoomAnimation(buildingIndex, {}, {}, {});
}

engine::Routine BuildManager::EnableBackButton(double delay) {
  co_await engine::Wait(delay);
  if (backToBoardButton) backToBoardButton->SetInteractable(true);
}

// With 12 of 20 steps done the text is "20/12".
void BuildManager::RefreshCounter() {
  // Right to left: the target first.
  if (totalUpgradeCount)
    totalUpgradeCount->SetText(std::to_string(maxTotalUpgradeCount) + "/" +
                               std::to_string(currentTotalUpgradeCount));
}

// ---- the look fade -------------------------------------------------------------------------

void BuildManager::ChangeCityVolume(bool backToBoard) {
  // Both fades write the same volume weight, so the old one has to stop before the new one starts.
  changeVolumeCoroutine.Stop();
  StartCoroutine(changeVolumeCoroutine, backToBoard ? FadeToBoard() : FadeToCity());
}

engine::Routine BuildManager::FadeToBoard() {
  co_await engine::Wait(kBoardFadeSeconds);
  const double start = engine().clock().time();
  // Progress comes from the clock, not from a frame count, so the fade lasts equally long at any
  // frame rate. The weight is written before the end test, which means the last pass sets the
  // final value.
  for (;;) {
    const double t = std::clamp((engine().clock().time() - start) / kBoardFadeSeconds, 0.0, 1.0);
    if (createdCity) createdCity->SetVolumeWeight(float(1 - t));
    if (t >= 1) break;
    co_await engine::NextFrame();
  }
  if (createdCity) {
    // The lights go out only once the weight has reached 0; the fade to the city turns them on
    // before its weight starts to rise.
    createdCity->SetLights(false);
    createdCity->SetVolumeWeight(0);
  }
}

engine::Routine BuildManager::FadeToCity() {
  if (createdCity) {
    createdCity->SetLights(false);
    createdCity->SetVolumeWeight(0);
  }
  co_await engine::Wait(kCityFadeSeconds);
  if (createdCity) createdCity->SetLights(true);
  const double start = engine().clock().time();
  for (;;) {
    // The constant serves twice, as the wait before the fade and as its length. A quarter of the
    // way through, the weight is 0.25.
    const double t = std::clamp((engine().clock().time() - start) / kCityFadeSeconds, 0.0, 1.0);
    if (createdCity) createdCity->SetVolumeWeight(float(t));
    if (t >= 1) break;
    co_await engine::NextFrame();
  }
  if (createdCity) createdCity->SetVolumeWeight(1);
}

// ---- progress and completion ------------------------------------------------------------

bool BuildManager::GetIsInBuildProgress() const {
  return std::any_of(createdCards.begin(), createdCards.end(), [](const BuildingCard* card) {
    return card && card->gameObject().activeSelf() && card->isInUpgradeProgress;
  });
}

// True when every active card is at its top level and undamaged. With no active card the answer is
// false, so an empty view does not complete a city. Passing false ignores builds still in
// progress, which GoToBoard needs while the last one is being shown.
bool BuildManager::IsCityFinished(bool checkUpgradeProcess) const {
  bool any = false;
  for (const BuildingCard* card : createdCards) {
    if (card == nullptr || !card->gameObject().activeSelf()) continue;
    any = true;
    if (card->currentLevel < card->maxLevel || card->isDamaged) return false;
    if (checkUpgradeProcess && card->isInUpgradeProgress) return false;
  }
  return any;
}

void BuildManager::CheckIfCityFinished(bool checkUpgradeProcess) {
  // The cards of a visited city describe another level than the player's, so they must not move
  // the player on.
  if (visitingMode || !IsCityFinished(checkUpgradeProcess)) return;
  DataManager& data = *DataManager::Instance();
  const int city = data.GetCityLevel();
  const int last = CityCount() - 1;
  const std::string mapName = MapName(citiesMapSO, city);
  // The stored flag keeps the completion events of the last city from being sent again at later
  // checks. The notice below does not depend on it and shows each time.
  const bool sendEvents = data.GetSendFinishedLastCityEvent() == 0;
  if (sendEvents) {
    outsideevents::Design("Completing Town:" + mapName);
    Vevivediv::SendProgressionEvent("End", "City/" + mapName, {{"City", city}});
    if (GameManager* hub = GameManager::instance(); hub && hub->vevivedivScript)
      hub->vevivedivScript->SendPlayerSnapshot("CityCompletion");
  }
  // There is no further city, so the level stays as it is. The flag is set before the commit so
  // that it is part of that save.
  if (city >= last) {
    if (sendEvents) data.SetSendFinishedLastCityEvent();
    data.CommitPlayerState();
    if (NoticeManager* notice = IUiNoticePanel::Current().noticeManager())
      notice->SetNoticeInfo(kLastCityNotice, NoticeManager::kOkCaption, nullptr, nullptr,
                            NoticeButtonColor::Green);
    return;
  }
  // The next city is the player's from now on; its unlock (rewards and the
  // board's new-city set-up) is marked owed in the same save, so a process
  // that dies before the map has paid it pays it at the next start.
  const int next = std::min(city + 1, last);
  // All three changes have to come before the single commit. If the level were saved alone, a
  // process killed right after would leave the player in the new city with no record of the unlock
  // still owed.
  data.SetCityLevel(next);
  data.DeleteSendFinishedLastCityEvent();
  data.SetCityUnlockPending(next);
  data.CommitPlayerState();
  CloseBottomPanel();
  if (fullUpgradedCity) fullUpgradedCity->OpenPanel(false);
  ISoundManager::Current().PlayMusic(MusicType::Build_CompleteTown);
}

void BuildManager::OpenBottomPanel() {
  if (BottomClosePanelAnimator) BottomClosePanelAnimator->Play("open", 0.0f);
  ShowBottomPanel(true);
}

void BuildManager::CloseBottomPanel() {
  if (BottomClosePanelAnimator) BottomClosePanelAnimator->Play("close", 0.0f);
  ShowBottomPanel(false);
}

void BuildManager::ShowBottomPanel(bool open) {
  // Recorded before the group is looked up, so the state is right even when the panel has no
  // canvas group.
  bottomPanelOpen_ = open;
  auto* group =
      BottomClosePanel ? BottomClosePanel->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  if (group == nullptr) return;
  group->alpha = open ? 1.0f : 0.0f;
  group->interactable = open;
  // Alpha only hides the panel; blocking has to go off with it, or the invisible panel would still
  // catch touches meant for what lies behind.
  group->blocksRaycasts = open;
}

void BuildManager::BuildZoomCamera(int buildingIndex, Action afterZoomCameraAction,
                                   Action instantUpgrade, Action setDoAfterAction) {
  if (IBuildAndShutdownCamera* camera = Camera()) {
    camera->buildZoomAnimation(buildingIndex, std::move(afterZoomCameraAction),
                               std::move(instantUpgrade), std::move(setDoAfterAction));
    return;
  }
  // Without a camera rig the build is shown at once.
  if (setDoAfterAction) setDoAfterAction();
  if (afterZoomCameraAction) afterZoomCameraAction();
}

void BuildManager::SpawnBashParticles(int buildingIndex) {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || hub->builderBashController == nullptr || createdCity == nullptr) return;
  // This index counts from 0, unlike the one BuildZoomCamera takes.
  if (buildingIndex < 0 || buildingIndex >= int(createdCity->parents.size())) return;
  hub->builderBashController->SpawnUpgradeParticles(
      &createdCity->parents[std::size_t(buildingIndex)]->transform(), buildingIndex);
}

// ---- back to the board ----------------------------------------------------------------------

void BuildManager::GoToBoard() {
  IBuildAndShutdownCamera* camera = Camera();
  if (camera && camera->IsInZoom()) {
    // The last build can still be in progress while its zoom runs, so progress is ignored here.
    // When the player's city is about to complete, no return is queued, because
    // CheckIfCityFinished opens the completion panel instead. In the last city there is no such
    // panel, so the return is queued as usual.
    const bool completing = IsCityFinished(false) && shownCity_ != CityCount() - 1 && !visitingMode;
    if (!completing) {
      // The camera stores this action until the zoom ends and may outlive the manager; the weak
      // reference turns a late call into nothing.
      engine::WeakRef<BuildManager> self = this;
      camera->SetAfterUpgradeAction([self] {
        if (BuildManager* manager = self.Get()) manager->UnloadToBoard(true);
      });
    }
  } else {
    UnloadToBoard(false);
  }
  if (GameManager* hub = GameManager::instance(); hub && hub->builderBashController)
    hub->builderBashController->OnLeaveBuildScene();
}

void BuildManager::UnloadToBoard(bool afterZoom) {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || hub->sceneController == nullptr) return;
  DataManager& data = *DataManager::Instance();
  // The callbacks below get copies of these values, because the manager may already be gone when
  // they run. The weak reference covers the one call that needs the manager itself.
  const bool visiting = visitingMode;
  const std::string visitedName = MapName(citiesMapSO, shownCity_);
  engine::WeakRef<BuildManager> self = this;
  hub->sceneController->UnLoadSceneBuild(
      SceneType::Board,
      [self, visiting, visitedName, &data] {
        // The closing event pairs with a visit, so it is not sent when leaving the player's own
        // city.
        if (visiting) Vevivediv::SendNavigationEvent("Close", "MapView/VisitCity/" + visitedName);
        if (BuildManager* manager = self.Get()) manager->ChangeCityVolume(true);
        IUiBoardView::Current().BackToBoard(false, true);
        if (data.GetCityLevel() == 0)
          if (auto* analytics = IVevivedivManager::Instance())
            analytics->frameRateDataGatherer.IsInBuildOfCity1 = false;
      },
      [afterZoom, &data] {
        GameManager* hub = GameManager::instance();
        if (hub == nullptr) return;
        if (hub->LandmarkRushController) hub->LandmarkRushController->CheckForReward();
        hub->setCanRollAgain(true, 0, false);
        if (hub->vevivedivScript) hub->vevivedivScript->SendPlayerSnapshot("ExitFromBuild");
        // Only a direct return moves the intro tutorial on; a return that waited for a zoom does
        // not.
        if (!afterZoom && data.GetSeeIntroTutorial() == 0 && hub->tutorialManager)
          hub->tutorialManager->NextStep();
      },
      kBackToBoardUnloadDelay, kBackToBoardTransitionDelay);
}

}  // namespace game
