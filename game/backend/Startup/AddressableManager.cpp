/*
 * Fills each city's model and board slots in the art table from content bundles: in splash steps,
 * by look-ahead during play, and on request from the download panel. A flow picks a city, starts a
 * load and passes the result to a completion callback, which fills the slot and may start the next
 * city. Member indexes such as splashCityIndex and cityIndex carry the position between these
 * steps. Handles behind stored models are kept, while board handles are released because a board
 * slot holds only a key. The splash steps report 1 even on failure, so start-up can go on.
 */
#include "game/backend/Startup/AddressableManager.h"

#include <algorithm>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/backend/Startup/SplashScript.h"
#include "game/core/Features/City/IMapPanelScript.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/core/config/ArtDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/ServicePanels/AddressableDownloadContentPanel.h"
#include "platform/device/DeviceInfo.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

using platform::content::ContentHandle;
using platform::content::OperationStatus;

namespace {

// Both tests matter: callers dereference Result() as soon as this returns true.
bool Succeeded(const ContentHandle& handle) {
  return handle.Status() == OperationStatus::Succeeded && handle.Result() != nullptr;
}

AddressableDownloadContentPanel* Panel() {
  return IUiPanels::Current().addressableDownloadContentPanel();
}

void ClosePanel() {
  if (auto* panel = Panel()) panel->ClosePanel();
}

}  // namespace

void AddressableManager::Awake() {
  // A data manager assigned beforehand is kept; the shared instance is only the fallback.
  if (data == nullptr) data = DataManager::Instance();
}

void AddressableManager::OnDestroy() {
  *alive_ = false;
  // Pending operations are given back; the kept city handles stay held, as
  // the slots they fill outlive this component.
  for (ContentHandle* handle :
       {&spriteIconHandle, &mapIconsHandleSplash, &splashCitiesHandle_, &splashLoadHandle_,
        &splashBoardHandle_, &forceHandle_, &visitHandle_})
    if (handle->IsValid() && !handle->IsDone()) handle->Release();
  // These two are set only while a load is under way, since their completions empty them. A value
  // here is therefore always a pending load.
  if (cityHandleOperation) cityHandleOperation->Release();
  if (boardHandleOperation) boardHandleOperation->Release();
}

// ---- helpers ----------------------------------------------------------------------------

const config::ArtDataSO* AddressableManager::Art() const {
  return data != nullptr ? data->GetArtDataSO() : nullptr;
}

// Gives the player's city level only if it can index the art table. A value also promises that
// data, Art() and content are not null, which the callers rely on without testing again. With five
// cities, level 4 passes and level 5 is logged and refused.
std::optional<int> AddressableManager::CityLevelIndex(const char* operation) const {
  const config::ArtDataSO* art = Art();
  if (art == nullptr || content == nullptr) {
    engine::Log::Error(operation, ": no art configuration or content system");
    return std::nullopt;
  }
  const int level = data->GetCityLevel();
  if (level < 0 || level >= int(art->cityArtDatas.size())) {
    engine::Log::Error(operation, ": the city level ", level, " is not a city of the art table (",
                       art->cityArtDatas.size(), " cities)");
    return std::nullopt;
  }
  return level;
}

// Takes the name from the map configuration, then from the art table, then builds one such as
// "city 7". An index out of range is therefore harmless here, and log lines can pass any index.
std::string AddressableManager::CityName(int city) const {
  if (data != nullptr && data->citiesMapSO != nullptr && city >= 0 &&
      city < int(data->citiesMapSO->cityMapDatas.size()))
    return data->citiesMapSO->cityMapDatas[std::size_t(city)].cityName;
  const config::ArtDataSO* art = Art();
  if (art != nullptr && city >= 0 && city < int(art->cityArtDatas.size()))
    return art->cityArtDatas[std::size_t(city)].cityName;
  return "city " + std::to_string(city);
}

double AddressableManager::NowMs() const {
  // Unscaled time keeps the logged durations right when the game's time scale changes or is zero.
  return engine().clock().unscaledTime() * 1000.0;
}

void AddressableManager::Report(SplashLoadingStep step, float progress) {
  if (splashScript != nullptr) splashScript->CompleteLoadingStep(step, progress);
}

std::string AddressableManager::Describe(const ContentHandle& handle) {
  // Any status other than Succeeded reads as "Failed". When the load worked but decoding did not,
  // a caller's failure message therefore still carries "Result: Succeeded".
  return "Error: " + handle.Error() +
         "\nResult: " + (handle.Status() == OperationStatus::Succeeded ? "Succeeded" : "Failed") +
         "\n";
}

bool AddressableManager::Offline(const std::string& key) const {
  // Until the catalog is ready the answer is false, so the caller goes on and lets the load itself
  // succeed or fail. Needs content to be set.
  if (!content->CatalogReady() || content->Catalog().Find(key) != nullptr) return false;
  engine::Log::Info("Content ", key, " is not on the device and no content server lists it");
  return true;
}

void AddressableManager::WhenDone(ContentHandle& handle,
                                  std::function<void(const ContentHandle&)> done) {
  // The content system may finish a load after this component is gone, and the callbacks capture a
  // raw this. They run only if the shared flag still exists and is still true, and OnDestroy
  // clears it.
  std::weak_ptr<bool> alive = alive_;
  handle.OnCompleted([alive, done = std::move(done)](const ContentHandle& finished) {
    if (auto live = alive.lock(); live && *live) done(finished);
  });
}

// Decodes a finished load into the city's model slot. On a bad index, a failed load, a missing
// decoder or a decoding error it returns false and leaves the slot as it was, so the caller still
// has to release the handle.
bool AddressableManager::StoreCityModel(int city, const ContentHandle& handle) {
  const config::ArtDataSO* art = Art();
  if (art == nullptr || city < 0 || city >= int(art->cityArtDatas.size()) || !Succeeded(handle))
    return false;
  if (!cityModelDecoder) {
    engine::Log::Error("No city model decoder; ", CityName(city), " stays not loaded");
    return false;
  }
  std::string error;
  std::any model = cityModelDecoder(*handle.Result(), &error);
  if (!model.has_value()) {
    engine::Log::Error("The bundle of ", CityName(city), " is no city model: ", error);
    return false;
  }
  art->cityArtDatas[std::size_t(city)].cityPrefab = std::move(model);
  return true;
}

void AddressableManager::KeepCityHandle(int city, ContentHandle handle) {
  // The slot keeps the model for the whole process, so its load is kept too.
  auto [it, added] = keptCityHandles_.emplace(city, handle);
  // The first handle kept for a city stays, and a later one for the same city is released. The
  // comparison prevents releasing the very handle the map already holds.
  if (!added && !(it->second == handle)) handle.Release();
}

// Reports a load's progress to the splash once a second, scaled into the part of the step that the
// load covers. With multiplier 0.34 and offset 0.66, a half-finished load reports 0.83. The handle
// is a copy, so the routine does not depend on the member it came from.
engine::Routine AddressableManager::Poller(SplashLoadingStep step, ContentHandle handle,
                                           float multiplier, float offset) {
  // The wait comes first, so a load that finishes within a second reports no partial progress.
  co_await engine::Wait(1);
  while (handle.IsValid() && !handle.IsDone()) {
    // Never 1: only the completion marks the step done.
    Report(step, std::min(0.999f, multiplier * handle.PercentComplete() + offset));
    co_await engine::Wait(1);
  }
}

// ---- splash: board ----------------------------------------------------------------------

void AddressableManager::StartLoadingAddressableBoardInSplash() {
  const std::optional<int> level = CityLevelIndex("Splash board step");
  // A step that cannot run is reported as complete; otherwise the splash would never receive its
  // end.
  if (!level) return Report(SplashLoadingStep::AddressableBoard, 1);
  splashBoardIndex = std::max(*level, 0);
  const auto& city = Art()->cityArtDatas[std::size_t(splashBoardIndex)];
  // A load is needed only if the slot is empty and a reference exists. A filled slot falls through
  // to the report of 1 below, which is also how the step ends after a successful load.
  if (!city.cityBoardEnvironment.has_value() && !city.cityBoardAssetReference.empty()) {
    dateBeforeLoadingBoardSplash = NowMs();
    splashBoardHandle_ = content->Load(city.cityBoardAssetReference);
    StopCoroutine(downloadBoardProgressCoroutineSplash);
    StartCoroutine(downloadBoardProgressCoroutineSplash,
                   Poller(SplashLoadingStep::AddressableBoard, splashBoardHandle_, 0.34f, 0.66f));
    WhenDone(splashBoardHandle_,
             [this](const ContentHandle& handle) { AddressableBoardLoadingCompleted(handle); });
    return;
  }
  StopCoroutine(downloadBoardProgressCoroutineSplash);
  Report(SplashLoadingStep::AddressableBoard, 1);
}

void AddressableManager::AddressableBoardLoadingCompleted(const ContentHandle& handle) {
  const auto& city = Art()->cityArtDatas[std::size_t(splashBoardIndex)];
  const long elapsed = long(NowMs() - dateBeforeLoadingBoardSplash);
  if (Succeeded(handle)) {
    engine::Log::Info("Load ", CityName(splashBoardIndex), " board Complete!\nTime: ", elapsed,
                      "ms");
    city.cityBoardEnvironment = city.cityBoardAssetReference;
    // Only the key was stored, so the loaded content can be given back. The call below then finds
    // the slot filled, stops the poller and reports the step as done.
    splashBoardHandle_.Release();
    StartLoadingAddressableBoardInSplash();
    return;
  }
  if (!city.cityBoardAssetReference.empty())
    engine::Log::Error("Failed to load environmentPrefabScript for city: ",
                       CityName(splashBoardIndex), "\nTime: ", elapsed, "ms\n", Describe(handle));
  splashBoardHandle_.Release();
  StopCoroutine(downloadBoardProgressCoroutineSplash);
  // A failed board does not hold up the splash; its slot stays empty for CheckForNewBoard to try
  // later.
  Report(SplashLoadingStep::AddressableBoard, 1);
}

// ---- splash: cities ---------------------------------------------------------------------

void AddressableManager::LoadAddressableCities() {
  const std::optional<int> level = CityLevelIndex("Splash cities step");
  if (!level) return Report(SplashLoadingStep::AddressableCities, 1);
  // The model loads start one city before the current one, or at city 0. For level 4 the index is
  // 3, and the loop below gathers the bundles of cities 0 to 3 that have no model yet.
  splashCityIndex = std::max(*level - 1, 0);
  std::vector<std::string> references;
  for (int i = 0; i <= splashCityIndex; ++i) {
    const auto& city = Art()->cityArtDatas[std::size_t(i)];
    if (!city.cityPrefab.has_value() && !city.cityAssetReference.empty() &&
        !Offline(city.cityAssetReference))
      references.push_back(city.cityAssetReference);
  }
  // With nothing to fetch, the step goes straight to loading models.
  if (references.empty()) return StartSplashCityModel();
  dateBeforeLoadingCitySplash = NowMs();
  splashCitiesHandle_ = content->DownloadDependencies(references);
  StopCoroutine(downloadProgressCoroutineSplash);
  // The dependency download covers 0 to 0.66 of the step; the model loads report from 0.66
  // upwards.
  StartCoroutine(downloadProgressCoroutineSplash,
                 Poller(SplashLoadingStep::AddressableCities, splashCitiesHandle_, 0.66f, 0));
  WhenDone(splashCitiesHandle_, [this](const ContentHandle& handle) {
    const long elapsed = long(NowMs() - dateBeforeLoadingCitySplash);
    if (handle.Status() == OperationStatus::Succeeded) {
      engine::Log::Info("Download Dependencies Complete!\nTime: ", elapsed, "ms");
    } else {
      engine::Log::Error("Failed to Download Dependencies!\nTime: ", elapsed, "ms\n",
                         Describe(handle));
    }
    splashCitiesHandle_.Release();
    // The models are tried even after a failed download, since some of their bundles may already
    // be on the device.
    StartSplashCityModel();
  });
}

// Loads the missing models one at a time: each success advances splashCityIndex and calls this
// method again, until the index passes the upper bound.
void AddressableManager::StartSplashCityModel() {
  const std::optional<int> level = CityLevelIndex("Splash cities step");
  if (!level) return Report(SplashLoadingStep::AddressableCities, 1);
  const auto& cities = Art()->cityArtDatas;
  // The bound is the nearest of the next city, the last downloaded city and the end of the table.
  // With level 4, ten cities and last downloaded city 4, it is 4, so cities 3 and 4 are loaded.
  const int upper =
      std::min({*level + 1, data->GetLastDownloadedCityIndex(), int(cities.size()) - 1});
  while (splashCityIndex <= upper && cities[std::size_t(splashCityIndex)].cityPrefab.has_value())
    ++splashCityIndex;
  if (splashCityIndex > upper) {
    StopCoroutine(downloadProgressCoroutineSplash);
    return Report(SplashLoadingStep::AddressableCities, 1);
  }
  dateBeforeLoadingCitySplash = NowMs();
  // The callback captures this copy, so the result goes to the city it was loaded for, whatever
  // the member holds by then.
  const int city = splashCityIndex;
  splashLoadHandle_ = content->Load(cities[std::size_t(city)].cityAssetReference);
  StopCoroutine(downloadProgressCoroutineSplash);
  // This is the city's place, from 1, in the window of previous, current and next city. For level
  // 4, cities 3, 4 and 5 get 1, 2 and 3, so their loads end near 0.773, 0.887 and 1, the last held
  // to 0.999 by the poller.
  const int k = city - std::max(*level - 1, 0) + 1;
  StartCoroutine(downloadProgressCoroutineSplash,
                 Poller(SplashLoadingStep::AddressableCities, splashLoadHandle_,
                        float(k) * 0.34f / 3.0f, 0.66f));
  WhenDone(splashLoadHandle_, [this, city](const ContentHandle& handle) {
    const long elapsed = long(NowMs() - dateBeforeLoadingCitySplash);
    if (StoreCityModel(city, handle)) {
      engine::Log::Info("Load ", CityName(city), " Complete!\nTime: ", elapsed, "ms");
      KeepCityHandle(city, splashLoadHandle_);
      // The handle was passed to KeepCityHandle, so the member is cleared without a release.
      splashLoadHandle_ = {};
      ++splashCityIndex;
      StartSplashCityModel();
      return;
    }
    engine::Log::Error("Failed to load CityPrefabScript for city: ", CityName(city),
                       "\nTime: ", elapsed, "ms\n", Describe(handle));
    // One failed city ends the step; the cities after it are not tried here.
    splashLoadHandle_.Release();
    StopCoroutine(downloadProgressCoroutineSplash);
    Report(SplashLoadingStep::AddressableCities, 1);
  });
}

// ---- splash: map icons ------------------------------------------------------------------

void AddressableManager::LoadMapIconsInSplash() {
  const std::optional<int> level = CityLevelIndex("Splash map icons step");
  // Below level 3 the icons are skipped and the step counts as done. The level is tested first
  // because only a valid one guarantees that Art() and content are set for Offline.
  if (!level || *level < 3 || Offline(Art()->cityIconSpritesAtlas))
    return Report(SplashLoadingStep::AddressableMapIcons, 1);
  dateBeforeLoadingMapIconsSplash = NowMs();
  // This only fetches the bundles; LoadMapIcons reads the icon names from the atlas later.
  mapIconsHandleSplash = content->DownloadDependencies(Art()->cityIconSpritesAtlas);
  StopCoroutine(downloadMapIconProgressCoroutineSplash);
  StartCoroutine(downloadMapIconProgressCoroutineSplash,
                 Poller(SplashLoadingStep::AddressableMapIcons, mapIconsHandleSplash, 1, 0));
  WhenDone(mapIconsHandleSplash, [this](const ContentHandle& handle) {
    const long elapsed = long(NowMs() - dateBeforeLoadingMapIconsSplash);
    if (handle.Status() == OperationStatus::Succeeded) {
      engine::Log::Info("Download Map Icon Dependencies Complete!\nTime: ", elapsed, "ms");
    } else {
      engine::Log::Error("Failed to Download Map Icon Dependencies!\nTime: ", elapsed, "ms\n",
                         Describe(handle));
    }
    StopCoroutine(downloadMapIconProgressCoroutineSplash);
    // Reported after success and failure alike, once the poller is stopped, so no partial value
    // can follow the final 1.
    Report(SplashLoadingStep::AddressableMapIcons, 1);
    if (mapIconsHandleSplash.IsValid()) mapIconsHandleSplash.Release();
  });
}

// ---- look-ahead -------------------------------------------------------------------------

void AddressableManager::CheckForNewCities(float delay) {
  const std::optional<int> level = CityLevelIndex("City look-ahead");
  if (!level) return;
  const auto& cities = Art()->cityArtDatas;
  // The window includes both ends: with level 4 and a count of 2, cities 4, 5 and 6 are looked at
  // and the first without a model is chosen.
  maxCityIndex = *level + MaxCityDownloadCount;
  cityIndex = *level;
  const int end = std::min(maxCityIndex + 1, int(cities.size()));
  for (int i = *level; i < end; ++i) {
    if (!cities[std::size_t(i)].cityPrefab.has_value()) {
      cityIndex = i;
      break;
    }
  }
  // If the loop found no gap, cityIndex is still the current level, whose slot is filled, and
  // there is nothing to load.
  if (cities[std::size_t(cityIndex)].cityPrefab.has_value()) return;
  // The wait, the load and the completion all use cityIndex, so a chain already running is ended
  // before another begins.
  StopCheckNewCityOperation();
  StartCoroutine(loadCityCor, DelayedCityLoad(delay));
}

engine::Routine AddressableManager::DelayedCityLoad(double delay) {
  co_await engine::Wait(delay);
  // The city is looked up after the wait, so the load uses the value cityIndex has at that moment.
  const std::string reference = Art()->cityArtDatas[std::size_t(cityIndex)].cityAssetReference;
  // Offline without a kept catalog: nothing to fetch, and nothing failed.
  if (Offline(reference)) co_return;
  startTime = NowMs();
  cityHandleOperation = content->Load(reference);
  WhenDone(*cityHandleOperation, [this](const ContentHandle& handle) { CityLoaded(handle); });
}

void AddressableManager::CityLoaded(const ContentHandle& handle) {
  const auto& cities = Art()->cityArtDatas;
  const int city = cityIndex;
  // The handle is copied out and the member emptied first, so that a set cityHandleOperation keeps
  // meaning a load under way.
  ContentHandle finished = cityHandleOperation ? *cityHandleOperation : ContentHandle();
  cityHandleOperation.reset();
  if (!StoreCityModel(city, handle)) {
    engine::Log::Error("Failed to load CityPrefabScript for city: ", CityName(city));
    // A failure ends the chain; the city is tried again only when CheckForNewCities runs next.
    finished.Release();
    return;
  }
  engine::Log::Info("Load ", CityName(city), " Complete!\nTime: ", long(NowMs() - startTime), "ms");
  KeepCityHandle(city, finished);
  // The mark never goes down: if it stands at 6 and city 4 is filled late, it stays 6.
  // StartSplashCityModel uses it as a limit.
  data->SetLastDownloadedCityIndex(std::max(data->GetLastDownloadedCityIndex(), city));
  ++cityIndex;
  // The size test guards the index that follows. The chain goes on only while the very next city
  // is empty and inside the window; a filled one ends it, even if a later city is missing.
  if (cityIndex < int(cities.size()) && !cities[std::size_t(cityIndex)].cityPrefab.has_value() &&
      cityIndex <= maxCityIndex)
    StartCoroutine(loadCityCor, DelayedCityLoad(1));
}

void AddressableManager::CheckForNewBoard(float delay) {
  const std::optional<int> level = CityLevelIndex("Board look-ahead");
  if (!level) return;
  const auto& cities = Art()->cityArtDatas;
  // Works like the city look-ahead but with its own index, window and routine, so boards and
  // models can load side by side. A window reaching past the table is cut to its end.
  maxBoardIndex = *level + MaxBoardDownloadCount;
  boardCityIndex = *level;
  const int end = std::min(maxBoardIndex + 1, int(cities.size()));
  for (int i = *level; i < end; ++i) {
    if (!cities[std::size_t(i)].cityBoardEnvironment.has_value()) {
      boardCityIndex = i;
      break;
    }
  }
  if (cities[std::size_t(boardCityIndex)].cityBoardEnvironment.has_value()) return;
  StopCheckNewBoardCity();
  StartCoroutine(loadBoardCityCor, DelayedBoardLoad(delay));
}

engine::Routine AddressableManager::DelayedBoardLoad(double delay) {
  co_await engine::Wait(delay);
  const auto& city = Art()->cityArtDatas[std::size_t(boardCityIndex)];
  if (city.cityBoardAssetReference.empty()) {
    // A city without a board reference ends the chain here, and the boards after it are not tried
    // in this run.
    engine::Log::Warning("Asset reference for ", CityName(boardCityIndex), " is null");
    co_return;
  }
  if (Offline(city.cityBoardAssetReference)) co_return;
  startBoardDownloadTime = NowMs();
  boardHandleOperation = content->Load(city.cityBoardAssetReference);
  WhenDone(*boardHandleOperation, [this](const ContentHandle& handle) { BoardCityLoaded(handle); });
}

void AddressableManager::BoardCityLoaded(const ContentHandle& handle) {
  const auto& cities = Art()->cityArtDatas;
  const int city = boardCityIndex;
  const auto& art = cities[std::size_t(city)];
  if (boardHandleOperation) boardHandleOperation->Release();
  boardHandleOperation.reset();
  if (!Succeeded(handle)) {
    if (!art.cityBoardAssetReference.empty())
      engine::Log::Error("Failed to load EnvironmentPrefabScript for City: ", CityName(city));
    return;
  }
  engine::Log::Info("Load ", CityName(city), " board complete! \nTime ",
                    long(NowMs() - startBoardDownloadTime), " ms");
  // The board reads its bundle from the device by this key.
  art.cityBoardEnvironment = art.cityBoardAssetReference;
  // As with the city mark, a lower index leaves it unchanged.
  data->SetLastDownloadedCityBoardIndex(std::max(data->GetLastDownloadedCityBoardIndex(), city));
  ++boardCityIndex;
  // The next board follows after a second, under the same conditions as the next city in
  // CityLoaded.
  if (boardCityIndex < int(cities.size()) &&
      !cities[std::size_t(boardCityIndex)].cityBoardEnvironment.has_value() &&
      boardCityIndex <= maxBoardIndex)
    StartCoroutine(loadBoardCityCor, DelayedBoardLoad(1));
}

void AddressableManager::StopCheckNewCityOperation() {
  engine::Log::Info("Stopping Addressable check for new city Operation");
  // The chain is either waiting in its routine or loading through its handle. Both are stopped, as
  // ending only the routine would leave a started load running.
  if (cityHandleOperation) {
    cityHandleOperation->Release();
    cityHandleOperation.reset();
  }
  StopCoroutine(loadCityCor);
}

void AddressableManager::StopCheckNewBoardCity() {
  engine::Log::Info("Stopping Addressable check for new board city operation!");
  // Covers the same two states for boards: the pending load is given back, and a routine still in
  // its delay is stopped.
  if (boardHandleOperation) {
    boardHandleOperation->Release();
    boardHandleOperation.reset();
  }
  StopCoroutine(loadBoardCityCor);
}

// ---- map icons in play --------------------------------------------------------------------

void AddressableManager::LoadMapIcons() {
  // A loaded set or a load already held makes further calls return at once, so callers such as
  // ForceCityLoaded can ask again freely.
  if (mapIconsSet || spriteIconHandle.IsValid() || Art() == nullptr || content == nullptr) return;
  if (Offline(Art()->cityIconSpritesAtlas)) return;
  spriteIconHandle = content->Load(Art()->cityIconSpritesAtlas);
  WhenDone(spriteIconHandle, [this](const ContentHandle& handle) {
    std::set<std::string> icons;
    bool usable = Succeeded(handle);
    if (usable) {
      const nlohmann::json& json = handle.Result()->json;
      // For anything but an object this yields end(), so the next line rejects it without a
      // separate case. An object without "icons" ends the same way.
      const auto list = json.is_object() ? json.find("icons") : json.end();
      usable = list != json.end() && list->is_array();
      if (usable)
        for (const auto& name : *list)
          if (name.is_string()) icons.insert(name.get<std::string>());
    }
    if (!usable) {
      engine::Log::Error("Failed to load atlas ", handle.DebugName(), ": ",
                         handle.Error().empty() ? "not an icon list" : handle.Error());
      if (spriteIconHandle.IsValid()) spriteIconHandle.Release();
      return;
    }
    mapIconsSet = true;
    // A copy stays here because the map panel may be absent when the load ends.
    mapIcons_ = icons;
    if (IMapPanelScript* map = IUiPanels::Current().mapPanelScript()) map->SetMapIcons(icons);
    engine::Log::Info("Map Icons loaded!");
  });
}

// ---- the download panel -------------------------------------------------------------------

void AddressableManager::ShowNoConnectionAndClose() {
  // The notice is shown only if a notice manager exists; the download panel closes either way.
  if (NoticeManager* notice = IUiNoticePanel::Current().noticeManager())
    notice->SetNoticeInfo(kNoConnectionNotice, kNoticeButton, nullptr, nullptr,
                          NoticeButtonColor::Green);
  ClosePanel();
}

// Limits how long the panel waits. The load is not cancelled when time runs out, so a late result
// is still stored, but it no longer closes the panel or changes the scene.
engine::Routine AddressableManager::DownloadTimer() {
  co_await engine::Wait(DownloadCityTime);
  // Reset before the notice, because the completions read a running downloadCityCor as a player
  // still waiting at the panel.
  downloadCityCor.Reset();
  ShowNoConnectionAndClose();
}

engine::Routine AddressableManager::ProgressLog(ContentHandle handle) {
  // This only writes to the log. It ends by itself once the load is done or its handle is no
  // longer valid.
  while (handle.IsValid() && !handle.IsDone()) {
    engine::Log::Info("City Download progress: ", int(handle.PercentComplete() * 100), "%");
    co_await engine::Wait(1);
  }
}

void AddressableManager::DownloadContentButtonOnPanel() {
  // Without a network the player gets the notice at once instead of waiting for the timer.
  if (device != nullptr && !device->NetworkReachable()) return ShowNoConnectionAndClose();
  const std::optional<int> level = CityLevelIndex("Panel download");
  if (!level) return ShowNoConnectionAndClose();
  if (auto* panel = Panel()) panel->StartDownload();
  StartCoroutine(downloadCityCor, DownloadTimer());
  // The city's board is looked for alongside the model. The panel does not wait for it: only the
  // model's result closes the panel.
  CheckForNewBoard(0.1f);
  const int city = *level;
  // Only an unfinished earlier load is given back here. A finished one was already released or
  // kept by ForceCityLoaded.
  if (forceHandle_.IsValid() && !forceHandle_.IsDone()) forceHandle_.Release();
  forceHandle_ = content->Load(Art()->cityArtDatas[std::size_t(city)].cityAssetReference);
  StartCoroutine(forceProgressLog_, ProgressLog(forceHandle_));
  WhenDone(forceHandle_,
           [this, city](const ContentHandle& handle) { ForceCityLoaded(handle, city); });
}

void AddressableManager::ForceCityLoaded(const ContentHandle& handle, int city) {
  if (!StoreCityModel(city, handle)) {
    engine::Log::Error("Failed to load CityPrefabScript for city: ", CityName(city));
    forceHandle_.Release();
    // If the timer has already run out, the notice was shown then, and it must not appear a second
    // time.
    if (downloadCityCor.IsRunning()) {
      StopCoroutine(downloadCityCor);
      ShowNoConnectionAndClose();
    }
    return;
  }
  engine::Log::Info("Load Complete!\nCity: ", CityName(city), "\n");
  // Storing the model, keeping its handle and raising the mark happen even after a timeout, so the
  // download is not wasted.
  KeepCityHandle(city, forceHandle_);
  forceHandle_ = {};
  data->SetLastDownloadedCityIndex(std::max(data->GetLastDownloadedCityIndex(), city));
  // The timer must be stopped before the scene changes, or it would later show the no-connection
  // notice for a download that worked.
  if (downloadCityCor.IsRunning()) {
    StopCoroutine(downloadCityCor);
    ClosePanel();
    if (GameManager* hub = GameManager::instance()) hub->LoadSceneBuildButton();
  }
  // With the current city present, the look-ahead continues from it after a second, and the map
  // icons are requested if they are not loaded yet.
  CheckForNewCities(1);
  LoadMapIcons();
}

void AddressableManager::DownloadVisitContentButtonOnPanel(int visitCityIndex) {
  const config::ArtDataSO* art = Art();
  // The index comes from the caller, not from the player's level, so CityLevelIndex cannot vouch
  // for it and the same conditions are tested here.
  if (art == nullptr || content == nullptr || visitCityIndex < 0 ||
      visitCityIndex >= int(art->cityArtDatas.size())) {
    engine::Log::Error("Visit download: ", visitCityIndex, " is not a city of the art table");
    return ShowNoConnectionAndClose();
  }
  if (auto* panel = Panel()) panel->StartDownload();
  // The timer handle is the one DownloadContentButtonOnPanel uses, so both downloads share a
  // single waiting state for the panel.
  StartCoroutine(downloadCityCor, DownloadTimer());
  if (visitHandle_.IsValid() && !visitHandle_.IsDone()) visitHandle_.Release();
  visitHandle_ = content->Load(art->cityArtDatas[std::size_t(visitCityIndex)].cityAssetReference);
  WhenDone(visitHandle_, [this, visitCityIndex](const ContentHandle& handle) {
    const std::string name = CityName(visitCityIndex);
    if (!StoreCityModel(visitCityIndex, handle)) {
      engine::Log::Error("Failed to load CityPrefabScript for city: ", name);
      visitHandle_.Release();
      // As in ForceCityLoaded, a failure is shown only while the panel still waits.
      if (downloadCityCor.IsRunning()) {
        StopCoroutine(downloadCityCor);
        ShowNoConnectionAndClose();
      }
      return;
    }
    // Unlike ForceCityLoaded, this neither raises the last-downloaded mark nor starts a
    // look-ahead, since a visited city can lie anywhere in the table.
    engine::Log::Info("Load Complete!\nCity: ", name, "\n");
    // Kept while the slot holds the model the build view draws.
    KeepCityHandle(visitCityIndex, visitHandle_);
    visitHandle_ = {};
    // The visit opens only if the player is still waiting. After a timeout the model stays in its
    // slot, but the scene is left alone.
    if (downloadCityCor.IsRunning()) {
      StopCoroutine(downloadCityCor);
      ClosePanel();
      Vevivediv::SendNavigationEvent("Open", "MapView/VisitCity/" + name);
      GameManager* hub = GameManager::instance();
      if (hub != nullptr && hub->sceneController != nullptr)
        hub->sceneController->LoadSceneBuild(nullptr, nullptr);
    }
  });
}

}  // namespace game
