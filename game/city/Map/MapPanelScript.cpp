/*
 * Fills the city map list, sets its entries by the player's city level, and plays the sequence
 * that opens a new city and hands out its rewards. Start launches CreateEntries, which builds the
 * list over several frames, then resumes an unlock left owed and finally sets icons and buttons.
 * UnlockNewCity is a separate path: UnlockSequence awaits OpenNextCity, closes the panel, passes
 * the rewards on and unloads the build scene. Both paths pay through HandOverRewards and expect
 * DataManager to hold the new city level already.
 */
#include "game/city/Map/MapPanelScript.h"

#include <algorithm>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"
#include "game/city/BuildScene/BuildManager.h"
#include "game/city/Map/CityOnMapPanelScript.h"
#include "game/core/Features/Analytics/IVevivedivManager.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/BackendFeatures.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/Event/ILandmarkRushController.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/core/config/ArtDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/ui/Hub/FadePanel.h"
#include "game/ui/Hub/UiManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

std::string MapName(const config::CitiesMapSO* map, int city) {
  if (map == nullptr || city < 0 || city >= int(map->cityMapDatas.size())) return {};
  return map->cityMapDatas[std::size_t(city)].cityName;
}

FadePanel* Fade() {
  UiManager* ui = UiManager::instance();
  return ui ? ui->fadePanel : nullptr;
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------

void MapPanelScript::Start() {
  BasePanel::Start();
  // Wraps the handler already in OnOpen instead of replacing it: the earlier one runs first, then
  // the event is sent. The copy is needed because OnOpen itself is overwritten here.
  auto previous = OnOpen;
  OnOpen = [previous] {
    if (previous) previous();
    Vevivediv::SendNavigationEvent("Open", kMapElement);
  };
  DataManager* data = DataManager::Instance();
  if (citiesMapData == nullptr && data) citiesMapData = data->citiesMapSO;
  if (artDatas == nullptr && data) artDatas = data->GetArtDataSO();
  // Counted while content holds only its placeholders. Once CreateEntries has begun, the count
  // would include city entries and put both the insert position and the scroll position off.
  if (content) futureCityCount = content->transform().childCount();
  StartCoroutine(createCor_, CreateEntries());
}

// Yields before every fifth entry: with 12 cities it waits a frame before entries 0, 5 and 10, so
// no frame creates more than five.
engine::Routine MapPanelScript::CreateEntries() {
  cityOnMapList.clear();
  const int cities = artDatas ? int(artDatas->cityArtDatas.size()) : 0;
  for (int i = 0; i < cities; ++i) {
    if (i % kEntriesPerFrame == 0) co_await engine::NextFrame();
    if (!CityPrefab || content == nullptr) break;
    engine::GameObject* object =
        engine::ui::Instantiate(engine(), CityPrefab, &content->gameObject());
    // Each entry goes in just below the placeholders and pushes the earlier ones down. With 2
    // placeholders (P), cities 0, 1 and 2 end up as P, P, 2, 1, 0 from the top.
    object->transform().SetSiblingIndex(futureCityCount);
    auto* entry = object->GetComponent<CityOnMapPanelScript>();
    if (entry == nullptr) continue;
    entry->SetCityText(std::to_string(i + 1) + " - " +
                       artDatas->cityArtDatas[std::size_t(i)].cityPersianName);
    cityOnMapList.push_back(entry);
  }
  // Set even when the loop stopped early for want of a template or content, so an owed unlock is
  // still handled when there are no entries.
  entriesReady_ = true;
  ResumeOwedUnlock();
  co_await engine::Wait(1.0);
  SetCityMapInteractions();
}

void MapPanelScript::SetMapIcons(std::set<std::string> icons) {
  mapOnlineIcons = std::move(icons);
}

void MapPanelScript::SetIcons(int city) {
  if (artDatas == nullptr || city < 0 || city >= int(artDatas->cityArtDatas.size()) ||
      city >= int(cityOnMapList.size()))
    return;
  const auto& art = artDatas->cityArtDatas[std::size_t(city)];
  // Yields the name itself or emptyIcon. Cities 0 to 3 are looked up in the built-in set, city 4
  // and later in the online set, so the later ones show the empty icon until SetMapIcons has
  // delivered a set with their names and SetIcons has run again.
  auto pick = [&](const std::string& name) -> std::string {
    if (city < kDefaultIconCities) return defaultCityIcons.count(name) ? name : emptyIcon;
    if (mapOnlineIcons && mapOnlineIcons->count(name)) return name;
    return emptyIcon;
  };
  cityOnMapList[std::size_t(city)]->SetCitySprites(pick(art.cityDeActiveSpriteName),
                                                   pick(art.cityActiveSpriteName));
}

// Compares each index with the city level. At level 2, entries 0 and 1 are active and can be
// visited, entry 2 is active with the pawn, and entries from 3 on are locked. Each branch sets the
// city state, the pawn and the button, so the method can be run again after the level changes.
void MapPanelScript::SetCityMapInteractions() {
  GameManager* hub = GameManager::instance();
  // A delivered set counts as loaded even if it is empty; only a missing one is requested.
  if (!mapOnlineIcons && hub && hub->addressableManager) hub->addressableManager->LoadMapIcons();
  DataManager* data = DataManager::Instance();
  const int current = data ? data->GetCityLevel() : 0;
  const bool buildOpen = hub && hub->buildManager().Get() != nullptr;
  for (int i = 0; i < int(cityOnMapList.size()); ++i) {
    CityOnMapPanelScript* entry = cityOnMapList[std::size_t(i)];
    SetIcons(i);
    if (i < current) {
      entry->SetCityToActive();
      entry->DeactivePawn();
      if (buildOpen)
        entry->SetVisitBtnState(false);
      else
        entry->SetVisitBtn([this, i] { Visit(i); });
    } else if (i == current) {
      entry->SetCityToActive();
      entry->ActivePawn();
      entry->SetVisitBtnState(false);
    } else {
      entry->SetCityToDeactive();
      entry->DeactivePawn();
      entry->SetVisitBtnState(false);
    }
  }
}

void MapPanelScript::ClickOnCloseBtn() {
  Vevivediv::SendNavigationEvent("Close", kMapElement);
  ClosePanel();
}

void MapPanelScript::TestNormilizePos() {
  if (scrollRect) scrollRect->SetNormalizedPosition({0, moveAnimationTime});
}

// ---- visits ----------------------------------------------------------------------------

void MapPanelScript::Visit(int city) {
  DataManager* data = DataManager::Instance();
  GameManager* hub = GameManager::instance();
  if (data == nullptr || hub == nullptr) return;
  // Recorded before the branch, so it is set both when the scene loads at once and when the
  // content has to be downloaded first.
  data->SetVisitCityLevel(city);
  const bool present = artDatas && city >= 0 && city < int(artDatas->cityArtDatas.size()) &&
                       artDatas->cityArtDatas[std::size_t(city)].cityPrefab.has_value();
  if (present) {
    Vevivediv::SendNavigationEvent("Open", "MapView/VisitCity/" + MapName(citiesMapData, city));
    // The map is closed from the callback handed to the loader, so this method leaves it open
    // until the loader calls back.
    if (hub->sceneController)
      hub->sceneController->LoadSceneBuild(nullptr, [this] { ClosePanel(); });
    return;
  }
  ClosePanel();
  IUiPanels::Current().SetupDownloadContentPanel(nullptr);
  if (hub->addressableManager) hub->addressableManager->DownloadVisitContentButtonOnPanel(city);
}

// ---- the rewards of a new city ------------------------------------------------------------

float MapPanelScript::ScrollPositionFor(int cityLevel, int placeholders, int cities) {
  // City 1 maps to the bottom and each further city adds 1 / span. With 2 placeholders and 10
  // cities span is 10, so city 6 gives 0.5 and city 9 gives 0.8, which leaves the rest for the
  // placeholders above. City 0 would give -0.1 and is clamped to 0.
  const int span = placeholders + cities - 2;
  if (span <= 0) return 0;
  return std::clamp(float(cityLevel - 1) / float(span), 0.0f, 1.0f);
}

MapPanelScript::UnlockRewards MapPanelScript::RewardsOfCity(const config::CitiesMapSO& map,
                                                            int city, int32_t extraDice) {
  UnlockRewards rewards;
  // The bonus is the starting value, so it counts even when the city is out of range or has no
  // dice of its own. A bonus of 20 with dice rewards of 30 and 50 gives 100.
  rewards.dice = extraDice;
  if (city < 0 || city >= int(map.cityMapDatas.size())) return rewards;
  for (const config::Reward& reward : map.cityMapDatas[std::size_t(city)].unlockRewards) {
    if (const auto* cash = reward.As<config::CashReward>()) {
      rewards.money += ToReward(*cash)->GetAmount();
    } else if (const auto* dice = reward.As<config::DiceReward>()) {
      rewards.dice += dice->diceAmount;
    } else if (const auto* album = reward.As<config::AlbumReward>()) {
      rewards.albumPack = album->albumType;
      rewards.albumDesignEvents.push_back(
          "Album Pack:" + std::to_string(int(album->albumType) + 1) + " Star:Town Completion");
    }
  }
  return rewards;
}

void MapPanelScript::HandOverRewards(int city) {
  DataManager& data = *DataManager::Instance();
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  // Tested before any mark is changed, so a return here leaves the unlock owed and
  // ResumeOwedUnlock can find it at a later start.
  if (panel == nullptr || citiesMapData == nullptr) {
    engine::Log::Error("City map: no reward panel; the rewards of city ", city,
                       " stay owed until the next start");
    return;
  }
  const UnlockRewards rewards =
      RewardsOfCity(*citiesMapData, city, data.GetExtraCityReachDiceReward());
  IRewardManager::ItemList items;
  items.push_back(std::make_shared<RewardManagerMoney>(
      std::make_shared<CashReward>(rewards.money, config::StoreCashPackage::First, 0.0f)));
  items.push_back(std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(rewards.dice)));
  items.push_back(std::make_shared<RewardManagerAlbumPack>(
      rewards.albumPack ? std::make_shared<AlbumReward>(*rewards.albumPack) : nullptr));
  const std::string newCity = MapName(citiesMapData, city);
  // Earnings are credited to the city just completed, not the one reached: for city 3 the events
  // name city 2. The max keeps city 0 from asking for -1.
  const std::string finishedCity = MapName(citiesMapData, std::max(city - 1, 0));
  auto after = [rewards, newCity, finishedCity, city] {
    Vevivediv::SendProgressionEvent("Start", "City/" + newCity, {{"City", city}});
    if (rewards.money > 0)
      outsideevents::Earned("Money", double(rewards.money), "Completing Town", finishedCity);
    if (rewards.dice > 0)
      outsideevents::Earned("Dice", double(rewards.dice), "Completing Town", finishedCity);
    for (const std::string& event : rewards.albumDesignEvents) outsideevents::Design(event);
  };
  // The owed mark goes in the panel's own save of the set, which marks the
  // new-city set-up owed instead until it has been saved.
  data.DeleteCityUnlockPending();
  // If the game stops after that save, ResumeOwedUnlock finds only this second mark and runs the
  // set-up without paying again.
  data.SetCityUnlockCascadePending(city);
  panel->GetMultipleRewards(items, "CompleteTown", std::make_shared<DefaultRewardHeaderConfig>(),
                            after, RewardStyle::None, false, true, SceneType::Board);
}

// Reads two marks, each negative when unset. An owed unlock still needs both its rewards and the
// set-up; a pending cascade means the rewards were handed over and only the set-up is left.
void MapPanelScript::ResumeOwedUnlock() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  const int city = data->GetCityLevel();
  const int owed = data->GetCityUnlockPending();
  const int cascade = data->GetCityUnlockCascadePending();
  if (owed < 0 && cascade < 0) return;
  // Only the city the player is in can owe its unlock.
  auto foreign = [city](int marked, const char* what) {
    if (marked < 0 || marked == city) return false;
    engine::Log::Warning("City map: the saved ", what, " owed for city ", marked,
                         " does not match the current city ", city, "; it is dropped");
    return true;
  };
  const bool foreignUnlock = foreign(owed, "unlock");
  const bool foreignSetUp = foreign(cascade, "new-city set-up");
  if (foreignUnlock) data->DeleteCityUnlockPending();
  if (foreignSetUp) data->DeleteCityUnlockCascadePending();
  if (foreignUnlock || foreignSetUp) {
    data->CommitPlayerState();
    // Reads the marks again once the wrong ones are gone. At city 5, with an unlock owed for city
    // 4 and a set-up owed for city 5, the first pass drops the 4 and the second runs the set-up. A
    // mark that survives equals the current city, so the recursion stops there.
    ResumeOwedUnlock();
    return;
  }
  if (owed >= 0) {
    engine::Log::Info("City map: the unlock of city ", owed,
                      " was cut short; its rewards and the new-city set-up follow now");
    HandOverRewards(owed);
  } else {
    engine::Log::Info("City map: the new-city set-up of city ", cascade,
                      " was cut short; it follows now");
  }
  if (GameManager* hub = GameManager::instance()) hub->NewCityUnlocked();
}

// ---- the unlock sequence -------------------------------------------------------------------

void MapPanelScript::UnlockNewCity() {
  // A call during a running sequence is ignored, so one new city does not start two walks and two
  // reward hand-overs.
  if (unlockCor_.IsRunning()) return;
  StartCoroutine(unlockCor_, UnlockSequence());
}

// With the default moveAnimationTime the rewards follow after about 9 seconds: 3 for the opening
// fade, then 0.5, 2, 2 and 1.5 inside OpenNextCity.
engine::Routine MapPanelScript::UnlockSequence() {
  GameManager* hub = GameManager::instance();
  if (!mapOnlineIcons && hub && hub->addressableManager) hub->addressableManager->LoadMapIcons();
  for (int i = 0; i < int(cityOnMapList.size()); ++i) SetIcons(i);
  if (FadePanel* fade = Fade()) fade->OpenPanel(false);
  co_await engine::Wait(3.0);
  if (FadePanel* fade = Fade()) fade->ClosePanel();
  // Scrolling and the close button are off during the animation, so the player can neither drag
  // the list away from the pawn nor close the map midway. Both have to be restored below, because
  // the same panel is also the ordinary map.
  if (scrollRect) scrollRect->vertical = false;
  if (CloseBtnPanel) CloseBtnPanel->SetActive(false);
  OpenPanel(false);
  co_await OpenNextCity();
  ClosePanel();
  if (CloseBtnPanel) CloseBtnPanel->SetActive(true);
  if (scrollRect) scrollRect->vertical = true;

  DataManager& data = *DataManager::Instance();
  const int city = data.GetCityLevel();
  HandOverRewards(city);

  // Fetched afresh, as the pointer read at the start is seconds old by now. The rewards are
  // already handed over, so a missing hub or scene controller skips only the return to the board.
  hub = GameManager::instance();
  if (hub == nullptr || hub->sceneController == nullptr) co_return;
  hub->sceneController->UnLoadSceneBuild(
      SceneType::Board,
      [city] {
        GameManager* gameHub = GameManager::instance();
        if (gameHub == nullptr) return;
        if (IBuildManager* build = gameHub->buildManager().Get()) build->ChangeCityVolume(true);
        gameHub->setCanRollAgain(true, 0, false);
        ISoundManager::Current().PlayMusic(MusicType::Main_Scene);
        IUiBoardView::Current().BackToBoard(true, true);
        if (city == 1)
          if (auto* analytics = IVevivedivManager::Instance())
            analytics->frameRateDataGatherer.IsInBuildOfCity1 = false;
      },
      [] {
        GameManager* gameHub = GameManager::instance();
        if (gameHub == nullptr) return;
        if (gameHub->LandmarkRushController) gameHub->LandmarkRushController->CheckForReward();
        if (gameHub->vevivedivScript) gameHub->vevivedivScript->SendPlayerSnapshot("NewCityEnter");
      },
      0, 3.0f);
}

engine::Routine MapPanelScript::ScrollToTargetPosition() {
  DataManager* data = DataManager::Instance();
  const int current = data ? data->GetCityLevel() : 0;
  // The list has its size only once its layout has run, which a panel just
  // opened has not done yet; a position set before that is lost.
  if (content != nullptr)
    if (auto* layout = content->GetComponent<engine::ui::LayoutGroup>()) layout->Rebuild();
  if (scrollRect)
    scrollRect->SetNormalizedPosition(
        {0, ScrollPositionFor(current, futureCityCount, int(cityOnMapList.size()))});
  co_return;
}

// The level has already been raised, so the city being left is one below it: at level 3 the pawn
// walks from entry 2 to entry 3.
engine::Routine MapPanelScript::OpenNextCity() {
  DataManager* data = DataManager::Instance();
  const int current = data ? data->GetCityLevel() : 0;
  const int k = std::max(current - 1, 0);
  co_await ScrollToTargetPosition();
  const int entries = int(cityOnMapList.size());
  if (particlesUnlockNewCity) {
    // Over the city being unlocked, wherever the list has put it.
    const int unlocked = std::min(k + 1, entries - 1);
    // The index is capped at the last entry: at level 10 with 10 entries, k + 1 is 10 and the
    // effect goes on entry 9. An empty list gives -1 and the effect keeps its parent.
    if (unlocked >= 0) {
      particlesUnlockNewCity->transform().SetParent(
          &cityOnMapList[std::size_t(unlocked)]->transform());
      engine::ui::OffsetFromParent(particlesUnlockNewCity, {0, 0});
    }
    particlesUnlockNewCity->gameObject().SetActive(true);
    particlesUnlockNewCity->Play();
  }
  // SetCityMapInteractions puts the pawn on the entry of the current level, which is already the
  // new city, so both ends are cleared before the walk.
  if (k < entries) cityOnMapList[std::size_t(k)]->DeactivePawn();
  if (k + 1 < entries) cityOnMapList[std::size_t(k + 1)]->DeactivePawn();
  co_await engine::Wait(0.5);
  if (k + 1 < entries) {
    CityOnMapPanelScript* from = cityOnMapList[std::size_t(k)];
    from->ActivePawn();
    from->MoveCharacterAnimation();
    // Nothing here signals the end of the walk; this wait alone keeps the lock from opening before
    // the pawn arrives, so it has to cover the whole animation.
    co_await engine::Wait(moveAnimationTime);
    from->DeactivePawn();
    cityOnMapList[std::size_t(k + 1)]->UnLockCity();
    co_await engine::Wait(2.0);
  } else {
    co_await engine::Wait(2.0);
  }
  if (FadePanel* fade = Fade()) fade->OpenPanel(false);
  co_await engine::Wait(1.5);
  // Started on its own handle and not awaited, so UnlockSequence goes on to close the map while
  // the fade is still open. The fade itself closes half a second later.
  StartCoroutine(fadeCor_, ClosePanelFadeAfterUnlockCity());
}

engine::Routine MapPanelScript::ClosePanelFadeAfterUnlockCity() {
  if (particlesUnlockNewCity) particlesUnlockNewCity->gameObject().SetActive(false);
  co_await engine::Wait(0.5);
  if (FadePanel* fade = Fade()) fade->ClosePanel();
}

}  // namespace game
